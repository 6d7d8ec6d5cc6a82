#pragma once

#include "Models/NetworkShare.h"
#include "Views/Settings/NetworkServicePickerSheet.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace larkspire {

class AlertPresenting;
class KeepAliveManager;
class KeychainManager;
class NetworkMountManager;
class PersistenceManager;

/// The sheet that adds a saved network share or edits one. It cleans what is
/// typed or pasted, previews the address, validates, and on Save keeps the
/// Keychain in step before it stores the share.
class EditNetworkShareSheet : public QDialog {
    Q_OBJECT
public:
    struct Services {
        PersistenceManager *persistence = nullptr;
        NetworkMountManager *networkManager = nullptr;
        KeepAliveManager *keepAlive = nullptr;
        KeychainManager *keychain = nullptr;
        /// Shows "Could Not Save Share".
        AlertPresenting *alerts = nullptr;
        /// The folder panel of "Choose…": the chosen folder, absent when cancelled.
        std::function<std::optional<QString>(QWidget *)> chooseFolder;
        QString homeDirectory;
        /// Where "Browse Network…" looks for servers.
        NetworkServicePickerSheet::Services picker;
    };

    EditNetworkShareSheet(const Services &services, const std::optional<NetworkShare> &shareToEdit,
                          QWidget *parent = nullptr);

    // The form's fields.
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *serverField() const { return m_server; }
    QLineEdit *pathField() const { return m_path; }
    QLineEdit *usernameField() const { return m_username; }
    QLineEdit *passwordField() const { return m_password; }
    QLineEdit *customMountPointField() const { return m_customMountPoint; }
    QComboBox *protocolPicker() const { return m_protocol; }
    QCheckBox *secureToggle() const { return m_secure; }
    QCheckBox *mountAtLoginToggle() const { return m_mountAtLogin; }
    QCheckBox *keepMountedToggle() const { return m_keepMounted; }
    QCheckBox *readOnlyToggle() const { return m_readOnly; }
    QCheckBox *softMountToggle() const { return m_softMount; }
    QLabel *plainHTTPWarning() const { return m_plainHTTPWarning; }
    QLabel *afpWarning() const { return m_afpWarning; }
    QLabel *previewLabel() const { return m_preview; }
    QLabel *errorLabel() const { return m_error; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *browseButton() const { return m_browse; }
    /// The open server picker, if any.
    NetworkServicePickerSheet *serverPicker() const { return m_picker; }

    ShareProtocol shareProtocol() const;
    void setShareProtocol(ShareProtocol shareProtocol);
    QList<ShareProtocol> availableProtocols() const;
    QString cleanedSharePath() const;
    QString cleanedUsername() const;
    NetworkShare makeShare() const;
    std::optional<QString> validationError() const;
    bool isValid() const;

    /// Runs Save: keeps the Keychain in step off the main thread, then stores
    /// the share and closes, or shows why it could not.
    void saveShare();
    /// True while the saved password is read (the password field waits, disabled).
    bool isLoadingPassword() const { return m_loadingPassword; }
    /// True while Save waits for the Keychain.
    bool isSaving() const { return m_saving; }
    /// Opens the server picker ("Browse Network…").
    NetworkServicePickerSheet *showServerPicker();
    /// Takes a server picked from the network: server and protocol only.
    void applyPickedService(const BrowsedShareService &service);

    /// Cancel, Escape and the close button: always closes. A save that has not
    /// reached the password store yet is dropped; one already there ends as
    /// any save does when the store answers (the list and keep-alive follow).
    void reject() override;

Q_SIGNALS:
    /// The read of the saved password has ended (found or not).
    void passwordLoaded();

private:
    /// One Save on its way to the password store, shared with its task.
    struct PendingSave;
    /// The writes of a save the store took: the adoption record, the list, keep-alive.
    struct SaveWrites {
        PersistenceManager *persistence = nullptr;
        NetworkMountManager *networkManager = nullptr;
        KeepAliveManager *keepAlive = nullptr;
        std::optional<NetworkShare> original;

        void commit(const NetworkShare &share) const;
    };

    void loadExistingData();
    void applyLoadedPassword(const std::optional<QString> &password);
    void finishSave(const NetworkShare &share, const std::optional<QString> &message);
    void serverEdited(const QString &text);
    void selectCustomMountFolder();
    void refresh();
    void fillProtocols();

    Services m_services;
    std::optional<NetworkShare> m_shareToEdit;
    std::optional<QString> m_loadedPassword;
    bool m_loadingPassword = false;
    bool m_saving = false;
    std::shared_ptr<PendingSave> m_pendingSave;
    QUuid m_newID = QUuid::createUuid();

    QLineEdit *m_name = nullptr;
    QComboBox *m_protocol = nullptr;
    QLabel *m_afpWarning = nullptr;
    QLineEdit *m_server = nullptr;
    QPushButton *m_browse = nullptr;
    QPointer<NetworkServicePickerSheet> m_picker;
    QCheckBox *m_secure = nullptr;
    QLabel *m_plainHTTPWarning = nullptr;
    QLineEdit *m_path = nullptr;
    QLabel *m_preview = nullptr;
    QWidget *m_credentials = nullptr;
    QLabel *m_nfsNote = nullptr;
    QLineEdit *m_username = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_guestHint = nullptr;
    QCheckBox *m_mountAtLogin = nullptr;
    QCheckBox *m_keepMounted = nullptr;
    QCheckBox *m_readOnly = nullptr;
    QCheckBox *m_softMount = nullptr;
    QWidget *m_softMountBox = nullptr;
    QLineEdit *m_customMountPoint = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace larkspire
