// larkspire-shortcuts: runs a Shortcuts action of the running Larkspire over
// the session bus, or lists its App Shortcuts.

#include "App/InterfaceLanguage.h"
#include "Intents/Client/ShortcutsClient.h"
#include "Platform/Linux/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTextStream>

#include <cstdio>

namespace {

const QString kConnectionName = QStringLiteral("larkspire-shortcuts");

/// Lets the bus's thread finish with the last reply, then closes the
/// connection. A blocking call returns as soon as its reply is in, while the
/// bus's thread goes on with it: an error reply ends in a queued signal of
/// Qt's whose argument types it looks up by number. Left to run into the
/// exit, that lookup meets Qt's type registry already destroyed and Qt prints
/// "Trying to construct an instance of an invalid type". One more round trip
/// is answered only after that work, and a closed connection reads nothing
/// more (names changing owner on the bus, for one) while the program ends.
void settleAndClose(QDBusConnection bus)
{
    if (bus.isConnected()) {
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                QStringLiteral("/org/freedesktop/DBus"),
                                                QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
                 QDBus::Block, 5000);
    }
    QDBusConnection::disconnectFromBus(kConnectionName);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The application's language, so that what is printed here reads like its windows.
    larkspire::InterfaceLanguage language;
    language.installBesideApplication();
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Never QDBusConnection::sessionBus(): without an address it would start a
    // bus of its own (X11 autolaunch), on which Larkspire never runs.
    const std::optional<QDBusConnection> bus = larkspire::SessionBus::connect(kConnectionName);
    int code = 0;
    {
        larkspire::ShortcutsClient client(bus, out, err, larkspire::SessionBus::address().value_or(QString()));
        code = client.run(app.arguments().mid(1));
    }
    if (bus)
        settleAndClose(*bus);
    return code;
}
