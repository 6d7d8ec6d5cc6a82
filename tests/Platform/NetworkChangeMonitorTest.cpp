/*
 * Tests how raw link and route records become a network path, and how a monitor delivers such
 * paths. The first tests call the pure conversion on a made-up machine. The fixture then runs a
 * monitor whose socket and record reader are hooks: a message on the socket leads to a read on the
 * monitor's thread, and the resulting snapshot reaches the callback on the main thread. The last
 * test uses a monitor without hooks and so checks only what holds on whatever machine runs it.
 */
#include "Platform/Linux/NetworkChangeMonitor.h"

#include "support/TestWaiting.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <net/if_arp.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace larkspire;
using namespace larkspire::test;
using Link = NetworkPathRecords::Link;
using Type = InterfaceSnapshot::Type;

namespace {

// The base for the other builders: a link that is up, has Ethernet hardware and is backed by a
// device. They change only what sets their kind apart.
Link ethernet(int index, const QString &name)
{
    Link link;
    link.index = index;
    link.name = name;
    link.isUp = true;
    link.hardwareType = ARPHRD_ETHER;
    link.hasDevice = true;
    return link;
}

Link wireless(int index, const QString &name)
{
    // The hardware type stays ARPHRD_ETHER, so a wireless link can be told from a wired one only
    // by the wireless flag and the device type.
    Link link = ethernet(index, name);
    link.isWireless = true;
    link.deviceType = QStringLiteral("wlan");
    return link;
}

Link software(int index, const QString &name, const QString &kind, quint16 hardwareType = ARPHRD_ETHER)
{
    Link link = ethernet(index, name);
    link.kind = kind;
    link.hardwareType = hardwareType;
    // With the default hardware type a bridge or veth looks like Ethernet; the kind and the
    // missing device are what mark it as software.
    link.hasDevice = false;
    return link;
}

// The tests pick links by position, which is one less than the interface index: links[2] is enp3s0
// with index 3, links[5] is tun0, links[6] is wwan0.
NetworkPathRecords::Records machine()
{
    Link lo = ethernet(1, QStringLiteral("lo"));
    lo.isLoopback = true;
    lo.hardwareType = ARPHRD_LOOPBACK;
    lo.hasDevice = false;
    Link tun = software(6, QStringLiteral("tun0"), QStringLiteral("tun"), ARPHRD_NONE);
    tun.isPointToPoint = true;
    // Shares ARPHRD_NONE and point-to-point with the tunnel above, yet must count as physical: it
    // has a device and no kind.
    Link modem = ethernet(7, QStringLiteral("wwan0"));
    modem.hardwareType = ARPHRD_NONE;
    modem.isPointToPoint = true;
    modem.deviceType = QStringLiteral("wwan");
    NetworkPathRecords::Records records;
    records.links = {lo,
                     wireless(2, QStringLiteral("wlan0")),
                     ethernet(3, QStringLiteral("enp3s0")),
                     software(4, QStringLiteral("docker0"), QStringLiteral("bridge")),
                     software(5, QStringLiteral("veth1a2b3c"), QStringLiteral("veth")),
                     tun,
                     modem};
    // Pairs of link index and metric, lower being better. The tunnel has the best metric, 50, so a
    // snapshot that ordered by route alone would list it first.
    records.defaultRoutes = {{2, 600}, {3, 100}, {6, 50}};
    return records;
}

} // namespace

TEST(NetworkPathRecordsTest, SnapshotKeepsPhysicalLinksInRouteOrder)
{
    // Metric 100 puts enp3s0 before wlan0 with 600; wwan0 has no default route and comes last, but
    // is still listed.
    const NetworkPathSnapshot path = NetworkPathRecords::snapshot(machine());
    EXPECT_TRUE(path.isSatisfied);
    EXPECT_EQ(path.interfaces, (QList<InterfaceSnapshot>{{QStringLiteral("enp3s0"), Type::wiredEthernet},
                                                          {QStringLiteral("wlan0"), Type::wifi},
                                                          {QStringLiteral("wwan0"), Type::cellular}}));

    // A better metric on Wi-Fi puts it first; a link that is down is left out.
    NetworkPathRecords::Records records = machine();
    // wlan0 now has two default routes, 600 and 20. The lower one decides its place, ahead of
    // enp3s0 with 100.
    records.defaultRoutes.append({2, 20});
    records.links[6].isUp = false;
    EXPECT_EQ(NetworkPathRecords::snapshot(records).interfaces,
              (QList<InterfaceSnapshot>{{QStringLiteral("wlan0"), Type::wifi},
                                        {QStringLiteral("enp3s0"), Type::wiredEthernet}}));
}

TEST(NetworkPathRecordsTest, SatisfiedNeedsADefaultRouteOverALinkThatIsUp)
{
    NetworkPathRecords::Records records = machine();
    records.defaultRoutes.clear();
    NetworkPathSnapshot path = NetworkPathRecords::snapshot(records);
    EXPECT_FALSE(path.isSatisfied);
    EXPECT_EQ(path.interfaces.size(), 3); // the links themselves are still there

    records.defaultRoutes = {{3, 100}, {42, 0}}; // one over a link that is down, one over none known
    records.links[2].isUp = false;
    EXPECT_FALSE(NetworkPathRecords::snapshot(records).isSatisfied);

    // Only a tunnel carries the default route: usable, without a physical interface.
    NetworkPathRecords::Records tunnelOnly;
    tunnelOnly.links = {machine().links[0], machine().links[5]};
    tunnelOnly.defaultRoutes = {{6, 0}};
    path = NetworkPathRecords::snapshot(tunnelOnly);
    EXPECT_TRUE(path.isSatisfied);
    EXPECT_TRUE(path.interfaces.isEmpty());
}

