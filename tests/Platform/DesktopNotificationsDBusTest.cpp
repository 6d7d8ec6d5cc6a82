/*
 * Runs the desktop notification code against a fake server on a real session bus. The fixture
 * claims the notification service's name on one connection and keeps a second connection that does
 * not own it, so signals can come from the owner or from someone else. Notify records what the
 * client asked for in `calls` and what is on screen in `shown`, and the tests compare both.
 * Replies and signals arrive asynchronously, so tests wait for a condition before they check the
 * outcome.
 */
#include "Managers/NotificationManager.h"
#include "Platform/Linux/DesktopNotifications.h"
#include "Platform/Linux/LinuxDesktopServices.h"
#include "Platform/Linux/NotificationIDFile.h"
#include "Platform/Platform.h"
#include "Platform/NotificationCenter.h"
#include "Platform/UserDefaults.h"

#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QDBusMessage>
#include <QVariantMap>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// A notification server as far as the application uses it.
class FakeNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Filled by position in Notify, so the field order must match the braces there. The
    // application name and the timeout are not kept.
    struct Call {
        uint replacesID;
        QString title;
        QString body;
        QStringList actions;
        QVariantMap hints;
        QString appIcon;
    };
    // Without "body-markup" the client sends the body unescaped. Tests replace this list to play
    // another kind of server.
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    QList<Call> calls;
    // Raised before use, so the first notice gets 41 and the second 42. The ids the tests expect
    // come from this start value.
    uint nextID = 40;
    bool refuse = false;

public Q_SLOTS:
    // ExportAllSlots publishes slots under their C++ names, so the names and parameter types here
    // are the D-Bus interface the client calls.
    QStringList GetCapabilities() { return capabilities; }

    uint Notify(const QString &, uint replacesID, const QString &appIcon, const QString &summary, const QString &body,
                const QStringList &actions, const QVariantMap &hints, int)
    {
        // A desktop with this application's notices turned off refusing them.
        if (refuse) {
            // Once an error reply is sent, Qt does not send the slot's return value, so the 0
            // below never reaches the client. A refused call is not recorded in `calls` either.
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Notifications are disabled"));
            return 0;
        }
        // Recorded before the id is chosen, so `calls` shows the id the client asked to replace
        // and not the one it was given.
        calls.append({replacesID, summary, body, actions, hints, appIcon});
        // An id the server does not know (any more) is a new notice.
        if (replacesID && shown.contains(replacesID))
            return replacesID;
        // A request to replace an unknown id gets the next number, not the number it asked for.
        // The client has to take over the returned id.
        shown.insert(++nextID);
        return nextID;
    }

public:
    /// The notices on screen.
    QSet<uint> shown;
};

// Qt keeps bus connections by name. Two names give two connections with different unique bus
// names, which is how a receiver can tell the server from the other peer.
const QString serverConnection = QStringLiteral("fake-notification-server");
const QString rogueConnection = QStringLiteral("rogue-peer");

class DesktopNotificationsDBusTest : public ::testing::Test {
protected:
    FakeNotificationServer fake;
    // An empty name gives an unconnected placeholder until SetUp opens the real connection.
    QDBusConnection server{QString()};
    QDBusConnection rogue{QString()};
    UserDefaults defaults;
    NotificationCenter activation, workspace;

    /// A manager's services on `centre`, with notifications switched on.
    NotificationManager::Services managerServices(DesktopNotifications &centre)
    {
        defaults.setValue("notificationsEnabled", true);
        NotificationManager::Services services;
        // The services hold plain pointers, so `centre` must outlive the manager. Tests declare it
        // before the manager, which is then destroyed first.
        services.center = &centre;
        services.defaults = &defaults;
        services.activationNotifications = &activation;
        services.workspaceNotifications = &workspace;
        return services;
    }

    void SetUp() override
    {
        // A failed ASSERT only leaves the function it stands in. This wrapper ends SetUp as well
        // when the server could not start.
        ASSERT_NO_FATAL_FAILURE(startServer());
        rogue = QDBusConnection::connectToBus(QDBusConnection::SessionBus, rogueConnection);
        ASSERT_TRUE(rogue.isConnected());
    }

    void startServer()
    {
        server = QDBusConnection::connectToBus(QDBusConnection::SessionBus, serverConnection);
        ASSERT_TRUE(server.isConnected()) << qPrintable(server.lastError().message());
        // The object is exported before the name is claimed, so a client that sees the name appear
        // can call it at once.
        ASSERT_TRUE(server.registerObject(DesktopNotifications::objectPath, &fake, QDBusConnection::ExportAllSlots));
        // This fails if another program holds the name, so the tests need a session bus without a
        // running notification server.
        ASSERT_TRUE(server.registerService(DesktopNotifications::serviceName));
    }

