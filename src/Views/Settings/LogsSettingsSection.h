#pragma once

#include "Views/Settings/LogsSettingsRules.h"
#include "Views/Settings/SettingsSection.h"

class QLabel;
class QPushButton;

namespace larkspire {

class ActivityIndicator;
class DriveManager;
class KeepAliveManager;
class NetworkMountManager;
class Pasteboard;
class PersistenceManager;
class UserDefaults;

/// Where the last diagnostics copy stands. The report itself is always built
/// (the log is read from memory), so `failed` means only that the
/// clipboard did not take the text.
enum class DiagnosticsCopyState { idle, collecting, copied, failed };

/// "Copy Diagnostics": gathers counts of the current state on the main
/// thread, has the report built off it and put on the clipboard, and shows
/// the progress and outcome beside the button.
class LogsSettingsSection : public SettingsSection {
    Q_OBJECT
public:
    struct Services {
        DriveManager *drives = nullptr;
        PersistenceManager *persistence = nullptr;
        KeepAliveManager *keepAlive = nullptr;
        /// Null: no share is mounted.
        NetworkMountManager *shares = nullptr;
        UserDefaults *defaults = nullptr;
        /// Where the report goes; null: every copy fails. Outlives every copy
        /// (the platform's clipboard lives as long as the application).
        Pasteboard *pasteboard = nullptr;
        QString homeDirectory;
    };

    explicit LogsSettingsSection(const Services &services, QWidget *parent = nullptr);

    DiagnosticsCopyState diagnosticsState() const { return m_state; }
    QPushButton *copyButton() const { return m_button; }
    /// "Collecting…", "Copied", "Could not copy to the clipboard", or empty.
    QString statusText() const;
    /// The symbol beside the status text, empty when none.
    QString statusSymbol() const { return m_symbolName; }
    ActivityIndicator *spinner() const { return m_spinner; }

    /// The state the report is built from, read now.
    LogsSettingsRules::State currentState() const;

    /// The button's action; returns at once.
    void copyDiagnostics();

private:
    void setState(DiagnosticsCopyState state);

    Services m_services;
    DiagnosticsCopyState m_state = DiagnosticsCopyState::idle;
    ActivityIndicator *m_spinner = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QPushButton *m_button = nullptr;
    QString m_symbolName;
};

} // namespace larkspire
