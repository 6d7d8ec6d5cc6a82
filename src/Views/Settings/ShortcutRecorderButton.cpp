/*
 * Records a keyboard shortcut on a button. Starting, cancelling and finishing are only reported
 * through onRecordingChanged and onShortcut; the owner answers with setRecording() and
 * setShortcut(), which store the state and refresh the title. While recording, event() catches key
 * presses ahead of normal handling and passes them to recordKey(), which accepts or rejects the
 * combination that shortcutForEvent() has translated from Qt's keys to Mac key codes and flags.
 */
#include "Views/Settings/ShortcutRecorderButton.h"

#include "Managers/HotkeyManager.h"
#include "Platform/KeyboardLayoutProviding.h"
#include "Platform/MacKeyCodes.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Views/Components/FeedbackHUD.h"

#include <QApplication>
#include <QKeyEvent>

namespace larkspire {
namespace {

// Space, Return and keypad Enter start a recording from the keyboard.
bool isStartKey(quint16 keyCode) { return keyCode == 49 || keyCode == 36 || keyCode == 76; }

constexpr quint16 kEscape = 53;

// Pressing Ctrl+K sends a key event for Ctrl first and one for K after it. This test lets the
// recorder pass over the first; lock keys are passed over likewise.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

} // namespace

ShortcutRecorderButton::ShortcutRecorderButton(QWidget *parent) : QPushButton(parent)
{
    setObjectName(QStringLiteral("ShortcutRecorderButton"));
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    // Both hooks can be replaced or emptied, as recordKey() tests them before each call.
    beep = [] { QApplication::beep(); };
    showFeedback = [](const QString &message, const QString &symbol, HUDTint tint) {
        FeedbackHUD::show(message, symbol, tint);
    };
    updateTitle();
    if (Platform::isInstalled() && Platform::current().notifications) {
        // The title is rebuilt when the keyboard layout changes, so that displayString() is asked
        // again.
        m_layoutObserver = Platform::current().notifications->addObserver(
            KeyboardLayoutProviding::didChangeNotification, this, [this](const Notification &) { updateTitle(); });
    }
}

ShortcutRecorderButton::~ShortcutRecorderButton()
{
    // The platform may have been taken down before this button, so it is checked again and not
    // assumed from the constructor.
    if (m_layoutObserver && Platform::isInstalled() && Platform::current().notifications)
        Platform::current().notifications->removeObserver(m_layoutObserver);
}

void ShortcutRecorderButton::setShortcut(const std::optional<HotkeyShortcut> &shortcut)
{
    m_shortcut = shortcut;
    updateTitle();
}

void ShortcutRecorderButton::setRecording(bool recording)
{
    m_isRecording = recording;
    updateTitle();
}

void ShortcutRecorderButton::setRecorderLabel(const QString &label)
{
    m_recorderLabel = label;
    updateTitle();
}

void ShortcutRecorderButton::updateTitle()
{
    QString title;
    if (m_isRecording)
        title = tr("Press Shortcut…", "Keyboard shortcut recorder prompt");
    else if (!m_shortcut)
        title = tr("Not Set", "Keyboard shortcut recorder: no shortcut assigned");
    else
        title = m_shortcut->displayString();
    setText(title);
    setToolTip(title.toHtmlEscaped());
    //: Accessibility label of a keyboard shortcut recorder; %1 is the action
    setAccessibleName(tr("Shortcut for “%1”").arg(m_recorderLabel));
    // The button's value: what its title shows.
    setAccessibleDescription(title);
}

void ShortcutRecorderButton::startRecording()
{
    // The owner hears of the start first and can call setRecording(true) from the callback, before
    // the focus moves and the title is rebuilt.
    if (onRecordingChanged)
        onRecordingChanged(true);
    // Key presses go to the focused widget, and losing the focus ends a recording, so the button
    // must hold it.
    if (window())
        setFocus(Qt::OtherFocusReason);
    updateTitle();
}

bool ShortcutRecorderButton::event(QEvent *event)
{
    if (m_isRecording) {
        // While recording every combination belongs to the recorder: no menu
        // shortcut and no focus move on Tab takes it first.
        if (event->type() == QEvent::ShortcutOverride) {
            // An accepted ShortcutOverride makes Qt deliver the combination as an ordinary
            // KeyPress, which the next branch records.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            recordKey(static_cast<QKeyEvent *>(event));
            return true;
        }
    }
    return QPushButton::event(event);
}

void ShortcutRecorderButton::mousePressEvent(QMouseEvent *event)
{
    // The click starts a recording; the button's own press tracking does not run.
    event->accept();
    startRecording();
}

void ShortcutRecorderButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class never saw the press, so it is not given the release either.
    event->accept();
}

