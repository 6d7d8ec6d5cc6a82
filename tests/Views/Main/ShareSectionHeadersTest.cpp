/*
 * Drives the saved and manual section headers by mouse click against a share manager running on a
 * simulated Mac. The fixture bundles that manager with a hand-fed drive manager, so a click
 * travels from the button to the manager, and a failed eject comes back as the drive manager's
 * user action error. Tests check the busy state right after a click, then spin until the manager
 * and the header have settled. One more test builds both headers without any services.
 */
#include "Views/Main/ManualSharesSectionHeader.h"
#include "Views/Main/SavedSharesSectionHeader.h"

#include "Managers/NetworkMountManager.h"
#include "Platform/Simulated/SimulatedNetFS.h"
#include "Views/Components/AccessibleControl.h"
#include "Views/Components/ToolbarTileButton.h"
#include "support/PopoverTestManagers.h"
#include "support/SharesOnSimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

// Bound given to spinUntil where a wait depends on mounts or unmounts finishing. Waits that merely
// let a header catch up with the manager use the default bound.
constexpr int kShareHeadersBound = 30000;

/// The headers on a simulated Mac's real shares, with a hand-fed inventory
/// (installed as the shared one) that receives the alerts.
class ShareHeadersTest : public test::SharesOnSimulatedMac {
protected:
    // The base SetUp goes first because the lines after it read store, manager and keepAlive, none
    // of which this class creates.
    void SetUp() override
    {
        test::SharesOnSimulatedMac::SetUp();
        drives = std::make_unique<test::HandFedDriveManager>(store.get());
        // setShared hands back the pointer it replaces, which TearDown needs to restore.
        m_previousDrives = DriveManager::setShared(drives.get());
        auto made = std::make_shared<PopoverServices>();
        made->shares = manager.get();
        made->keepAlive = keepAlive.get();
        made->driveManager = drives.get();
        popoverServices = made;
    }
    // The base is torn down while the hand-fed manager is still installed. The earlier shared
    // manager is put back before drives is destroyed, so the shared pointer does not outlive its
    // object.
    void TearDown() override
    {
        test::SharesOnSimulatedMac::TearDown();
        DriveManager::setShared(m_previousDrives);
        drives.reset();
    }

    /// Mounts a share of the machine by hand at a folder of the home; the manager lists it as hand-connected.
    void mountByHand(const QString &url, const QString &folderName)
    {
        // Mounting under "Elsewhere" without going through the manager means the share is not
        // known as hand-connected until a refresh finds it.
        const QString folder = home.path() + QStringLiteral("/Elsewhere/") + folderName;
        // An ASSERT leaves just this helper, not the calling test. The caller's count of manual
        // shares after the refresh is what stops the test if a mount failed.
        ASSERT_TRUE(QDir().mkpath(folder));
        QStringList mountPoints;
        // MountAtMountDir makes the given folder itself the mount point instead of a new folder
        // below it. Guest avoids the need for a user and password, and 0 is the success code.
        ASSERT_EQ(services->netFS().mountURLSync(QUrl(url), folder, std::nullopt, std::nullopt, {{"Guest", true}},
                                                    {{"MountAtMountDir", true}}, &mountPoints),
                  0);
    }

    static bool isShownAndIdle(const ToolbarTileButton *button)
    {
        return !button->isHidden() && button->isEnabled() && !button->isBusy();
    }

    // Owned here; popoverServices and the shared slot hold plain pointers to it.
    std::unique_ptr<test::HandFedDriveManager> drives;
    std::shared_ptr<const PopoverServices> popoverServices;

private:
    // Borrowed, so TearDown reinstalls it but does not delete it.
    DriveManager *m_previousDrives = nullptr;
};

} // namespace