    void stopServer()
    {
        server.unregisterService(DesktopNotifications::serviceName);
        server.unregisterObject(DesktopNotifications::objectPath);
        // Qt closes a bus connection only when its last handle is gone, so the member lets go
        // before the name is disconnected. A later startServer then gets a new connection with a
        // new unique name.
        server = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(serverConnection);
    }

    void TearDown() override
    {
        stopServer();
        QDBusConnection::disconnectFromBus(rogueConnection);
    }

    static void emitSignal(QDBusConnection &from, const QString &name, const QVariantList &arguments)
    {
        // The service name also serves as the interface name. Path, interface and member are the
        // same whichever connection sends the signal, so only the sender differs.
        QDBusMessage signal =
            QDBusMessage::createSignal(DesktopNotifications::objectPath, DesktopNotifications::serviceName, name);
        signal.setArguments(arguments);
        ASSERT_TRUE(from.send(signal));
    }

    /// Posts and waits for the server to have it; the error text, if any.
    std::optional<QString> post(UserNotifications &centre, const UserNotifications::Request &request)
    {
        bool done = false;
        std::optional<QString> error;
        centre.add(request, [&](const std::optional<QString> &e) {
            error = e;
            done = true;
        });
        // ASSERT cannot be used in a function that returns a value, hence EXPECT here.
        EXPECT_TRUE(test::spinUntil([&] { return done; }, 20000));
        return error;
    }
};

} // namespace

TEST_F(DesktopNotificationsDBusTest, PostsReplacesAndOffersTheOneAction)
{
    DesktopNotifications centre;
    // The category supplies the button: a request that names it carries the key "reconnectNow"
    // with its label, and a request without a category only has "default".
    centre.setCategories({{"keepAliveFailed", "reconnectNow", "Reconnect Now"}});
    EXPECT_EQ(post(centre, {"keepAlive.share.X", "Cannot Reconnect", "Larkspire couldn't reconnect “A”.",
                            QStringLiteral("keepAliveFailed")}),
              std::nullopt);
    EXPECT_EQ(post(centre, {"smart.disk4", "Disk Is Failing", "<b>x</b> & co", std::nullopt}), std::nullopt);
    EXPECT_EQ(post(centre, {"keepAlive.share.X", "Reconnected", "“A” is mounted again.", std::nullopt}),
              std::nullopt);
    ASSERT_EQ(fake.calls.size(), 3);

    EXPECT_EQ(fake.calls[0].title, "Cannot Reconnect");
    EXPECT_EQ(fake.calls[0].body, "Larkspire couldn't reconnect “A”.");
    // In the notification protocol, 0 means that nothing is replaced.
    EXPECT_EQ(fake.calls[0].replacesID, 0u);
    // Actions travel as one flat list of key and label pairs. "default" stands for a click on the
    // notice itself and has an empty label.
    EXPECT_EQ(fake.calls[0].actions, (QStringList{"default", "", "reconnectNow", "Reconnect Now"}));
    EXPECT_EQ(fake.calls[0].hints.value("suppress-sound").toBool(), true);
    // Servers group the notices by the desktop entry and show the app's icon.
    for (const auto &call : fake.calls) {
        EXPECT_EQ(call.hints.value("desktop-entry").toString(), QStringLiteral("com.tarnwick.larkspire"));
        EXPECT_EQ(call.appIcon, QStringLiteral("com.tarnwick.larkspire"));
    }
    EXPECT_EQ(fake.calls[1].actions, (QStringList{"default", ""}));
    EXPECT_EQ(fake.calls[1].body, "<b>x</b> & co"); // no markup server: sent as is
    // The first notice got 41 and the disk notice 42. The third reuses the first identifier, so it
    // asks for 41.
    EXPECT_EQ(fake.calls[2].replacesID, 41u);       // the same identifier replaces
    EXPECT_EQ(fake.calls[2].actions, (QStringList{"default", ""}));

    // The same centre is kept, so it must notice the changed capabilities at its next post. With
    // markup supported, the body has to be escaped to be shown literally.
    fake.capabilities = {QStringLiteral("body"), QStringLiteral("body-markup")};
    EXPECT_EQ(post(centre, {"keepAlive.share.Y", "Cannot Reconnect", "<b>x</b> & co",
                            QStringLiteral("keepAliveFailed")}),
              std::nullopt);
    ASSERT_EQ(fake.calls.size(), 4);
    EXPECT_EQ(fake.calls[3].body, "&lt;b&gt;x&lt;/b&gt; &amp; co");
    EXPECT_EQ(fake.calls[3].actions, (QStringList{"default", ""})); // the server lists no actions
}

