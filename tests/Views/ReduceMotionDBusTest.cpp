/*
 * Runs a small settings portal on the session bus from inside the test and checks that the motion
 * preference read from it reaches the widgets. A test fills StandInPortal with settings, starts
 * it, then starts a PortalMotionPreference through the fixture, which installs it in the platform
 * and waits for its first read to end. From there ReduceMotion::isOn() and branchesTaken() show
 * the result. Later changes go out as signals, so a test waits for the answer to turn before
 * checking further. The portal has to be on the bus before the preference starts, or the first
 * read cannot reach its settings.
 */
#include "Views/Components/ReduceMotion.h"

#include "Platform/Linux/PortalMotionPreference.h"
#include "Platform/Platform.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/DisclosureChevron.h"
#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

using Portal = PortalMotionPreference;

/// The desktop's settings portal as far as the application reads it: `Read`
/// of a few settings, and `SettingChanged` when one changes.
class StandInPortal : public QDBusVirtualObject {
public:
    // Settings are keyed as namespace, slash, key, the form that change() and handleMessage()
    // build too.
    explicit StandInPortal(QHash<QString, QVariant> settings) : m_settings(std::move(settings)) {}
    ~StandInPortal() override { stop(); }

    // The object is registered before the service name is claimed, so a peer that sees the name
    // appear can already call it. The chain stops at the first failure, and stop() copes with a
    // portal that got only part of the way.
    bool start()
    {
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnection);
        return m_bus.isConnected() && m_bus.registerVirtualObject(Portal::objectPath, this)
               && m_bus.registerService(Portal::serviceName);
    }
    void stop()
    {
        if (!m_bus.isConnected())
            return;
        m_bus.unregisterService(Portal::serviceName);
        m_bus.unregisterObject(Portal::objectPath);
        QDBusConnection::disconnectFromBus(kConnection);
        // m_bus still refers to the connection, which would keep it open after
        // disconnectFromBus(). The empty connection drops that reference and makes a further
        // stop() return early.
        m_bus = QDBusConnection(QString());
    }
    /// Changes a setting and announces it, from `from` (the portal's own
    /// connection when none is given).
    bool change(const QString &nameSpace, const QString &key, const QVariant &value,
                std::optional<QDBusConnection> from = std::nullopt)
    {
        // A change sent from another connection leaves m_settings alone, so a later `Read` still
        // answers with the portal's own value.
        if (!from)
            m_settings.insert(nameSpace + u'/' + key, value);
        QDBusMessage signal =
            QDBusMessage::createSignal(Portal::objectPath, Portal::interfaceName, QStringLiteral("SettingChanged"));
        // The signal carries the value in one variant, the answer to `Read` in two: false goes out
        // here as variant(false), there as variant(variant(false)).
        signal.setArguments({nameSpace, key, QVariant::fromValue(QDBusVariant(value))});
        // True means the message was queued, not that it has been received, so callers wait for
        // its effect.
        return (from ? *from : m_bus).send(signal);
    }

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != Portal::interfaceName || message.member() != QLatin1String("Read"))
            return false;
        const QVariantList arguments = message.arguments();
        // value() yields an invalid variant for a missing argument, so a call with too few
        // arguments looks up a name such as "/" and gets the NotFound error instead of reading out
        // of range.
        const QString name = arguments.value(0).toString() + u'/' + arguments.value(1).toString();
        if (!m_settings.contains(name))
            return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                            QStringLiteral("Requested setting not found")));
        // `Read` answers with the value inside one variant more.
        const QVariant inner = QVariant::fromValue(QDBusVariant(m_settings.value(name)));
        return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
    }

private:
    static inline const QString kConnection = QStringLiteral("stand-in-settings-portal");
    QHash<QString, QVariant> m_settings;
    QDBusConnection m_bus{QString()};
};

/// The motion branches the popover takes: a chevron that turns at once, a
/// spinner that keeps still.
struct Branches {
    bool chevronJumps = false;
    bool spinnerStill = false;
};

// The angle is read straight after setExpanded(false), without returning to the event loop: an
// animated turn has not reached 0 by then, a jump has.
Branches branchesTaken()
{
    DisclosureChevron chevron;
    chevron.show();
    chevron.setExpanded(false);
    ActivityIndicator spinner;
    spinner.show();
    return {chevron.angle() == 0, !spinner.isAnimating()};
}

class ReduceMotionDBusTest : public ::testing::Test {
protected:
    // An override wins over the portal's answer and would hide it, so one left behind by an
    // earlier test is cleared.
    void SetUp() override { ReduceMotion::setOverride(std::nullopt); }
    void start(Portal &motion)
    {
        scope.platform().motion = &motion;
        motion.start();
        // The first read is asynchronous; checks made before it ends would see the answer from
        // before the portal replied.
        ASSERT_TRUE(spinUntil([&motion] { return !motion.isReading(); }));
    }
    PlatformScope scope;
};

} // namespace

