// larkspire-shortcuts: runs a Shortcuts action of the running Larkspire over
// the session bus, or lists its App Shortcuts.

#include "App/InterfaceLanguage.h"
#include "Intents/Client/ShortcutsClient.h"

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
    larkspire::ShortcutsClient client(QDBusConnection::sessionBus(), out, err);
    return client.run(app.arguments().mid(1));
}