void ShortcutRecorderButton::keyPressEvent(QKeyEvent *event)
{
    if (m_isRecording) {
        recordKey(event);
        return;
    }
    // Only the key code is compared, so Shift+Space starts a recording just as Space does.
    if (std::optional<HotkeyShortcut> pressed = shortcutForEvent(event); pressed && isStartKey(pressed->keyCode)) {
        event->accept();
        startRecording();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// Checks run in a fixed order: lone modifiers wait, Escape cancels, and a combination lacking
// Command or Control or reserved by the system is refused. A refusal does not report an end, so
// the user can try again at once. Shift+A, for example, beeps and the recorder goes on waiting.
void ShortcutRecorderButton::recordKey(QKeyEvent *event)
{
    event->accept();
    if (isModifierKey(event->key()))
        return; // wait for the key itself
    const std::optional<HotkeyShortcut> pressed = shortcutForEvent(event);
    // Tested before the modifiers, so Escape cancels silently even when pressed with Ctrl and
    // cannot itself be recorded.
    if (pressed && pressed->keyCode == kEscape) {
        if (onRecordingChanged)
            onRecordingChanged(false);
        return;
    }
    if (!pressed || !pressed->hasCommandOrControl()) {
        if (beep)
            beep();
        return;
    }
    if (pressed->isReservedBySystem()) {
        if (beep)
            beep();
        if (showFeedback)
            showFeedback(HotkeyManager::reservedShortcutMessage(*pressed), QStringLiteral("keyboard"),
                         HUDTint::warning);
        return;
    }
    // The shortcut is handed over before the end of the recording is reported, so the owner has
    // the new value by then.
    if (onShortcut)
        onShortcut(*pressed);
    if (onRecordingChanged)
        onRecordingChanged(false);
}

void ShortcutRecorderButton::focusOutEvent(QFocusEvent *event)
{
    // Leaving the button counts as cancelling: onShortcut is not called and the old shortcut
    // stays.
    if (m_isRecording && onRecordingChanged)
        onRecordingChanged(false);
    QPushButton::focusOutEvent(event);
}

std::optional<HotkeyShortcut> ShortcutRecorderButton::shortcutForEvent(const QKeyEvent *event)
{
    if (isModifierKey(event->key()))
        return std::nullopt;
    std::optional<quint16> keyCode;
    // The scan code names the physical key and is preferred. Qt's key is the fallback for events
    // without a scan code, such as synthetic ones, and for codes the table does not map.
    if (event->nativeScanCode() != 0)
        keyCode = MacKeyCodes::fromXKeyCode(event->nativeScanCode());
    if (!keyCode)
        keyCode = MacKeyCodes::fromQtKey(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
    if (!keyCode)
        return std::nullopt;
    // The Super key is ⌘; the keypad flag and the lock keys are dropped.
    quint32 flags = 0;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::MetaModifier)
        flags |= HotkeyShortcut::command;
    if (modifiers & Qt::AltModifier)
        flags |= HotkeyShortcut::option;
    if (modifiers & Qt::ControlModifier)
        flags |= HotkeyShortcut::control;
    if (modifiers & Qt::ShiftModifier)
        flags |= HotkeyShortcut::shift;
    // Ctrl+Shift+K thus becomes the key code of K with the control and shift flags set.
    return HotkeyShortcut(*keyCode, flags);
}

} // namespace larkspire
