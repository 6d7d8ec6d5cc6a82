#pragma once

#include <QString>
#include <optional>

namespace larkspire {

/// The text the active keyboard layout prints on a key, so that shortcut labels
/// follow the user's layout. Key codes are macOS virtual key codes (positions).
/// May be asked from any thread.
class KeyboardLayoutProviding {
public:
    /// Posted without user info on the default notification center, on the main
    /// thread, after the active layout changed; labels should be drawn again.
    static inline const QString didChangeNotification = QStringLiteral("LarkspireKeyboardLayoutDidChange");

    virtual ~KeyboardLayoutProviding() = default;

    /// The text of the key without modifiers, or nothing when the layout cannot tell.
    virtual std::optional<QString> translate(quint16 keyCode) const = 0;
};

} // namespace larkspire
