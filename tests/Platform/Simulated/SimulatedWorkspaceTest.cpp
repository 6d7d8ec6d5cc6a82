// Workspace notifications of the simulated Mac and the platform set that
// bundles its services.

#include "Platform/DiskArbitration.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedNetFS.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Platform/Simulated/SimulatedWorkspace.h"
#include "Platform/StatfsCall.h"
#include "support/SimulatedMac.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

class SimulatedWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << mac.error().toStdString();
        workspace = std::make_unique<SimulatedWorkspace>(mac.root());
        for (const QString &name : {Workspace::DidMountNotification, Workspace::DidUnmountNotification,
                                    Workspace::DidWakeNotification})
            workspace->notificationCenter().addObserver(name, nullptr, [this](const Notification &n) {
                posted << n.name + u' ' + n.userInfo.value(Workspace::DevicePathKey).toString();
            });
    }

    bool waitFor(const QString &entry)
    {
        return QTest::qWaitFor([&] { return posted.contains(entry); }, 5000);
    }

    SimulatedMac mac;
    std::unique_ptr<SimulatedWorkspace> workspace;
    QStringList posted;
};

} // namespace

TEST_F(SimulatedWorkspaceTest, PostsUnmountAndMountOfVolumes)
{
    const QString photos = mac.deviceOf("Photos");
    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"unmount", photos}).succeeded());
    EXPECT_TRUE(waitFor(Workspace::DidUnmountNotification + " /Volumes/Photos"));
    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"mount", photos}).succeeded());
    EXPECT_TRUE(waitFor(Workspace::DidMountNotification + " /Volumes/Photos"));
}

TEST_F(SimulatedWorkspaceTest, PostsMountsOfSharesAndEjectsOfWholeDisks)
{
    QTemporaryDir home;
    SimulatedNetFS netfs(mac.root());
    ASSERT_EQ(netfs.mountURLSync(QUrl("smb://nas.local/Public"), home.path(), std::nullopt, std::nullopt,
                                 {{NetFS::GuestKey, true}}, {{NetFS::MountAtMountDirKey, true}}, nullptr),
              0);
    EXPECT_TRUE(waitFor(Workspace::DidMountNotification + u' ' + home.path()));

    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"eject", "disk2"}).succeeded());
    for (const char *gone : {" /Volumes/Photos", " /Volumes/Data", " /Volumes/Time Machine"})
        EXPECT_TRUE(waitFor(Workspace::DidUnmountNotification + gone)) << gone;
}

TEST_F(SimulatedWorkspaceTest, PostsWakeAfterTheMachineWakes)
{
    ASSERT_TRUE(mac.control("wake").succeeded());
    EXPECT_TRUE(waitFor(Workspace::DidWakeNotification + u' '));
    posted.clear();
    workspace->poll();
    EXPECT_TRUE(posted.isEmpty());
}

TEST(SimulatedPlatformTest, InstallsEveryStorageServiceOfTheFolder)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << mac.error().toStdString();
    PlatformScope scope(mac.root());
    SimulatedPlatform simulated(mac.root());
    simulated.install(scope.platform());
    Platform &p = Platform::current();
    ASSERT_TRUE(p.diskArbitration && p.netFS && p.mountTable && p.statfs && p.ioRegistry && p.workspace);
    EXPECT_EQ(p.statfs->statfs("/Volumes/Photos").fileSystemTypeName, "exfat");
    EXPECT_TRUE(p.diskArbitration->createSession());
    EXPECT_EQ(&p.workspace->notificationCenter(), &simulated.workspace().notificationCenter());
}