// The read has to end even when no portal answers it, or start() would wait in vain; the answer
// then is full motion.
TEST_F(ReduceMotionDBusTest, WithoutAPortalMotionIsNotReduced)
{
    Portal motion;
    start(motion);
    EXPECT_FALSE(motion.prefersReducedMotion());
    EXPECT_FALSE(ReduceMotion::isOn());
    const Branches taken = branchesTaken();
    EXPECT_FALSE(taken.chevronJumps);
    EXPECT_FALSE(taken.spinnerStill);
}

TEST_F(ReduceMotionDBusTest, GnomeAnimationsOffAtStartAndFollowedThroughChanges)
{
    // The setting says whether animations are enabled, so false means reduced motion, and the
    // later change to true has to lift it while the preference is running.
    StandInPortal portal({{Portal::gnomeNamespace + u'/' + Portal::gnomeKey, false}});
    ASSERT_TRUE(portal.start());
    Portal motion;
    start(motion);
    EXPECT_TRUE(ReduceMotion::isOn());
    Branches taken = branchesTaken();
    EXPECT_TRUE(taken.chevronJumps);
    EXPECT_TRUE(taken.spinnerStill);

    ASSERT_TRUE(portal.change(Portal::gnomeNamespace, Portal::gnomeKey, true));
    ASSERT_TRUE(spinUntil([] { return !ReduceMotion::isOn(); }));
    taken = branchesTaken();
    EXPECT_FALSE(taken.chevronJumps);
    EXPECT_FALSE(taken.spinnerStill);

    // A test's own answer comes first.
    {
        const ReduceMotion::ScopedOverride instant(true);
        EXPECT_TRUE(ReduceMotion::isOn());
    }
    EXPECT_FALSE(ReduceMotion::isOn());
}

// One desktop's setting is enough: GNOME's allows animations throughout, while KDE's goes from the
// text "0" to 0.5 to 0.0 and turns motion reduced, normal and reduced again.
TEST_F(ReduceMotionDBusTest, KdeAnimationSpeedZeroReducesMotion)
{
    // KDE's factor comes as a number or as the text of its settings file.
    StandInPortal portal({{Portal::gnomeNamespace + u'/' + Portal::gnomeKey, true},
                          {Portal::kdeNamespace + u'/' + Portal::kdeKey, QStringLiteral("0")}});
    ASSERT_TRUE(portal.start());
    Portal motion;
    start(motion);
    EXPECT_TRUE(ReduceMotion::isOn());
    ASSERT_TRUE(portal.change(Portal::kdeNamespace, Portal::kdeKey, 0.5));
    ASSERT_TRUE(spinUntil([] { return !ReduceMotion::isOn(); }));
    ASSERT_TRUE(portal.change(Portal::kdeNamespace, Portal::kdeKey, 0.0));
    ASSERT_TRUE(spinUntil([] { return ReduceMotion::isOn(); }));
    EXPECT_TRUE(branchesTaken().chevronJumps);
}

TEST_F(ReduceMotionDBusTest, OnlyThePortalsOwnChangesCount)
{
    StandInPortal portal({{Portal::gnomeNamespace + u'/' + Portal::gnomeKey, true}});
    ASSERT_TRUE(portal.start());
    Portal motion;
    start(motion);
    // A connection under a new name gets its own unique name on the bus, so its signal has the
    // portal's path and interface but another sender.
    QDBusConnection rogue = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("rogue-peer"));
    ASSERT_TRUE(rogue.isConnected());
    ASSERT_TRUE(portal.change(Portal::gnomeNamespace, Portal::gnomeKey, false, rogue));
    // The portal's own changes behind it count; had the rogue one counted,
    // motion would stay reduced after them.
    ASSERT_TRUE(portal.change(Portal::kdeNamespace, Portal::kdeKey, 0.0));
    ASSERT_TRUE(spinUntil([] { return ReduceMotion::isOn(); }));
    ASSERT_TRUE(portal.change(Portal::kdeNamespace, QStringLiteral("SomethingElse"), 0.0));
    ASSERT_TRUE(portal.change(Portal::kdeNamespace, Portal::kdeKey, 1.0));
    ASSERT_TRUE(spinUntil([] { return !ReduceMotion::isOn(); }));
    EXPECT_FALSE(motion.prefersReducedMotion());
    QDBusConnection::disconnectFromBus(QStringLiteral("rogue-peer"));
}
