#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace larkspire {

class ActivityIndicator;
class ElidedLabel;

/// One entry of a managed list: its name, short technical details (each on
/// one line, shortened in the middle), an optional warning note that wraps,
/// and a Remove button that gives way to a progress indicator while the
/// entry's removal runs. Outside text is shown as plain text.
class ManagedEntryRow : public QWidget {
    Q_OBJECT
public:
    ManagedEntryRow(const QString &name, const QString &iconName, const QStringList &details,
                    const std::optional<QString> &note, bool isRemoving, std::function<void()> onDelete,
                    QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QString iconName() const { return m_iconName; }
    bool isRemoving() const { return m_isRemoving; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QList<ElidedLabel *> detailLabels() const { return m_details; }
    /// Null without a note.
    QLabel *noteLabel() const { return m_note; }
    /// Null while removing.
    QToolButton *removeButton() const { return m_remove; }
    /// Null unless removing.
    ActivityIndicator *progress() const { return m_progress; }

private:
    QString m_name;
    QString m_iconName;
    bool m_isRemoving = false;
    QLabel *m_nameLabel = nullptr;
    QList<ElidedLabel *> m_details;
    QLabel *m_note = nullptr;
    QToolButton *m_remove = nullptr;
    ActivityIndicator *m_progress = nullptr;
};

} // namespace larkspire
