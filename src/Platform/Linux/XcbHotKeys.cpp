/*
 * Turns key combinations into grabs on the X root window and reports their presses and releases to
 * a single handler. The connection opens on first use, when a handler is installed or a key
 * registered. From then on a socket notifier, or a zero timer after a registration, runs
 * readEvents, which drains the queue and passes events on to handleEvent. m_grabs keeps what was
 * grabbed under an id, and m_held ties a pressed key to its id until the release. The modifier
 * masks have to be read before a grab is built, because Super, Alt and Num Lock sit on different
 * bits in different keymaps.
 */
#include "Platform/Linux/XcbHotKeys.h"

#include "Platform/MacKeyCodes.h"
#include "Utilities/Log.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
// xkb.h names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <X11/keysym.h>

namespace larkspire {
namespace {

constexpr quint8 kBadAccess = 10;

// xcb hands out replies, errors and events as malloc'd blocks that the caller must release with
// free, not delete.
struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, FreeDeleter>;

} // namespace

XcbHotKeys::XcbHotKeys(QByteArray display, QObject *parent) : QObject(parent), m_display(std::move(display)) {}

// The grabs are given back and flushed while the connection still works. The notifier goes before
// xcb_disconnect closes the descriptor it watches.
XcbHotKeys::~XcbHotKeys()
{
    if (!m_connection)
        return;
    for (const Grab &grab : std::as_const(m_grabs))
        ungrab(grab);
    xcb_flush(m_connection);
    delete m_notifier;
    if (m_symbols)
        xcb_key_symbols_free(m_symbols);
    xcb_disconnect(m_connection);
}

// Tries to connect once in the object's life: a failure is remembered in m_triedConnecting, so
// later calls return false at once. m_connection is set only when a usable screen was found, so a
// non-null value means that m_root is valid too.
bool XcbHotKeys::ensureConnected()
{
    if (m_connection)
        return true;
    if (m_triedConnecting)
        return false;
    m_triedConnecting = true;
    int screenNumber = 0;
    xcb_connection_t *connection =
        xcb_connect(m_display.isEmpty() ? nullptr : m_display.constData(), &screenNumber);
    // xcb_connect reports failure through an error state on a connection object, which still has
    // to be disconnected to free it.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        Log::hotkey().error("No X display for global hot keys (%{public}s)",
                            {m_display.isEmpty() ? qEnvironmentVariable("DISPLAY") : QString::fromLocal8Bit(m_display)});
        return false;
    }
    // The number comes from the display name: ":0.1" gives 1, so the loop steps once. If the
    // display has fewer screens, rem reaches 0 and the attempt fails.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(connection);
        return false;
    }
    m_connection = connection;
    m_root = screens.data->root;
    m_symbols = xcb_key_symbols_alloc(m_connection);

    // A held key then repeats as presses alone; where the server cannot, a
    // release and press with one time stamp are recognised in readEvents.
    Owned<xcb_xkb_use_extension_reply_t> xkb(
        xcb_xkb_use_extension_reply(m_connection, xcb_xkb_use_extension(m_connection, 1, 0), nullptr));
    if (xkb && xkb->supported) {
        const quint32 flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
        // The reply is fetched only to complete the request. Its content is not needed, as
        // readEvents copes with both forms of repeat.
        Owned<xcb_xkb_per_client_flags_reply_t> flags(xcb_xkb_per_client_flags_reply(
            m_connection, xcb_xkb_per_client_flags(m_connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0),
            nullptr));
    }
    // Needs m_symbols, which is allocated above, to find the key codes of the modifier keys.
    readModifierMasks();

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XcbHotKeys::readEvents);
    return true;
}

// Which modifier bits Num Lock, Super (⌘) and Alt (⌥) sit on in this keymap.
void XcbHotKeys::readModifierMasks()
{
    m_numLockMask = 0;
    m_superMask = 0;
    m_altMask = 0;
    Owned<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (mapping) {
        const xcb_keycode_t *codes = xcb_get_modifier_mapping_keycodes(mapping.get());
        const int perModifier = mapping->keycodes_per_modifier;
        // The mapping is a table of 8 rows, one per modifier bit, with perModifier key codes each.
        // The row holding one of the keysym's key codes gives the mask: a Super key in row 6
        // yields 1 << 6 = 64, which is Mod4. Zero entries are padding, and a result of 0 means the
        // key is on no modifier.
        const auto maskOf = [&](xcb_keysym_t keysym) -> quint16 {
            Owned<xcb_keycode_t> wanted(xcb_key_symbols_get_keycode(m_symbols, keysym));
            if (!wanted)
                return 0;
            for (int modifier = 0; modifier < 8; ++modifier) {
                for (int i = 0; i < perModifier; ++i) {
                    const xcb_keycode_t code = codes[modifier * perModifier + i];
                    if (code == 0)
                        continue;
                    for (const xcb_keycode_t *w = wanted.get(); *w != XCB_NO_SYMBOL; ++w) {
                        if (*w == code)
                            return quint16(1u << modifier);
                    }
                }
            }
            return 0;
        };
        m_numLockMask = maskOf(XK_Num_Lock);
        m_superMask = maskOf(XK_Super_L);
        if (!m_superMask)
            m_superMask = maskOf(XK_Super_R);
        m_altMask = maskOf(XK_Alt_L);
        if (!m_altMask)
            m_altMask = maskOf(XK_Meta_L);
    }
    // The usual places when the keymap does not tell.
    if (!m_superMask)
        m_superMask = XCB_MOD_MASK_4;
    if (!m_altMask)
        m_altMask = XCB_MOD_MASK_1;
}

