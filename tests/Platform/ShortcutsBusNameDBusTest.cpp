// The Shortcuts service's bus name across a relaunch, where the new instance
// starts while the old one is still quitting.

#include "Platform/Linux/DBusShortcutsService.h"
#include "Platform/Linux/ShortcutsBusNames.h"
#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

QString owner()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const QDBusReply<QString> reply = bus->serviceOwner(ShortcutsBusNames::service);
    return reply.isValid() ? reply.value() : QString();
}

} // namespace

TEST(ShortcutsBusName, TheNewInstanceTakesTheNameWhenTheOldOneQuits)
{
    QDBusConnection oldBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("old"));
    QDBusConnection newBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("new"));
    ASSERT_TRUE(oldBus.isConnected() && newBus.isConnected());
    QString error;
    auto running = std::make_unique<DBusShortcutsService>(QList<AutomationAction>{}, oldBus);
    ASSERT_TRUE(running->start(&error)) << qPrintable(error);
    EXPECT_TRUE(running->ownsName());

    // The relaunched instance starts during the overlap: it waits, not fails.
    DBusShortcutsService relaunched(QList<AutomationAction>{}, newBus);
    ASSERT_TRUE(relaunched.start(&error)) << qPrintable(error);
    EXPECT_FALSE(relaunched.ownsName());
    EXPECT_EQ(owner(), oldBus.baseService());

    running.reset();
    EXPECT_TRUE(test::spinUntil([&] { return relaunched.ownsName(); }, 30000));
    EXPECT_EQ(owner(), newBus.baseService());
    QDBusConnection::disconnectFromBus(QStringLiteral("old"));
}
