// larkspire-shortcuts: runs a Shortcuts action of the running Larkspire over
// the session bus, or lists its App Shortcuts.

#include "Intents/Client/ShortcutsClient.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    larkspire::ShortcutsClient client(QDBusConnection::sessionBus(), out, err);
    return client.run(app.arguments().mid(1));
}