// The lock states a grab has to cover, since X matches a grab's modifiers exactly. With Num Lock
// on Mod2 (16) and Caps Lock as 2, the list is 0, 2, 16 and 18; without a Num Lock bit it is 0 and
// 2.
QList<quint16> XcbHotKeys::lockVariants() const
{
    QList<quint16> variants{0, XCB_MOD_MASK_LOCK};
    if (m_numLockMask) {
        variants.append(m_numLockMask);
        variants.append(quint16(XCB_MOD_MASK_LOCK | m_numLockMask));
    }
    return variants;
}

// The bits that tell hot keys apart. Masking an event's state with them drops Caps Lock, Num Lock
// and the mouse buttons.
quint16 XcbHotKeys::relevantModifiers() const
{
    return quint16(XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | m_superMask | m_altMask);
}

// The handler is stored even when there is no display; the return value alone tells the caller.
int XcbHotKeys::installHandler(Handler handler)
{
    m_handler = std::move(handler);
    return ensureConnected() ? noErr : noDisplayErr;
}

void XcbHotKeys::removeHandler()
{
    m_handler = {};
}

// Translates the Mac key code and modifier flags to X, then grabs all lock variants or none. With
// Super on 64, Command and Shift give 64 | 1 = 65, grabbed as 65, 67, 81 and 83 when Num Lock is
// 16. A key code without an X counterpart, or one above 255, is refused before anything changes.
int XcbHotKeys::registerHotKey(int id, quint16 keyCode, quint32 modifiers)
{
    if (!ensureConnected())
        return noDisplayErr;
    const std::optional<quint32> xKeyCode = MacKeyCodes::xKeyCode(keyCode);
    if (!xKeyCode || *xKeyCode > 255)
        return hotKeyInvalidErr;
    // An id has one grab at most, so its earlier one goes first. It is not restored if the new
    // grab is refused.
    unregisterHotKey(id);

    Grab grab;
    grab.keyCode = quint8(*xKeyCode);
    if (modifiers & cmdKey)
        grab.modifiers |= m_superMask;
    if (modifiers & optionKey)
        grab.modifiers |= m_altMask;
    if (modifiers & controlKey)
        grab.modifiers |= XCB_MOD_MASK_CONTROL;
    if (modifiers & shiftKey)
        grab.modifiers |= XCB_MOD_MASK_SHIFT;

    // Every variant is one checked request; a refusal of any undoes the others.
    const QList<quint16> variants = lockVariants();
    // All requests are sent before the first answer is awaited, which saves a round trip per
    // variant. Cookie i belongs to variants[i].
    QList<xcb_void_cookie_t> cookies;
    for (quint16 lock : std::as_const(variants))
        cookies.append(xcb_grab_key_checked(m_connection, 1, m_root, quint16(grab.modifiers | lock), grab.keyCode,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    int status = noErr;
    QList<quint16> granted;
    for (qsizetype i = 0; i < cookies.size(); ++i) {
        Owned<xcb_generic_error_t> error(xcb_request_check(m_connection, cookies[i]));
        if (!error) {
            granted.append(variants[i]);
        } else if (status == noErr) {
            // The first refusal decides the status; later ones do not replace it.
            status = error->error_code == kBadAccess ? hotKeyExistsErr : hotKeyInvalidErr;
        }
    }
    if (status != noErr) {
        for (quint16 lock : std::as_const(granted))
            xcb_ungrab_key(m_connection, grab.keyCode, m_root, quint16(grab.modifiers | lock));
        xcb_flush(m_connection);
    } else {
        // Kept with the grab so that ungrab releases exactly these variants, even if a keymap
        // change has moved Num Lock since.
        grab.locks = variants;
        m_grabs.insert(id, grab);
    }
    scheduleRead();
    return status;
}

void XcbHotKeys::unregisterHotKey(int id)
{
    const auto it = m_grabs.find(id);
    if (it == m_grabs.end() || !m_connection)
        return;
    ungrab(*it);
    m_grabs.erase(it);
    // Forgets a press still held under this id, so its later release is not reported to the
    // handler.
    for (auto held = m_held.begin(); held != m_held.end();) {
        held = held.value() == id ? m_held.erase(held) : std::next(held);
    }
    xcb_flush(m_connection);
}

void XcbHotKeys::ungrab(const Grab &grab)
{
    for (quint16 lock : grab.locks)
        xcb_ungrab_key(m_connection, grab.keyCode, m_root, quint16(grab.modifiers | lock));
}

// Checked requests may pull events into the connection's queue, where the
// socket notifier no longer sees them.
void XcbHotKeys::scheduleRead()
{
    if (m_readScheduled)
        return;
    m_readScheduled = true;
    // Running from the event loop keeps the handler from being called inside registerHotKey. With
    // this as context, the timer is dropped if the object is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_readScheduled = false;
        readEvents();
    });
}

