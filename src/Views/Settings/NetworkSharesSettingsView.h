#pragma once

#include "Managers/NetworkShareBackup.h"
#include "Views/Settings/NetworkShareRow.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <variant>

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace larkspire {

class ActivityIndicator;

/// The Network Shares tab: the saved shares, and their import and export.
class NetworkSharesSettingsView : public QWidget {
    Q_OBJECT
public:
    struct Services {
        NetworkShareRow::Services rows;
        /// The save panel of the export, showing `message`: the chosen file,
        /// absent when cancelled.
        std::function<std::optional<QString>(QWidget *, const QString &message)> chooseExportFile;
        /// The open panel of the import: the chosen file, absent when cancelled.
        std::function<std::optional<QString>(QWidget *)> chooseImportFile;
        /// Opens the share editor for a new share (absent) or the given one.
        std::function<void(QWidget *, const std::optional<NetworkShare> &)> openEditor;
        QString homeDirectory;
    };

    explicit NetworkSharesSettingsView(const Services &services, QWidget *parent = nullptr);

    /// The message line: the summary of the last import or export; absent before any.
    std::optional<QString> importMessage() const { return m_importMessage; }
    bool isImporting() const { return m_importing; }
    QList<NetworkShareRow *> rows() const { return m_rows; }
    QWidget *emptyState() const { return m_empty; }
    QPushButton *importMountedButton() const { return m_importMounted; }
    /// The small progress indicator "Import Mounted" shows while it waits.
    ActivityIndicator *importProgress() const { return m_importProgress; }
    /// The message line under the header and the footer.
    QLabel *messageLine() const { return m_message; }
    QLabel *footer() const { return m_footer; }
    QPushButton *addShareButton() const { return m_add; }
    QAction *exportAction() const { return m_export; }
    QAction *importAction() const { return m_import; }

    void importMountedShares();
    /// The shares the dropped files lie on; false when there was none.
    bool importDroppedURLs(const QList<QUrl> &urls);
    void exportShares();
    /// Reads the chosen file and plans its import off the main thread; the
    /// result is applied on it (`fileImportsRunning` counts those under way).
    void importSharesFromFile();
    int fileImportsRunning() const { return m_fileImports; }

    /// The proposed name of an export file.
    static QString exportFileName();

protected:
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildRows();
    void addMountedShares(const QList<NetworkShare> &shares);
    void showImportProgress(bool importing);
    void setImportMessage(const std::optional<QString> &message);
    void finishFileImport(const std::optional<QString> &openError,
                          const std::variant<NetworkShareBackup::ImportPlan, NetworkShareBackup::ReadError> &result);
    void showError(const QString &title, const QString &message);
    QString mountPointOf(const NetworkShare &share) const;

    Services m_services;
    std::optional<QString> m_importMessage;
    bool m_importing = false;
    int m_fileImports = 0;
    bool m_dropTargeted = false;

    QPushButton *m_importMounted = nullptr;
    ActivityIndicator *m_importProgress = nullptr;
    QLabel *m_footer = nullptr;
    QPushButton *m_add = nullptr;
    QAction *m_export = nullptr;
    QAction *m_import = nullptr;
    QLabel *m_message = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_empty = nullptr;
    QList<NetworkShareRow *> m_rows;
};

} // namespace larkspire
