#pragma once

#include <QDBusConnection>
#include <QProcessEnvironment>
#include <QString>
#include <optional>

namespace larkspire {

/// The session bus of this login, found without starting one. Asked for the
/// session bus with no DBUS_SESSION_BUS_ADDRESS, libdbus starts a bus daemon
/// of its own where a display is set (X11 autolaunch): a bus no Larkspire is
/// on, left running after the caller exits.
namespace SessionBus {

/// The address of the session bus: DBUS_SESSION_BUS_ADDRESS, else the bus
/// socket the user's session manager keeps in XDG_RUNTIME_DIR ("bus"); absent
/// when neither names one. An "autolaunch:" address is no running bus.
std::optional<QString> address(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

/// A connection named `name` to `address()`; absent without an address (the
/// connection may still fail: see `isConnected()` and `lastError()`).
std::optional<QDBusConnection> connect(const QString &name,
                                       const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace SessionBus
} // namespace larkspire
