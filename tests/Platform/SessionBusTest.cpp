/*
 * Checks which bus address SessionBus::address picks from an environment, and that connect gives
 * nothing when there is none. Each environment is built from scratch by environmentWith, so the
 * variables of the process running the tests stay out of it. Three temporary folders serve as
 * runtime folders: one with a listening socket, one with a plain file and one empty.
 */
#include "Platform/Linux/SessionBus.h"

#include <QLocalServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// A null string leaves its variable unset, while an empty but non-null one would set it to an
// empty value.
QProcessEnvironment environmentWith(const QString &address, const QString &runtime)
{
    QProcessEnvironment environment;
    if (!address.isNull())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    if (!runtime.isNull())
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return environment;
}

} // namespace

// The address is the one given, else the session's bus socket; an address
// that would start a bus (autolaunch) or a runtime folder without a socket
// is no bus at all.
TEST(SessionBus, TheAddressIsARunningBusOrNone)
{
    // The spaces in the name make the escaping matter: a folder "/tmp/bus dir abcdef" has to give
    // unix:path=/tmp/bus%20dir%20abcdef/bus.
    QTemporaryDir withSocket(QDir::tempPath() + QStringLiteral("/bus dir XXXXXX"));
    QTemporaryDir withFile;
    QTemporaryDir empty;
    QLocalServer bus;
    ASSERT_TRUE(bus.listen(withSocket.filePath(QStringLiteral("bus"))));
    QFile notASocket(withFile.filePath(QStringLiteral("bus")));
    // Opening for writing creates the file, so "bus" exists here and only its kind rules it out.
    ASSERT_TRUE(notASocket.open(QIODevice::WriteOnly));

    // A given address comes back without its socket having to exist. In a list, only the
    // autolaunch entry is dropped: "autolaunch:;unix:path=/tmp/b" leaves "unix:path=/tmp/b".
    const struct {
        const char *what;
        QString address;
        QString runtime;
        std::optional<QString> expected;
    } cases[] = {
        {"given", QStringLiteral("unix:path=/run/user/1000/bus"), empty.path(),
         QStringLiteral("unix:path=/run/user/1000/bus")},
        {"autolaunch only", QStringLiteral("autolaunch:"), QString(), std::nullopt},
        {"autolaunch among others", QStringLiteral("autolaunch:;unix:path=/tmp/b"), QString(),
         QStringLiteral("unix:path=/tmp/b")},
        {"the session's socket, escaped", QString(), withSocket.path(),
         QStringLiteral("unix:path=") + QString::fromLatin1(QFile::encodeName(withSocket.filePath("bus")))
                                            .replace(QStringLiteral(" "), QStringLiteral("%20"))},
        {"a file, not a socket", QString(), withFile.path(), std::nullopt},
        {"no socket", QString(), empty.path(), std::nullopt},
        {"a relative runtime folder", QString(), QStringLiteral("run"), std::nullopt},
        {"nothing", QString(), QString(), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SessionBus::address(environmentWith(c.address, c.runtime)), c.expected);
    }
    EXPECT_FALSE(SessionBus::connect(QStringLiteral("none"), environmentWith(QString(), empty.path())).has_value());
}
