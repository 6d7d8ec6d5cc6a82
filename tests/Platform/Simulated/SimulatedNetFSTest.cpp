// NetFS on the simulated Mac: the statuses a share mount can end with.

#include "Platform/MacErrno.h"
#include "Platform/Simulated/SimulatedNetFS.h"
#include "support/SimulatedMac.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

using namespace larkspire;

namespace {

class SimulatedNetFSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << mac.error().toStdString();
        ASSERT_TRUE(home.isValid());
        // The mount point has to exist before a share can be mounted on it; a missing folder is
        // answered with noSuchFile.
        point = home.filePath("larkspire/Share");
        QDir().mkpath(point);
    }

    // Mounts with a fixed set of options and returns the status, 0 for success. An empty at stands
    // for the fixture's own folder. The list of mount points is emptied first, so a failed call
    // cannot pass with the result of an earlier one.
    int mount(const QString &url, std::optional<QString> user, std::optional<QString> password, bool guest = false,
              bool readOnly = false, const QString &at = {})
    {
        QVariantMap open{{NetFS::UIOptionKey, NetFS::NoUI}};
        // The key is added only for guests, so other calls go out without it instead of with
        // false.
        if (guest)
            open.insert(NetFS::GuestKey, true);
        // MountAtMountDir puts the share on the given folder itself, which is why the tests expect
        // that very path back. The two flag values differ only in the lowest bit, which asks for a
        // read-only mount.
        const QVariantMap options{{NetFS::MountAtMountDirKey, true},
                                  {NetFS::AllowSubMountsKey, true},
                                  {NetFS::MountFlagsKey, readOnly ? 0x19 : 0x18}};
        mountPoints.clear();
        return netfs.mountURLSync(QUrl(url), at.isEmpty() ? point : at, user, password, open, options, &mountPoints);
    }

    // Gives an empty object unless there is exactly one mount. A check on a field thus fails for a
    // surplus mount just as it does for a missing one.
    QJsonObject onlyMount() const
    {
        const QJsonArray mounts = mac.state().value("networkMounts").toArray();
        return mounts.size() == 1 ? mounts.first().toObject() : QJsonObject{};
    }

    SimulatedMac mac;
    SimulatedNetFS netfs{mac.root()};
    QTemporaryDir home;
    QString point;
    QStringList mountPoints;
};

} // namespace

TEST_F(SimulatedNetFSTest, MountsAShareWithAcceptedCredentials)
{
    ASSERT_EQ(mount("smb://nas.local/Media", QStringLiteral("alice"), QStringLiteral("wonderland")), 0);
    EXPECT_EQ(mountPoints, QStringList{point});
    const QJsonObject m = onlyMount();
    // The source names the user but never the password.
    EXPECT_EQ(m.value("source"), "//alice@nas.local/Media");
    EXPECT_EQ(m.value("mountPoint"), point);
    EXPECT_EQ(m.value("fileSystem"), "smbfs");
    EXPECT_EQ(m.value("readOnly"), false);
}

TEST_F(SimulatedNetFSTest, AnswersEachFailureWithItsStatus)
{
    // Each case departs from a working mount in one respect, so the status can be traced to it.
    // The server files.local does exist, as an NFS server in other tests, but offers no SMB: hence
    // a refused connection and not an unreachable host.
    struct Case {
        const char *what;
        QString url;
        std::optional<QString> user;
        std::optional<QString> password;
        bool guest;
        int status;
    } cases[] = {
        {"wrong password", "smb://nas.local/Media", QStringLiteral("alice"), QStringLiteral("nope"), false, MacErrno::authenticationError},
        {"unknown user", "smb://nas.local/Media", QStringLiteral("bob"), QStringLiteral("wonderland"), false, MacErrno::authenticationError},
        {"no credentials", "smb://nas.local/Media", std::nullopt, std::nullopt, false, MacErrno::authenticationError},
        {"guest on a private share", "smb://nas.local/Media", std::nullopt, std::nullopt, true, MacErrno::authenticationError},
        {"no such share", "smb://nas.local/Nothing", QStringLiteral("alice"), QStringLiteral("wonderland"), false, MacErrno::noSuchFile},
        {"unknown server", "smb://elsewhere.local/Media", QStringLiteral("alice"), QStringLiteral("wonderland"), false, MacErrno::hostUnreachable},
        {"protocol not offered", "smb://files.local/Media", QStringLiteral("alice"), QStringLiteral("wonderland"), false, MacErrno::connectionRefused},
        {"unknown scheme", "gopher://nas.local/Media", QStringLiteral("alice"), QStringLiteral("wonderland"), false, MacErrno::protocolNotSupported},
    };
    // The cases share one folder, which works because a failed mount leaves it free; otherwise
    // later cases would get busy instead of their own status.
    for (const Case &c : cases)
        EXPECT_EQ(mount(c.url, c.user, c.password, c.guest), c.status) << c.what;
    EXPECT_TRUE(mac.state().value("networkMounts").toArray().isEmpty());
}