TEST_F(DesktopNotificationsDBusTest, ANoticePostedAgainAfterARestartReplacesItsEarlierCopy)
{
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QString idFile = runtime.filePath(NotificationIDFile::fileName);
    const UserNotifications::Request lowSpace{"lowSpace.8E3F7A10-1C2B-4D5E-9F60-718293A4B5C6", "Volume Almost Full",
                                              "“Data” is 96% full.", std::nullopt};
    // One start of the application posts the notice and quits.
    const auto start = [&] {
        // The centre is destroyed at the end of each start, so only the file can carry an id to
        // the next one.
        DesktopNotifications centre(QDBusConnection::sessionBus(), idFile);
        EXPECT_EQ(post(centre, lowSpace), std::nullopt);
    };

    start();
    start();
    ASSERT_EQ(fake.calls.size(), 2);
    EXPECT_EQ(fake.calls[0].replacesID, 0u);
    EXPECT_EQ(fake.calls[1].replacesID, 41u);
    EXPECT_EQ(fake.shown.size(), 1) << "the second start doubled the notice";
    // Private to the user.
    const QFileInfo info(idFile);
    // The owner's read and write bits are masked out, and whatever remains would be an execute bit
    // or access for others. Qt reports the current user's rights separately, so the User bits are
    // allowed too.
    EXPECT_EQ(info.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());

    // The user closed it meanwhile, and the server no longer knows the id: a new notice.
    fake.shown.clear();
    // The first start asks for the forgotten 41 and is given 42. The second asks for 42, which
    // shows that the file took over the new id.
    start();
    start();
    ASSERT_EQ(fake.calls.size(), 4);
    EXPECT_EQ(fake.calls[2].replacesID, 41u);
    EXPECT_EQ(fake.calls[3].replacesID, 42u);
    EXPECT_EQ(fake.shown.size(), 1);

    // A restarted server numbers anew: an id of the old one is not passed on.
    stopServer();
    // The fake keeps its counter and still has 42 on screen, so it would accept that id. The 0
    // expected below can only come from the client telling the two servers apart.
    ASSERT_NO_FATAL_FAILURE(startServer());
    start();
    ASSERT_EQ(fake.calls.size(), 5);
    EXPECT_EQ(fake.calls[4].replacesID, 0u);

    // A damaged file is ignored, and the next notice writes a sound one.
    for (const QByteArray &damaged : {QByteArray("{\"server\":"), QByteArray("[1]"),
                                      QByteArray("{\"server\":\":1.2\",\"ids\":{\"x\":-4}}")}) {
        // The three contents are JSON cut short, a top level that is not an object, and an id
        // below zero. Each must lead to a plain new notice and not to a failed post.
        QFile file(idFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        const qsizetype before = fake.calls.size();
        start();
        ASSERT_EQ(fake.calls.size(), before + 1);
        EXPECT_EQ(fake.calls.last().replacesID, 0u) << damaged.constData();
        const std::optional<NotificationIDFile::Contents> kept = NotificationIDFile::read(idFile);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->ids.contains(lowSpace.identifier));
    }
}

TEST_F(DesktopNotificationsDBusTest, ActionsCountOnlyFromTheOwnerForOwnIDs)
{
    DesktopNotifications centre;
    NotificationManager::Services services = managerServices(centre);
    services.mountedPaths = [] { return std::optional<QSet<QString>>(QSet<QString>{}); };
    NotificationManager manager(services);
    int sweeps = 0, popovers = 0;
    manager.reconnectNow = [&] { ++sweeps; };
    manager.openPopover = [&] { ++popovers; };
    manager.start();
    ASSERT_TRUE(test::spinUntil([&] { return manager.isAuthorized(); }, 20000));

    manager.keepAliveResult("share.X", "A", false);
    manager.keepAliveResult("share.X", "A", false);
    // The signals below name id 41, which exists only once the server has received the first
    // notice.
    ASSERT_TRUE(test::spinUntil([&] { return fake.calls.size() == 1; }, 20000));
    // The server's reply with the id goes out before its signals, and the bus keeps that order.
    emitSignal(rogue, "ActionInvoked", {uint(41), QStringLiteral("reconnectNow")}); // forged
    emitSignal(server, "ActionInvoked", {uint(99), QStringLiteral("reconnectNow")}); // not ours
    emitSignal(server, "ActionInvoked", {uint(41), QStringLiteral("reconnectNow")});
    // A click on the notice itself opens the popover, while the button runs the reconnect.
    emitSignal(server, "ActionInvoked", {uint(41), QStringLiteral("default")});
    ASSERT_TRUE(test::spinUntil([&] { return sweeps == 1 && popovers == 1; }, 20000));
    // The forged and foreign ones were sent first, so they had their chance.
    emitSignal(rogue, "ActionInvoked", {uint(41), QStringLiteral("default")});
    emitSignal(server, "ActionInvoked", {uint(41), QStringLiteral("other")});
    // This genuine click closes the round. Signals from one sender keep their order, so the
    // unknown key "other" has been handled by the time the second popover is counted.
    emitSignal(server, "ActionInvoked", {uint(41), QStringLiteral("default")});
    ASSERT_TRUE(test::spinUntil([&] { return popovers == 2; }, 20000));
    EXPECT_EQ(sweeps, 1);
}

