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

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// The observers turn each notification into one line of text in posted, and the tests wait for
// such lines while the event loop runs.
class SimulatedWorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << mac.error().toStdString();
        workspace = std::make_unique<SimulatedWorkspace>(mac.root());
        for (const QString &name : {Workspace::DidMountNotification, Workspace::DidUnmountNotification,
                                    Workspace::DidWakeNotification})
            workspace->notificationCenter().addObserver(name, nullptr, [this](const Notification &n) {
                // A notification without a device path leaves the name and a trailing blank, which
                // is what the wake test waits for.
                posted << n.name + u' ' + n.userInfo.value(Workspace::DevicePathKey).toString();
            });
    }

    bool waitFor(const QString &entry)
    {
        // Runs the event loop for up to five seconds. An entry posted earlier counts too, so a
        // test that expects the same one again has to clear posted first.
        return QTest::qWaitFor([&] { return posted.contains(entry); }, 5000);
    }

    // Declared before workspace and so destroyed after it: the simulated Mac outlives the object
    // working on its folder.
    SimulatedMac mac;
    std::unique_ptr<SimulatedWorkspace> workspace;
    QStringList posted;
};

} // namespace

TEST_F(SimulatedWorkspaceTest, PostsUnmountAndMountOfVolumes)
{
    const QString photos = mac.deviceOf("Photos");
    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"unmount", photos}).succeeded());
    // Waited for before mounting again, so that the two changes are seen one by one and not as a
    // state that looks unchanged.
    EXPECT_TRUE(waitFor(Workspace::DidUnmountNotification + " /Volumes/Photos"));
    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"mount", photos}).succeeded());
    EXPECT_TRUE(waitFor(Workspace::DidMountNotification + " /Volumes/Photos"));
}

TEST_F(SimulatedWorkspaceTest, PostsMountsOfSharesAndEjectsOfWholeDisks)
{
    QTemporaryDir home;
    SimulatedNetFS netfs(mac.root());
    // With MountAtMountDirKey the share is mounted on the given folder itself and not on a
    // subfolder named after it, so the notification below carries home.path(). Zero is success.
    ASSERT_EQ(netfs.mountURLSync(QUrl("smb://nas.local/Public"), home.path(), std::nullopt, std::nullopt,
                                 {{NetFS::GuestKey, true}}, {{NetFS::MountAtMountDirKey, true}}, nullptr),
              0);
    EXPECT_TRUE(waitFor(Workspace::DidMountNotification + u' ' + home.path()));

    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"eject", "disk2"}).succeeded());
    // Ejecting the whole disk unmounts each of these volumes with a notification of its own. Their
    // order is left open, as waitFor only looks for the entry.
    for (const char *gone : {" /Volumes/Photos", " /Volumes/Data", " /Volumes/Time Machine"})
        EXPECT_TRUE(waitFor(Workspace::DidUnmountNotification + gone)) << gone;
}

TEST_F(SimulatedWorkspaceTest, PostsWakeAfterTheMachineWakes)
{
    ASSERT_TRUE(mac.control("wake").succeeded());
    EXPECT_TRUE(waitFor(Workspace::DidWakeNotification + u' '));
    posted.clear();
    // One more poll with nothing changed must post nothing: a wake is reported once.
    workspace->poll();
    EXPECT_TRUE(posted.isEmpty());
}

TEST(SimulatedPlatformTest, InstallsEveryStorageServiceOfTheFolder)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << mac.error().toStdString();
    PlatformScope scope(mac.root());
    SimulatedPlatform simulated(mac.root());
    // Fills the platform held by the scope, which Platform::current() is then expected to return.
    simulated.install(scope.platform());
    Platform &p = Platform::current();
    // Fatal, because the lines below dereference several of these pointers.
    ASSERT_TRUE(p.diskArbitration && p.netFS && p.mountTable && p.statfs && p.ioRegistry && p.workspace);
    EXPECT_EQ(p.statfs->statfs("/Volumes/Photos").fileSystemTypeName, "exfat");
    EXPECT_TRUE(p.diskArbitration->createSession());
    // The addresses are compared because an observer added through the platform must be on the
    // very center that the simulated workspace posts to.
    EXPECT_EQ(&p.workspace->notificationCenter(), &simulated.workspace().notificationCenter());
}

TEST_F(SimulatedWorkspaceTest, AnnouncesUnmountsExceptOfDisksPulledOut)
{
    QStringList announced;
    workspace->notificationCenter().addObserver(Workspace::WillUnmountNotification, nullptr,
                                                [&](const Notification &n) {
                                                    const QUrl url = n.userInfo.value(Workspace::VolumeURLKey).toUrl();
                                                    announced << url.toLocalFile();
                                                    // Also kept in posted, so that one list shows the
                                                    // order of announcement and unmount.
                                                    posted << QStringLiteral("will ") + announced.last();
                                                });
    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"unmount", mac.deviceOf("Photos")}).succeeded());
    ASSERT_TRUE(waitFor(Workspace::DidUnmountNotification + " /Volumes/Photos"));
    // The announcement comes first.
    EXPECT_GE(posted.indexOf("will /Volumes/Photos"), 0);
    // A missing entry has index -1 and would pass this comparison, hence the check before it.
    EXPECT_LT(posted.indexOf("will /Volumes/Photos"),
              posted.indexOf(Workspace::DidUnmountNotification + " /Volumes/Photos"));

    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    ASSERT_TRUE(waitFor(Workspace::DidMountNotification + " /Volumes/UNTITLED"));
    // Drops the announcement for Photos, so that whatever is found after the detach comes from the
    // stick.
    announced.clear();
    ASSERT_TRUE(mac.control("detach", {"stick"}).succeeded());
    // An announcement would come before this notification, so once it is here an empty list is
    // conclusive.
    ASSERT_TRUE(waitFor(Workspace::DidUnmountNotification + " /Volumes/UNTITLED"));
    EXPECT_TRUE(announced.isEmpty());

    // The same volume ejected from a shell later is announced again.
    ASSERT_TRUE(mac.control("attach", {"stick"}).succeeded());
    ASSERT_TRUE(waitFor(Workspace::DidMountNotification + " /Volumes/UNTITLED"));
    // The unmount from the detach is still listed and would end the wait below at once.
    posted.clear();
    // Cuts the partition suffix to get the whole disk: disk4s1 becomes disk4. The pattern is tied
    // to the end and needs digits, so the "s" in "disk" is left alone.
    const QString wholeDisk = mac.deviceOf("UNTITLED").remove(QRegularExpression("s[0-9]+$"));
    ASSERT_TRUE(mac.run("/usr/sbin/diskutil", {"eject", wholeDisk}).succeeded());
    ASSERT_TRUE(waitFor(Workspace::DidUnmountNotification + " /Volumes/UNTITLED"));
    EXPECT_EQ(announced, QStringList{"/Volumes/UNTITLED"});
}