// Drains the queue with a look-ahead of one event, kept in pending. After a release the next event
// is fetched: if it is the same key's press with the same time, the release is dropped; otherwise
// the release is handled first and pending comes next round, so order is kept.
void XcbHotKeys::readEvents()
{
    if (!m_connection)
        return;
    Owned<xcb_generic_event_t> pending;
    for (;;) {
        Owned<xcb_generic_event_t> event(pending ? pending.release() : xcb_poll_for_event(m_connection));
        if (!event)
            break;
        if ((event->response_type & 0x7f) == XCB_KEY_RELEASE) {
            // Without detectable auto-repeat a held key arrives as a release and
            // a press with one time stamp: the key was never let go.
            auto *release = reinterpret_cast<xcb_key_release_event_t *>(event.get());
            pending.reset(xcb_poll_for_event(m_connection));
            if (pending && (pending->response_type & 0x7f) == XCB_KEY_PRESS) {
                auto *press = reinterpret_cast<xcb_key_press_event_t *>(pending.get());
                if (press->detail == release->detail && press->time == release->time)
                    continue; // the press that follows is handled as a repeat
            }
        }
        handleEvent(event.get());
    }
    if (xcb_connection_has_error(m_connection)) {
        Log::hotkey().error("The X display closed the hot keys' connection");
        // The descriptor of a dead connection stays readable and would wake this method endlessly.
        m_notifier->setEnabled(false);
    }
}

void XcbHotKeys::handleEvent(void *raw)
{
    auto *event = static_cast<xcb_generic_event_t *>(raw);
    // The top bit only marks events sent with SendEvent, so it is masked off before comparing
    // types.
    switch (event->response_type & 0x7f) {
    case XCB_KEY_PRESS: {
        auto *press = reinterpret_cast<xcb_key_press_event_t *>(event);
        const quint16 state = press->state & relevantModifiers();
        for (auto it = m_grabs.cbegin(); it != m_grabs.cend(); ++it) {
            if (it->keyCode == press->detail && it->modifiers == state) {
                // Recorded before the handler runs, so a handler that unregisters this id clears
                // the entry as well.
                m_held.insert(press->detail, it.key());
                if (m_handler)
                    m_handler(it.key(), true);
                return;
            }
        }
        // A repeat after the modifiers were let go still belongs to its hot key.
        if (const auto held = m_held.constFind(press->detail); held != m_held.cend() && m_handler)
            m_handler(*held, true);
        return;
    }
    case XCB_KEY_RELEASE: {
        auto *release = reinterpret_cast<xcb_key_release_event_t *>(event);
        // Looked up by key code alone, since the modifiers may be let go first: releasing Command
        // and then K still ends Command-K.
        const auto held = m_held.find(release->detail);
        if (held == m_held.end())
            return;
        const int id = held.value();
        m_held.erase(held);
        if (m_handler)
            m_handler(id, false);
        return;
    }
    case XCB_MAPPING_NOTIFY: {
        auto *mapping = reinterpret_cast<xcb_mapping_notify_event_t *>(event);
        // The symbol table is refreshed first because readModifierMasks looks key codes up in it.
        xcb_refresh_keyboard_mapping(m_symbols, mapping);
        if (mapping->request == XCB_MAPPING_MODIFIER || mapping->request == XCB_MAPPING_KEYBOARD)
            readModifierMasks();
        return;
    }
    // Errors of unchecked requests such as the ungrabs arrive here with type 0 and are ignored.
    default:
        return;
    }
}

} // namespace larkspire
