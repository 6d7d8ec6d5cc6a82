#pragma once

#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

class QFrame;
class QLabel;
class QVBoxLayout;

namespace larkspire {

class DriveManager;

/// One card of the Management tab: a header with its symbol, the list's rows
/// separated by dividers (or an empty-state line), and an explanatory footer.
class ManagementSectionView : public QWidget {
    Q_OBJECT
public:
    /// One row: the item's identity and the row widget (taken over by the section).
    using Row = std::pair<QString, QWidget *>;

    ManagementSectionView(const QString &title, const QString &iconName, const QString &emptyStateText,
                          const QString &footer, QWidget *parent = nullptr);

    /// Replaces the rows; the old ones are deleted once control returns to the
    /// event loop (one of them may be the sender of the change).
    void setRows(const QList<Row> &rows);
    /// The volume-record form: a `ManagedVolumeRow` per record whose Remove calls
    /// `onDelete` with the record and then refreshes the disk list.
    void setVolumeRecords(const QList<ManagedVolumeInfo> &records,
                          const std::function<void(const ManagedVolumeInfo &)> &onDelete, DriveManager &drives);

    /// For each identity in order, whether a divider follows its row: all but
    /// those equal to the last identity.
    static QList<bool> dividersAfter(const QStringList &identities);

    QString title() const { return m_title; }
    QString iconName() const { return m_iconName; }
    QList<QWidget *> rowWidgets() const { return m_rowWidgets; }
    int dividerCount() const { return int(m_dividers.size()); }
    /// Shown instead of rows while the list is empty.
    QWidget *emptyState() const { return m_empty; }
    QLabel *emptyStateLabel() const { return m_emptyLabel; }
    QLabel *footerLabel() const { return m_footer; }

private:
    QString m_title;
    QString m_iconName;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyLabel = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QLabel *m_footer = nullptr;
    QList<QWidget *> m_rowWidgets;
    QList<QFrame *> m_dividers;
};

} // namespace larkspire
