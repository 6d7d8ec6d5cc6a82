#pragma once

#include "Managers/FstabRules.h"
#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace larkspire {

/// The orange warning box of the Management tab listing the managed custom
/// mount rules of /etc/fstab whose file system the application never writes,
/// each with a button to remove it. It only shows what it is given and reports
/// a click: the removal, its progress marks and its outcome belong to the tab,
/// which hands the box new contents whenever they change.
class UnsupportedCustomMountRulesView : public QWidget {
    Q_OBJECT
public:
    /// Called with the rule whose "Remove Rule" button was clicked.
    using RemoveAction = std::function<void(const FstabRules::CustomMountRule &)>;

    /// `rules` in the order shown; `savedEntries` only name the rules;
    /// `removingIDs`: identifiers of the rules whose removal runs.
    UnsupportedCustomMountRulesView(QList<FstabRules::CustomMountRule> rules, QList<VolumeCustomMountPoint> savedEntries,
                                    QSet<QString> removingIDs, RemoveAction onRemove, QWidget *parent = nullptr);

    /// Shows new contents, rebuilding the rows.
    void setContents(QList<FstabRules::CustomMountRule> rules, QList<VolumeCustomMountPoint> savedEntries,
                     QSet<QString> removingIDs);

    /// A rule's display name: the name of the first saved entry whose
    /// identifier (backing disk identifier, "-", volume UUID) equals the rule's,
    /// else the rule's mount point.
    static QString name(const FstabRules::CustomMountRule &rule, const QList<VolumeCustomMountPoint> &savedEntries);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *row(const FstabRules::CustomMountRule &rule);
    void rebuild();

    QList<FstabRules::CustomMountRule> m_rules;
    QList<VolumeCustomMountPoint> m_savedEntries;
    QSet<QString> m_removingIDs;
    RemoveAction m_onRemove;
    QVBoxLayout *m_list = nullptr;
};

} // namespace larkspire