// Takes one header through none mounted, all mounted, one missing and none again. The test does
// not touch the header's state itself: each change has to reach it through the manager.
TEST_F(ShareHeadersTest, SavedHeaderShowsWhatCanRunAndFollowsABulkMountStartedElsewhere)
{
    const NetworkShare publicShare = saved(QStringLiteral("Public"), QStringLiteral("Public"));
    const NetworkShare archive = saved(QStringLiteral("Media"), QStringLiteral("Media"), QStringLiteral("alice"));
    SavedSharesSectionHeader header(store->networkShares(), popoverServices);
    header.show();
    EXPECT_EQ(header.title(), QStringLiteral("Saved Network Shares"));
    EXPECT_EQ(header.symbol(), QStringLiteral("server.rack"));
    // None mounted: only Mount All.
    EXPECT_TRUE(isShownAndIdle(header.mountAllButton()));
    EXPECT_TRUE(header.unmountAllButton()->isHidden());
    EXPECT_EQ(header.mountAllButton()->toolTip(), QStringLiteral("Mount All Saved Shares"));

    QTest::mouseClick(header.mountAllButton(), Qt::LeftButton);
    // There is no spin between the click and these checks, so the busy state must be set within
    // the click itself. Otherwise a second click could start another run.
    EXPECT_TRUE(header.mountAllButton()->isBusy());
    EXPECT_FALSE(header.mountAllButton()->isEnabled());
    EXPECT_EQ(AccessibleControl::value(header.mountAllButton()), QStringLiteral("Busy"));
    // The manager's end of run and the header's new look are awaited separately, because the
    // buttons may change after the flag has cleared.
    ASSERT_TRUE(spinUntil([&] { return !manager->isMountingSavedShares(); }, kShareHeadersBound));
    ASSERT_TRUE(manager->isMounted(publicShare) && manager->isMounted(archive));
    // All mounted: only Unmount All.
    ASSERT_TRUE(spinUntil([&] { return header.mountAllButton()->isHidden(); }));
    EXPECT_TRUE(isShownAndIdle(header.unmountAllButton()));
    EXPECT_EQ(header.unmountAllButton()->accessibleName(), QStringLiteral("Unmount All Saved Shares"));
    EXPECT_FALSE(drives->userActionError().has_value());

    // A mount-all started elsewhere (a hot key) shows here: busy and disabled.
    unmountBehindTheBack(manager->getMountPoint(archive));
    // The refresh lets the manager notice the lost mount. One of two saved shares is now missing,
    // which is enough to bring Mount All back.
    refreshNow();
    ASSERT_FALSE(header.mountAllButton()->isHidden());
    // Started on the manager directly with an empty callback, so the header can learn of the run
    // from the manager alone. The checks follow without a spin and need that news at once.
    manager->mountAllShares(MountTrigger::mountAll, [](const auto &) {});
    EXPECT_FALSE(header.mountAllButton()->isHidden());
    EXPECT_TRUE(header.mountAllButton()->isBusy());
    EXPECT_FALSE(header.mountAllButton()->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return header.mountAllButton()->isHidden(); }, kShareHeadersBound));

    QTest::mouseClick(header.unmountAllButton(), Qt::LeftButton);
    // Waits for both the empty list and the end of the run, so that a leftover busy flag cannot
    // upset the idle check on Mount All.
    ASSERT_TRUE(spinUntil([&] { return manager->mountedShareIDs().isEmpty() && !manager->isUnmountingSavedShares(); },
                          kShareHeadersBound));
    ASSERT_TRUE(spinUntil([&] { return header.unmountAllButton()->isHidden(); }));
    EXPECT_TRUE(isShownAndIdle(header.mountAllButton()));
    EXPECT_FALSE(drives->userActionError().has_value());
}

