#pragma once

#include "Managers/HotkeyAction.h"
#include "Views/Settings/SettingsSection.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;

namespace larkspire {

class HotkeyManager;
class ShortcutRow;
class UserDefaults;

/// The General tab's "Shortcuts & Language" section: the switch of the global
/// hot keys, one row per hot-key action while they are on, and the interface
/// language, which applies at the next launch; the section offers to restart.
class ShortcutsLanguageSettingsSection : public SettingsSection {
    Q_OBJECT
public:
    /// Seams for the alerts and the relaunch, so tests answer them.
    struct Services {
        /// Shows an alert and returns the index of the button chosen (-1: none).
        std::function<int(QWidget *parent, const QString &title, const QString &message,
                          const QStringList &buttons)>
            ask;
        /// Starts `program` with `arguments` apart from this process; false,
        /// with the reason, when it did not start.
        std::function<bool(const QString &program, const QStringList &arguments, QString *error)> startDetached;
        /// Ends this instance.
        std::function<void()> quit;
        /// This executable and its arguments (without the program name).
        QString program;
        QStringList arguments;

        /// Real dialogs, the running executable and the application's quit.
        static Services standard();
    };

    ShortcutsLanguageSettingsSection(UserDefaults &defaults, HotkeyManager &hotkeyManager,
                                     QWidget *parent = nullptr);
    ShortcutsLanguageSettingsSection(UserDefaults &defaults, HotkeyManager &hotkeyManager, Services services,
                                     QWidget *parent = nullptr);

    QCheckBox *hotkeysToggle() const { return m_toggle; }
    /// The rows' container; hidden while hot keys are off.
    QWidget *rowsBox() const { return m_rowsBox; }
    const QList<ShortcutRow *> &shortcutRows() const { return m_rows; }
    QComboBox *languagePicker() const { return m_language; }

    std::optional<HotkeyAction> recordingShortcut() const { return m_recordingShortcut; }
    /// The picker's code ("system", "en", "fr", …).
    QString selectedLanguage() const;

    /// Starts this executable again with its arguments and quits; a failure is
    /// logged and shown as "Could Not Restart".
    void relaunchApp();

private:
    void buildRows();
    void setRecordingShortcut(std::optional<HotkeyAction> action);
    void hotkeysEnabledChanged();
    void languageChanged(const QString &code);
    void showConflict(const QString &message);

    UserDefaults &m_defaults;
    HotkeyManager &m_hotkeyManager;
    Services m_services;
    QCheckBox *m_toggle = nullptr;
    QWidget *m_rowsBox = nullptr;
    QList<ShortcutRow *> m_rows;
    QComboBox *m_language = nullptr;
    std::optional<HotkeyAction> m_recordingShortcut;
    bool m_rowsBuiltEnabled = false;
};

} // namespace larkspire