TEST_F(SimulatedNetFSTest, GuestsMountGuestSharesAndSourcesSayHow)
{
    ASSERT_EQ(mount("smb://nas.local/Public", std::nullopt, std::nullopt, true), 0);
    // A guest mount is marked by GUEST and a colon in the place where a user's name would be.
    EXPECT_EQ(onlyMount().value("source"), "//GUEST:@nas.local/Public");
}

TEST_F(SimulatedNetFSTest, ReadOnlyFlagsAndSharesMountReadOnly)
{
    // No read-only flag is passed here, so the read-only result comes from the share itself.
    ASSERT_EQ(mount("afp://192.168.1.20/Archive", QStringLiteral("alice"), QStringLiteral("wonderland")), 0);
    EXPECT_EQ(onlyMount().value("readOnly"), true);
    EXPECT_EQ(onlyMount().value("source"), "//alice@192.168.1.20/Archive");
    QTemporaryDir other;
    // Media is mounted writable in the first test, so here the flag makes the difference. It needs
    // a folder of its own because Archive still occupies the usual one.
    ASSERT_EQ(mount("smb://nas.local/Media", QStringLiteral("alice"), QStringLiteral("wonderland"), false, true, other.path()), 0);
    const QJsonArray mounts = mac.state().value("networkMounts").toArray();
    ASSERT_EQ(mounts.size(), 2);
    // The list is in mount order, so the second mount is at index 1.
    EXPECT_EQ(mounts[1].toObject().value("readOnly"), true);
}

TEST_F(SimulatedNetFSTest, DomainUsersInTheURLAndIPv6ServersAreUnderstood)
{
    // With no user argument the name is taken from the URL and combined with the password
    // argument. The source keeps the brackets around the IPv6 address.
    ASSERT_EQ(mount("smb://alice@[fe80::20]/Media", std::nullopt, QStringLiteral("wonderland")), 0);
    EXPECT_EQ(onlyMount().value("source"), "//alice@[fe80::20]/Media");
}

TEST_F(SimulatedNetFSTest, AFolderInUseOrASecondMountOfAShareIsRefused)
{
    ASSERT_EQ(mount("smb://nas.local/Media", QStringLiteral("alice"), QStringLiteral("wonderland")), 0);
    // A different share on the occupied folder is refused for the folder's sake: busy.
    EXPECT_EQ(mount("smb://nas.local/Public", std::nullopt, std::nullopt, true), MacErrno::busy);
    QTemporaryDir other;
    // The same share on a free folder is refused for the share's sake: exists.
    EXPECT_EQ(mount("smb://nas.local/Media", QStringLiteral("alice"), QStringLiteral("wonderland"), false, false, other.path()),
              MacErrno::exists);
    // Public is not mounted yet, so only the missing folder can be the reason for this status.
    EXPECT_EQ(mount("smb://nas.local/Public", std::nullopt, std::nullopt, true, false, other.filePath("missing")),
              MacErrno::noSuchFile);
}

TEST_F(SimulatedNetFSTest, KnobsAnswerAStatusOrHangUntilALateSuccess)
{
    ASSERT_TRUE(mac.control("fault", {"netfs", "--target", "nas.local", "--status", "65"}).succeeded());
    // The credentials are right and would give 0; the knob's status 65 takes the place of that
    // result.
    EXPECT_EQ(mount("smb://nas.local/Media", QStringLiteral("alice"), QStringLiteral("wonderland")), MacErrno::hostUnreachable);

    ASSERT_TRUE(mac.control("fault", {"netfs", "--target", "nas.local", "--hang"}).succeeded());
    // The call blocks, so it runs on a thread of its own. It writes mountPoints, which this thread
    // must leave alone until the call has ended.
    auto call = std::async(std::launch::async, [this] {
        return mount("smb://nas.local/Media", QStringLiteral("alice"), QStringLiteral("wonderland"));
    });
    // A timeout is the wanted outcome: the call is still hanging, and the state must not show a
    // mount yet.
    EXPECT_EQ(call.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    EXPECT_TRUE(mac.state().value("networkMounts").toArray().isEmpty());
    // Releasing lets the held call carry on to a normal mount. It has to happen before the test
    // ends, because a future from std::async waits for its thread when destroyed.
    ASSERT_TRUE(mac.control("fault", {"--release"}).succeeded());
    ASSERT_EQ(call.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(call.get(), 0);
    EXPECT_EQ(onlyMount().value("mountPoint"), point);
}
