#pragma once

#include "Platform/KeyboardLayoutProviding.h"

#include <QByteArray>
#include <QObject>
#include <mutex>

struct xcb_connection_t;
struct xkb_context;
struct xkb_keymap;
class QSocketNotifier;

namespace larkspire {

class NotificationCenter;

/// The X display's active keyboard layout through XKB: the keysym at a key's
/// position in the current keymap and group, as text. The keymap is read once
/// per layout; when the display reports a new keymap or group, the cache is
/// dropped and `didChangeNotification` is posted. Without a display every key
/// answers nothing, which leaves the US labels.
class XkbKeyboardLayout : public QObject, public KeyboardLayoutProviding {
    Q_OBJECT
public:
    /// Connects to `display` (empty: $DISPLAY) and watches it; call on the main
    /// thread. Changes are posted to `center`.
    explicit XkbKeyboardLayout(NotificationCenter &center, QByteArray display = {}, QObject *parent = nullptr);
    ~XkbKeyboardLayout() override;

    std::optional<QString> translate(quint16 keyCode) const override;

    /// Drops the cached keymap, logs and posts the change (main thread).
    void invalidate();

private:
    void loadLocked() const;
    void freeKeymapLocked() const;
    void readEvents();

    NotificationCenter &m_center;
    xcb_connection_t *m_connection = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    quint8 m_xkbEventBase = 0;
    qint32 m_deviceID = -1;
    bool m_invalidationPending = false;

    mutable std::mutex m_mutex;
    mutable bool m_loaded = false;
    mutable xkb_context *m_context = nullptr;
    mutable xkb_keymap *m_keymap = nullptr;
    mutable quint32 m_group = 0;
};

} // namespace larkspire
