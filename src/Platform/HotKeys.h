#pragma once

#include <QtGlobal>
#include <functional>

namespace larkspire {

/// System-wide hot keys: a key combination registered under an id (1 to 5)
/// reaches the application whichever window has the focus. Key codes are the
/// macOS virtual key codes (they name key positions, not characters) and
/// modifiers are the classic event-manager bits below. All calls and every
/// delivery happen on the main thread.
class HotKeys {
public:
    /// Modifier bits of a registration.
    static constexpr quint32 cmdKey = 0x100;
    static constexpr quint32 shiftKey = 0x200;
    static constexpr quint32 optionKey = 0x800;
    static constexpr quint32 controlKey = 0x1000;

    /// Statuses; 0 is success.
    static constexpr int noErr = 0;
    /// Another application (or client of the display) holds the combination.
    static constexpr int hotKeyExistsErr = -9878;
    /// The key or the id cannot be registered (a key without a known position).
    static constexpr int hotKeyInvalidErr = -9879;
    /// There is no display to register with.
    static constexpr int noDisplayErr = -9880;

    /// `pressed` is false for a release.
    using Handler = std::function<void(int id, bool pressed)>;

    virtual ~HotKeys() = default;

    /// Installs the one handler of presses and releases (replacing an earlier
    /// one); a non-zero status when no event can be delivered.
    virtual int installHandler(Handler handler) = 0;
    /// Removes the handler; nothing is delivered afterwards.
    virtual void removeHandler() = 0;
    /// Registers `keyCode` with `modifiers` under `id` exclusively; 0 or a
    /// status above. Nothing stays registered after a failure.
    virtual int registerHotKey(int id, quint16 keyCode, quint32 modifiers) = 0;
    /// Releases the registration of `id`; nothing happens for an unknown id.
    virtual void unregisterHotKey(int id) = 0;
};

} // namespace larkspire
