#pragma once

#include "Managers/HotkeyAction.h"
#include "Managers/HotkeyShortcut.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;

namespace larkspire {

class HotkeyManager;
class ShortcutRecorderButton;

/// One hot-key action in the Shortcuts & Language section: its title, the
/// recorder of its combination, a clear button for the optional actions that
/// hold one, and under them at most one warning (no ⌘ or ⌃, shared with another
/// action, or taken by another application), shown only while no row records.
class ShortcutRow : public QWidget {
    Q_OBJECT
public:
    /// Which action records, shared by all rows of the section.
    struct RecordingBinding {
        std::function<std::optional<HotkeyAction>()> get;
        std::function<void(std::optional<HotkeyAction>)> set;
    };

    ShortcutRow(const QString &description, HotkeyAction action, RecordingBinding recordingShortcut,
                bool hotkeysEnabled, std::function<void(const QString &)> onConflict, HotkeyManager &hotkeyManager,
                QWidget *parent = nullptr);

    HotkeyAction action() const { return m_action; }
    ShortcutRecorderButton *recorder() const { return m_recorder; }
    QToolButton *clearButton() const { return m_clear; }
    /// The warning line; hidden when there is none.
    QWidget *warning() const { return m_warning; }
    QString warningText() const;

    /// Shows the manager's and the section's current state.
    void refresh();

    /// "Already used by %1. Choose a different shortcut." with the action's name.
    static QString alreadyUsedMessage(HotkeyAction by);

private:
    void setRecording(bool recording);
    void store(const HotkeyShortcut &shortcut);
    std::optional<QString> currentWarning() const;

    QString m_description;
    HotkeyAction m_action;
    RecordingBinding m_recordingShortcut;
    bool m_hotkeysEnabled;
    std::function<void(const QString &)> m_onConflict;
    HotkeyManager &m_hotkeyManager;
    ShortcutRecorderButton *m_recorder = nullptr;
    QToolButton *m_clear = nullptr;
    QWidget *m_warning = nullptr;
    QLabel *m_warningText = nullptr;
};

} // namespace larkspire
