#pragma once

#include "Platform/HotKeys.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>

struct xcb_connection_t;
struct _XCBKeySymbols;
class QSocketNotifier;

namespace larkspire {

/// Global hot keys on an X display: each registration grabs its key on the
/// root window, plainly and with Caps Lock, Num Lock and both, so the lock keys
/// do not disable it. Another client holding the combination answers the grab
/// with BadAccess: the registration then fails with `hotKeyExistsErr` and
/// leaves nothing grabbed. Without a display every registration fails.
/// Auto-repeat of a held key never arrives as a release followed by a press.
class XcbHotKeys : public QObject, public HotKeys {
    Q_OBJECT
public:
    /// `display` empty: the display $DISPLAY names. Nothing connects before the
    /// first call.
    explicit XcbHotKeys(QByteArray display = {}, QObject *parent = nullptr);
    ~XcbHotKeys() override;

    int installHandler(Handler handler) override;
    void removeHandler() override;
    int registerHotKey(int id, quint16 keyCode, quint32 modifiers) override;
    void unregisterHotKey(int id) override;

private:
    struct Grab {
        quint8 keyCode = 0;
        quint16 modifiers = 0;
        /// The lock-key variants grabbed with it.
        QList<quint16> locks;
    };

    bool ensureConnected();
    void readModifierMasks();
    QList<quint16> lockVariants() const;
    quint16 relevantModifiers() const;
    void ungrab(const Grab &grab);
    void readEvents();
    void scheduleRead();
    void handleEvent(void *event);

    QByteArray m_display;
    bool m_triedConnecting = false;
    xcb_connection_t *m_connection = nullptr;
    _XCBKeySymbols *m_symbols = nullptr;
    quint32 m_root = 0;
    QSocketNotifier *m_notifier = nullptr;
    Handler m_handler;
    QHash<int, Grab> m_grabs;
    /// Key code → id of a delivered press not yet released.
    QHash<quint8, int> m_held;
    quint16 m_numLockMask = 0;
    quint16 m_superMask = 0;
    quint16 m_altMask = 0;
    bool m_readScheduled = false;
};

} // namespace larkspire