TEST_F(DesktopNotificationsDBusTest, NoServerMeansDenied)
{
    // Only the name is given up. The object stays exported, but a client that addresses the
    // service by name no longer reaches it.
    server.unregisterService(DesktopNotifications::serviceName);
    DesktopNotifications centre;
    NotificationManager::Services services = managerServices(centre);
    NotificationManager manager(services);
    manager.start();
    ASSERT_TRUE(test::spinUntil([&] { return manager.isDeniedBySystem(); }, 20000));
    EXPECT_EQ(manager.denialCause(), UserNotifications::DenialCause::noServer) << "the hint names it";
    EXPECT_FALSE(manager.idleUnmounted("Unmounted.", "STICK"));
    // A post without a server must still call back, with an error, or the caller would wait for
    // its result until the timeout.
    EXPECT_TRUE(post(centre, {"x", "t", "b", std::nullopt}).has_value());
    EXPECT_TRUE(fake.calls.isEmpty());
}

TEST_F(DesktopNotificationsDBusTest, ARefusedNoticeReadsAsTurnedOffUntilOneIsShown)
{
    DesktopNotifications centre;
    fake.refuse = true;
    EXPECT_TRUE(post(centre, {"x", "t", "b", std::nullopt}).has_value());
    // The server is running here, so the cause must come from its error reply and differ from
    // noServer.
    EXPECT_EQ(centre.denialCause(), UserNotifications::DenialCause::refused);
    std::optional<UserNotifications::AuthorizationStatus> status;
    // The status is asked for after the failed post and must reflect it, although the server still
    // answers to its name.
    centre.authorizationStatus([&status](UserNotifications::AuthorizationStatus s) { status = s; });
    ASSERT_TRUE(test::spinUntil([&] { return status.has_value(); }, 20000));
    EXPECT_EQ(*status, UserNotifications::AuthorizationStatus::denied);

    fake.refuse = false;
    // A post that succeeds withdraws the earlier refusal, and the cause goes back to unknown.
    EXPECT_FALSE(post(centre, {"x", "t", "b", std::nullopt}).has_value());
    EXPECT_EQ(centre.denialCause(), UserNotifications::DenialCause::unknown);
}

/// The desktop's notification settings, as the desktop services open them.
TEST_F(DesktopNotificationsDBusTest, NotificationSettingsOpenThroughTheDesktopServices)
{
    QTemporaryDir bin;
    QFile program(bin.filePath(QStringLiteral("systemsettings")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // The lookup needs a file it can execute. The script itself is never run, because startProgram
    // below only records the call.
    program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    QString desktopName = QStringLiteral("KDE");
    QStringList started;
    LinuxDesktopServices::Options options;
    options.programFolders = {bin.path()};
    // The name is captured by reference, so assigning `desktopName` later changes the desktop that
    // this same object sees.
    options.environment = [&desktopName](const char *name) {
        return QByteArray(name) == "XDG_CURRENT_DESKTOP" ? desktopName : QString();
    };
    options.startProgram = [&started](const QString &path, const QStringList &arguments, QString *) {
        started << path << arguments;
        return true;
    };
    LinuxDesktopServices desktop(options);
    PlatformScope scope;
    // The centre is given no desktop services of its own and reaches these through the platform
    // object.
    scope.platform().desktop = &desktop;
    DesktopNotifications centre;

    EXPECT_EQ(centre.openSystemNotificationSettings(), std::nullopt);
    // Path and arguments go into one list, so a single start adds two entries. The size of 2 at
    // the end therefore means that neither later attempt started a program.
    EXPECT_EQ(started, (QStringList{program.fileName(), QStringLiteral("kcm_notifications")}));

    // GNOME's page, where its program is not installed here; a desktop without a known page.
    desktopName = QStringLiteral("ubuntu:GNOME");
    // The variable may list several desktops separated by colons, so GNOME has to be found as one
    // of the entries.
    EXPECT_EQ(centre.openSystemNotificationSettings(), QStringLiteral("gnome-control-center is not installed"));
    desktopName = QStringLiteral("XFCE");
    EXPECT_TRUE(centre.openSystemNotificationSettings().has_value());
    EXPECT_EQ(started.size(), 2);
}

#include "DesktopNotificationsDBusTest.moc"
