#pragma once

#include "Managers/HotkeyShortcut.h"
#include "Views/Components/HUDTint.h"

#include <QPushButton>
#include <functional>
#include <optional>

namespace larkspire {

/// The push button of a shortcut row: shows the action's key combination and,
/// once clicked (or Space, Return or keypad Enter pressed on it), captures the
/// next combination typed. Combinations without ⌘ or ⌃ beep and reserved ones
/// show the reserved-shortcut message; both keep recording. Escape or losing
/// the focus ends a recording without a change. The label follows keyboard
/// layout changes.
///
/// The button does not change its own state: it reports through `onShortcut`
/// and `onRecordingChanged`, and whoever owns the state sets `setShortcut` and
/// `setRecording` in answer (absent callbacks are skipped).
class ShortcutRecorderButton : public QPushButton {
    Q_OBJECT
public:
    explicit ShortcutRecorderButton(QWidget *parent = nullptr);
    ~ShortcutRecorderButton() override;

    std::optional<HotkeyShortcut> shortcut() const { return m_shortcut; }
    void setShortcut(const std::optional<HotkeyShortcut> &shortcut);
    bool isRecording() const { return m_isRecording; }
    void setRecording(bool recording);
    QString recorderLabel() const { return m_recorderLabel; }
    /// The action's name, used in the accessible name.
    void setRecorderLabel(const QString &label);

    std::function<void(const HotkeyShortcut &)> onShortcut;
    std::function<void(bool)> onRecordingChanged;
    /// Seams for tests: the system beep and the feedback panel.
    std::function<void()> beep;
    std::function<void(const QString &message, const QString &symbol, HUDTint tint)> showFeedback;

    /// Asks to record, as a click does.
    void startRecording();

    /// The macOS key code and stored modifier bits of a key event: the native X
    /// key code's position when there is one, else the US key of the Qt key.
    /// Nothing for modifier keys alone and keys without a position.
    static std::optional<HotkeyShortcut> shortcutForEvent(const QKeyEvent *event);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void updateTitle();
    void recordKey(QKeyEvent *event);

    std::optional<HotkeyShortcut> m_shortcut;
    bool m_isRecording = false;
    QString m_recorderLabel;
    quint64 m_layoutObserver = 0;
};

} // namespace larkspire
