// larkspire-shortcuts: runs a Shortcuts action of the running Larkspire over
// the session bus, or lists its App Shortcuts.

#include "App/InterfaceLanguage.h"
#include "Intents/Client/ShortcutsClient.h"
#include "Platform/Linux/SessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTextStream>

#include <cstdio>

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
    larkspire::ShortcutsClient client(larkspire::SessionBus::connect(QStringLiteral("larkspire-shortcuts")), out, err);
    return client.run(app.arguments().mid(1));
}
