#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace larkspire {

/// The state of the popover's inline custom-mount-point editor across all
/// volume rows: which row's editor is open (one at a time), the text being
/// edited, the message under it, the confirmations shown, the volumes whose
/// save runs and the folders the editor created for them. It lives as long as
/// the process; main thread only.
class CustomMountPointEditorState : public QObject {
    Q_OBJECT
public:
    explicit CustomMountPointEditorState(QObject *parent = nullptr);

    /// The editor state of the application: the installed one, else one created on first use.
    static CustomMountPointEditorState &shared();
    /// Installs the shared state (a test); returns the previous one.
    static CustomMountPointEditorState *setShared(CustomMountPointEditorState *state);

    /// The row ("disk:" or "pinned:" and the volume id) whose editor is open.
    const std::optional<QString> &expandedRowID() const { return m_expandedRowID; }
    void setExpandedRowID(const std::optional<QString> &rowID);
    const QString &mountPointPath() const { return m_mountPointPath; }
    void setMountPointPath(const QString &path);
    const std::optional<QString> &inlineError() const { return m_inlineError; }
    void setInlineError(const std::optional<QString> &error);
    /// The normalised path waiting for the user's answer to a confirmation.
    const std::optional<QString> &pendingSavePath() const { return m_pendingSavePath; }
    void setPendingSavePath(const std::optional<QString> &path);
    bool showCreateDirectoryAlert() const { return m_showCreateDirectoryAlert; }
    void setShowCreateDirectoryAlert(bool shown);
    bool showNonEmptyDirectoryAlert() const { return m_showNonEmptyDirectoryAlert; }
    void setShowNonEmptyDirectoryAlert(bool shown);
    bool isChoosingFolder() const { return m_isChoosingFolder; }
    void setIsChoosingFolder(bool choosing);
    /// Ids of the volumes whose check or change runs.
    const QSet<QString> &savingVolumeIDs() const { return m_savingVolumeIDs; }
    void insertSavingVolumeID(const QString &volumeID);
    void removeSavingVolumeID(const QString &volumeID);

    /// Per volume id, the folders the editor created for the save in progress,
    /// deepest first. Not published.
    QHash<QString, QStringList> createdFolders;
    /// The popover's window, for the folder chooser. Not published.
    QPointer<QObject> hostWindow;

    /// Loads the field (empty without a path) and clears the message, the
    /// pending path and the three flags.
    void sync(const std::optional<QString> &path);
    /// Closes the editor: clears the open row, the message, the pending path
    /// and the three flags; the typed text stays.
    void collapse();
    /// Appends the folders to the volume's entry; an empty list changes nothing.
    void recordCreatedFolders(const QStringList &folders, const QString &volumeID);

Q_SIGNALS:
    void expandedRowIDChanged();
    void mountPointPathChanged();
    void inlineErrorChanged();
    void pendingSavePathChanged();
    void showCreateDirectoryAlertChanged();
    void showNonEmptyDirectoryAlertChanged();
    void isChoosingFolderChanged();
    void savingVolumeIDsChanged();

private:
    void clearPrompts();

    std::optional<QString> m_expandedRowID;
    QString m_mountPointPath;
    std::optional<QString> m_inlineError;
    std::optional<QString> m_pendingSavePath;
    bool m_showCreateDirectoryAlert = false;
    bool m_showNonEmptyDirectoryAlert = false;
    bool m_isChoosingFolder = false;
    QSet<QString> m_savingVolumeIDs;
};

} // namespace larkspire