// Runs three rounds on the same header: both ejects fail, the force choice fails again, and
// finally both ejects succeed.
TEST_F(ShareHeadersTest, EjectAllNamesEveryFailureOnceAndItsForceChoiceForcesOnlyTheForceable)
{
    // One SMB share and one NFS export are mounted outside the manager, so the list of manual
    // shares covers two kinds of mount.
    mountByHand(QStringLiteral("smb://nas.local/Public"), QStringLiteral("Public"));
    const QString exportFolder = home.path() + QStringLiteral("/Elsewhere/Export");
    ASSERT_TRUE(QDir().mkpath(exportFolder));
    ASSERT_TRUE(mac.run(QStringLiteral("/sbin/mount_nfs"),
                        {QStringLiteral("-o"), QStringLiteral("resvport"), QStringLiteral("files.local:/export/media"),
                         exportFolder})
                    .succeeded());
    refreshNow();
    const QList<NetworkShare> manual = manager->manuallyConnectedShares();
    ASSERT_EQ(manual.size(), 2);
    // The folders are looked up by list position, so the test does not depend on which of the two
    // shares the manager lists first.
    const QString busyFolder = manager->mountPointsByShareID().value(manual[0].id);
    const QString goneFolder = manager->mountPointsByShareID().value(manual[1].id);
    ASSERT_FALSE(busyFolder.isEmpty());

    // The first is busy (it may be forced); the second fails for a reason force cannot help.
    interceptCommand = [&](const Command &command) -> std::optional<ProcessResult> {
        if (!command.executable.endsWith(QStringLiteral("umount")))
            return std::nullopt;
        // Both results have exit code 1, so the error text alone tells a busy share from one that
        // is gone. The match looks at the folder and ignores other arguments, so a forced umount
        // of the busy folder fails here as well.
        ProcessResult result;
        result.exitCode = 1;
        if (command.arguments.contains(busyFolder))
            result.stderr = QStringLiteral("umount: unmount(") + busyFolder + QStringLiteral("): Resource busy");
        else
            result.stderr = QStringLiteral("umount: ") + goneFolder + QStringLiteral(": not currently mounted");
        return result;
    };

    ManualSharesSectionHeader header(popoverServices);
    header.show();
    EXPECT_EQ(header.title(), QStringLiteral("Manually Connected Shares"));
    EXPECT_EQ(header.ejectAllButton()->toolTip(), QStringLiteral("Eject All Manually Connected Shares"));
    QTest::mouseClick(header.ejectAllButton(), Qt::LeftButton);
    EXPECT_TRUE(header.ejectAllButton()->isBusy());
    EXPECT_FALSE(header.ejectAllButton()->isEnabled());
    ASSERT_TRUE(spinUntil([&] { return drives->userActionError().has_value(); }, kShareHeadersBound));
    EXPECT_TRUE(isShownAndIdle(header.ejectAllButton()));

    const AppAlert alert = *drives->userActionError();
    EXPECT_EQ(alert.title, QStringLiteral("Eject Failed"));
    // A blank line parts the list of names from the reasons. Two names above and two lines below
    // show that each failure is reported once.
    const QStringList parts = alert.message.split(QStringLiteral("\n\n"));
    ASSERT_EQ(parts.size(), 2) << qPrintable(alert.message);
    EXPECT_EQ(parts[0], QStringLiteral("Could not eject: ") + manual[0].name + QStringLiteral(", ") + manual[1].name);
    EXPECT_EQ(parts[1].split(u'\n').size(), 2);
    // get_if gives null when the alert carries no force choice, so the ASSERT must come before
    // force is used.
    const auto *force = std::get_if<AppAlertKind::ForceUnmount>(&alert.kind.value);
    ASSERT_NE(force, nullptr);

    // The force choice runs only the busy one; its failure comes back without a further offer.
    const qsizetype before = commands().size();
    // Clearing the old alert makes the next wait end on a new one. The force pointer stays valid
    // because it points into the local copy, not into the manager's value.
    drives->setUserActionError(std::nullopt);
    force->action();
    ASSERT_TRUE(spinUntil([&] { return drives->userActionError().has_value(); }, kShareHeadersBound));
    // Skips the commands logged before the force choice, so the first round's umounts are not
    // counted.
    const QList<Command> forced = commands().mid(before);
    QList<Command> umounts;
    for (const Command &command : forced)
        if (command.executable.endsWith(QStringLiteral("umount")))
            umounts.append(command);
    // Two failures but one umount: the share that was gone is not tried again. The -f flag is what
    // makes umount force.
    ASSERT_EQ(umounts.size(), 1);
    EXPECT_TRUE(umounts.first().arguments.contains(QStringLiteral("-f")));
    EXPECT_TRUE(umounts.first().arguments.contains(busyFolder));
    EXPECT_EQ(drives->userActionError()->title, QStringLiteral("Eject Failed"));
    // The blank line directly after the first name proves that no second share is listed.
    EXPECT_TRUE(drives->userActionError()->message.startsWith(QStringLiteral("Could not eject: ") + manual[0].name +
                                                               QStringLiteral("\n\n")));
    // The share is still busy, yet the new alert has no force choice, which keeps the user out of
    // an endless loop of offers.
    EXPECT_TRUE(drives->userActionError()->kind.isBasic());

    // Without failures: both go and nothing is said.
    interceptCommand = nullptr;
    // Cleared again so that the last check speaks for this round alone.
    drives->setUserActionError(std::nullopt);
    QTest::mouseClick(header.ejectAllButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return manager->manuallyConnectedShares().isEmpty(); }, kShareHeadersBound));
    // The list may empty before the run is over, and an alert could still arrive until then, so
    // the end of the run is awaited too.
    ASSERT_TRUE(spinUntil([&] { return !manager->isUnmountingManualShares(); }, kShareHeadersBound));
    EXPECT_FALSE(drives->userActionError().has_value());
}

// Null services must still give usable widgets: the buttons exist but cannot be clicked.
TEST(ShareSectionHeaders, WithoutAShareManagerTheButtonsAreDisabled)
{
    test::PopoverTestManagers m;
    // An unmounted saved share gives Mount All a reason to be shown, so its disabled state comes
    // from the absent manager.
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = QStringLiteral("Media");
    SavedSharesSectionHeader saved({share}, nullptr);
    ManualSharesSectionHeader manual(nullptr);
    EXPECT_FALSE(saved.mountAllButton()->isHidden());
    EXPECT_FALSE(saved.mountAllButton()->isEnabled());
    EXPECT_FALSE(manual.ejectAllButton()->isEnabled());
}