namespace {

/// A monitor over a socket pair: writing to `peer` is a burst of kernel messages.
class NetworkChangeMonitorTest : public ::testing::Test {
protected:
    NetworkChangeMonitorTest()
    {
        NetworkChangeMonitor::Hooks hooks;
        // The monitor gets one end and the test keeps the other. A restart opens a new pair, so
        // the previous peer is closed here to avoid leaking it.
        hooks.openSocket = [this] {
            int pair[2];
            if (socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0)
                return -1;
            ++opened;
            if (peer >= 0)
                close(peer);
            peer = pair[1];
            return pair[0];
        };
        hooks.readRecords = [this] {
            // This hook runs on the monitor's thread while the test may look at readThreads on the
            // main thread, hence the lock.
            std::lock_guard lock(mutex);
            readThreads.append(QThread::currentThread()->objectName());
            return std::optional(records);
        };
        monitor = std::make_unique<NetworkChangeMonitor>(hooks);
        monitor->setOnChange([this](const NetworkPathSnapshot &snapshot) {
            // Delivery on the main thread is also what lets `received` go without a lock.
            EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
            received.append(snapshot);
        });
    }
    ~NetworkChangeMonitorTest() override
    {
        // Must come first: the hooks and the callback use members declared after `monitor`, which
        // would otherwise be destroyed before it.
        monitor.reset();
        if (peer >= 0)
            close(peer);
    }

    void burst(int messages = 1)
    {
        // Datagrams keep each send a separate message. A failed ASSERT_EQ leaves only this helper;
        // the calling test carries on.
        for (int i = 0; i < messages; ++i)
            ASSERT_EQ(send(peer, "x", 1, 0), 1);
    }

    std::unique_ptr<NetworkChangeMonitor> monitor;
    NetworkPathRecords::Records records = machine();
    QList<NetworkPathSnapshot> received;
    int opened = 0;
    int peer = -1;
    std::mutex mutex;
    QStringList readThreads;
};

} // namespace

TEST_F(NetworkChangeMonitorTest, EveryBurstGivesOneSnapshotOnTheMainThread)
{
    monitor->start();
    // A second start on a running monitor must do nothing, so the socket is opened once.
    monitor->start();
    EXPECT_EQ(opened, 1);
    // The current path first.
    ASSERT_TRUE(spinUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received.first(), NetworkPathRecords::snapshot(machine()));

    // Repeats are delivered too.
    burst(3);
    // At least two rather than exactly two, since the three messages may be taken together or in
    // several reads.
    ASSERT_TRUE(spinUntil([&] { return received.size() >= 2; }));
    burst();
    ASSERT_TRUE(spinUntil([&] { return received.size() >= 3; }));
    EXPECT_EQ(received.last(), received.first());
    {
        // The monitor is still running and could append a name during the loop.
        std::lock_guard lock(mutex);
        for (const QString &name : std::as_const(readThreads))
            EXPECT_EQ(name, NetworkChangeMonitor::threadName);
    }
}

TEST_F(NetworkChangeMonitorTest, StopEndsDeliveryAndStartOpensANewSocket)
{
    monitor->start();
    ASSERT_TRUE(spinUntil([&] { return received.size() == 1; }));
    const int oldPeer = peer;
    monitor->stop();
    EXPECT_FALSE(monitor->isStarted());
    // The monitor's end is closed: nothing can arrive any more.
    EXPECT_EQ(send(oldPeer, "x", 1, MSG_NOSIGNAL), -1);

    // Changed while the monitor is stopped, so only a fresh read after the restart can give the
    // unsatisfied path expected below.
    records.defaultRoutes.clear();
    monitor->start();
    EXPECT_EQ(opened, 2);
    ASSERT_TRUE(spinUntil([&] { return received.size() == 2; }));
    EXPECT_FALSE(received.last().isSatisfied);
}

TEST(NetworkChangeMonitorKernelTest, TheKernelAnswersWithTheCurrentPath)
{
    NetworkChangeMonitor monitor;
    std::optional<NetworkPathSnapshot> first;
    monitor.setOnChange([&](const NetworkPathSnapshot &snapshot) {
        if (!first)
            first = snapshot;
    });
    monitor.start();
    ASSERT_TRUE(monitor.isStarted());
    ASSERT_TRUE(spinUntil([&] { return first.has_value(); }, 20000));
    // Whatever this machine has, loopback and software links never show.
    for (const InterfaceSnapshot &interface : first->interfaces) {
        EXPECT_NE(interface.name, QStringLiteral("lo"));
        EXPECT_NE(interface.type, Type::other);
    }
    // `first` is declared after the monitor and is destroyed before it, so delivery has to end
    // while the callback's target still exists.
    monitor.stop();
}
