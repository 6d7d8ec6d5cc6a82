/*
 * Tells which character a key prints in the display's active keyboard layout, and posts a
 * notification when that may have changed. translate loads the keymap on first need and keeps it;
 * readEvents watches for layout changes and schedules invalidate, which drops the keymap so that
 * the next translate loads it anew. m_mutex guards the keymap, its group and the loaded flag.
 * Without a display or the XKB extension the object still works, but translate returns nothing.
 */
#include "Platform/Linux/XkbKeyboardLayout.h"

#include "Platform/MacKeyCodes.h"
#include "Platform/NotificationCenter.h"
#include "Utilities/Log.h"

#include <QSocketNotifier>
#include <QTimer>
#include <cstdlib>

#include <xcb/xcb.h>
// xkb.h names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace larkspire {

// Each early return leaves m_connection null, which loadLocked and the destructor check for, and
// creates no notifier, so readEvents never runs.
XkbKeyboardLayout::XkbKeyboardLayout(NotificationCenter &center, QByteArray display, QObject *parent)
    : QObject(parent), m_center(center)
{
    xcb_connection_t *connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return;
    }
    quint16 major = 0, minor = 0;
    quint8 baseEvent = 0, baseError = 0;
    if (!xkb_x11_setup_xkb_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, &major, &minor, &baseEvent, &baseError)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_xkbEventBase = baseEvent;
    m_deviceID = xkb_x11_get_core_keyboard_device_id(m_connection);

    // A new keymap (setxkbmap, a new keyboard) and a switch of the active group
    // change what keys print; other state changes (modifiers) do not matter.
    const quint16 whole = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    const quint16 mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS | XCB_XKB_MAP_PART_MODIFIER_MAP;
    xcb_xkb_select_events_details_t details{};
    details.affectState = XCB_XKB_STATE_PART_GROUP_STATE;
    details.stateDetails = XCB_XKB_STATE_PART_GROUP_STATE;
    // The events in whole are selected with all their details. State events are left out of that
    // argument so that details can narrow them to group changes; otherwise each press of Shift
    // would wake the program.
    xcb_xkb_select_events_aux(m_connection, XCB_XKB_ID_USE_CORE_KBD, whole | XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0,
                              whole, mapParts, mapParts, &details);
    xcb_flush(m_connection);

    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XkbKeyboardLayout::readEvents);
}

XkbKeyboardLayout::~XkbKeyboardLayout()
{
    {
        std::lock_guard lock(m_mutex);
        freeKeymapLocked();
        if (m_context)
            xkb_context_unref(m_context);
    }
    // The notifier goes before xcb_disconnect closes the descriptor it watches.
    delete m_notifier;
    if (m_connection)
        xcb_disconnect(m_connection);
}

// The caller holds m_mutex. The context is kept, as the next load can use it again.
void XkbKeyboardLayout::freeKeymapLocked() const
{
    if (m_keymap)
        xkb_keymap_unref(m_keymap);
    m_keymap = nullptr;
    m_group = 0;
}

void XkbKeyboardLayout::loadLocked() const
{
    // Set before the attempt, so a failed load is not repeated on each translate but only after
    // the next invalidate.
    m_loaded = true;
    if (m_connection && m_deviceID >= 0) {
        // The keymap comes from the X server, so neither include paths nor environment defaults
        // are needed.
        if (!m_context)
            m_context = xkb_context_new(xkb_context_flags(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        if (m_context)
            m_keymap = xkb_x11_keymap_new_from_device(m_context, m_connection, m_deviceID,
                                                      XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (m_keymap) {
            if (xkb_state *state = xkb_x11_state_new_from_device(m_keymap, m_connection, m_deviceID)) {
                // The state is needed only to read the active group. If it cannot be made, m_group
                // stays 0, the first layout.
                m_group = xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE);
                xkb_state_unref(state);
            }
        }
    }
    if (!m_keymap)
        Log::hotkey().debug("No keyboard layout from the display; falling back to the US labels");
}

// Looks up level 0, the character printed without Shift, in the active group: the key that prints
// q on a US layout gives a on a French one. Returns nothing for an unmapped key, a missing keymap
// or a key without a character, such as F1.
std::optional<QString> XkbKeyboardLayout::translate(quint16 keyCode) const
{
    const std::optional<quint32> xKeyCode = MacKeyCodes::xKeyCode(keyCode);
    if (!xKeyCode)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    if (!m_loaded)
        loadLocked();
    if (!m_keymap)
        return std::nullopt;
    const xkb_keysym_t *symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(m_keymap, *xKeyCode, m_group, 0, &symbols);
    if (count < 1 || !symbols)
        return std::nullopt;
    const char32_t character = xkb_keysym_to_utf32(symbols[0]);
    if (character == 0)
        return std::nullopt;
    return QString::fromUcs4(&character, 1);
}

// The lock is released before posting, so that observers can call translate at once and get the
// new layout.
void XkbKeyboardLayout::invalidate()
{
    {
        std::lock_guard lock(m_mutex);
        m_loaded = false;
        freeKeymapLocked();
    }
    Log::hotkey().debug("Keyboard input source changed; shortcut labels refreshed");
    m_center.post(didChangeNotification);
}

void XkbKeyboardLayout::readEvents()
{
    bool changed = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        const quint8 type = event->response_type & 0x7f;
        if (type == XCB_MAPPING_NOTIFY) {
            changed = true;
        } else if (type == m_xkbEventBase) {
            // XKB events share a single event code and differ in xkbType, which has the same place
            // in each of them, so any of their structs can be used to read it.
            const quint8 xkbType = reinterpret_cast<xcb_xkb_map_notify_event_t *>(event)->xkbType;
            if (xkbType == XCB_XKB_NEW_KEYBOARD_NOTIFY || xkbType == XCB_XKB_MAP_NOTIFY) {
                changed = true;
            } else if (xkbType == XCB_XKB_STATE_NOTIFY) {
                const auto *state = reinterpret_cast<xcb_xkb_state_notify_event_t *>(event);
                if (state->changed & XCB_XKB_STATE_PART_GROUP_STATE)
                    changed = true;
            }
        }
        std::free(event);
    }
    if (xcb_connection_has_error(m_connection)) {
        // A dead connection's descriptor stays readable and would call this method without end.
        m_notifier->setEnabled(false);
        return;
    }
    // One keymap change arrives as several events: announce it once.
    if (changed && !m_invalidationPending) {
        m_invalidationPending = true;
        QTimer::singleShot(0, this, [this] {
            m_invalidationPending = false;
            invalidate();
        });
    }
}

} // namespace larkspire
