// The alerts that sum up the failures of mounting or unmounting all saved
// shares, and the forced unmount they offer, against the simulated Mac.

#include "Managers/NetworkMountManager.h"

#include "Managers/DriveManager.h"
#include "Utilities/AppAlert.h"
#include "Utilities/Dispatch.h"
#include "support/SharesOnSimulatedMac.h"

using namespace larkspire;
using namespace larkspire::test;

namespace {

using Target = NetworkMountManager::ShareUnmountTarget;
using UnmountFailure = NetworkMountManager::ShareUnmountFailure;

// The reporting functions are static and publish through the shared drive manager, so the fixture
// installs its own two managers as the shared ones and reads the alert back from the drive
// manager.
class BulkAlertsTest : public SharesOnSimulatedMac {
protected:
    void SetUp() override
    {
        SharesOnSimulatedMac::SetUp();
        DriveManager::Environment environment;
        // The drive manager serves here to hold the alert, so it is built without an initial
        // refresh.
        environment.refreshOnCreation = false;
        drives = std::make_unique<DriveManager>(store.get(), environment);
        // The earlier shared pointers are kept so that TearDown can put them back.
        previousDrives = DriveManager::setShared(drives.get());
        previousShares = NetworkMountManager::setShared(manager.get());
    }
    void TearDown() override
    {
        // The shared pointers are restored before the managers they point to go away, so nothing
        // can reach a destroyed manager through them.
        NetworkMountManager::setShared(previousShares);
        DriveManager::setShared(previousDrives);
        SharesOnSimulatedMac::TearDown();
        drives.reset();
    }

    const std::optional<AppAlert> &alert() const { return drives->userActionError(); }

    /// What the presenter does for "Force Unmount": closes the alert and runs its action.
    void chooseForceUnmount()
    {
        ASSERT_TRUE(alert());
        const auto *force = std::get_if<AppAlertKind::ForceUnmount>(&alert()->kind.value);
        ASSERT_NE(force, nullptr);
        // Copied out first, because force points into the alert that the next line clears.
        // Clearing it before the action runs also means that an alert seen afterwards was
        // published by the action.
        const auto action = force->action;
        drives->setUserActionError(std::nullopt);
        action();
    }

    // By default the share gets a random id and so counts as saved; passing no id stands for a
    // share mounted by hand. A random id belongs to no stored share, so tests that run the forced
    // unmount pass real ids.
    static UnmountFailure failure(const QString &name, bool canForce, std::optional<QUuid> id = QUuid::createUuid())
    {
        return {{name, "/Volumes/" + name, id}, {"Message of " + name, canForce}};
    }

    std::unique_ptr<DriveManager> drives;
    DriveManager *previousDrives = nullptr;
    NetworkMountManager *previousShares = nullptr;
};

} // namespace

// With no failures there is nothing to tell, and an alert already on screen must survive.
// Comparing ids shows that it is the same alert and not a new one with equal text.
TEST_F(BulkAlertsTest, EmptyFailureListsPublishNothing)
{
    const AppAlert earlier = AppAlert::basic("Earlier", "still shown");
    drives->setUserActionError(earlier);
    NetworkMountManager::reportMountAllFailures({});
    NetworkMountManager::reportUnmountAllFailures({}, true);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->id, earlier.id);
}

TEST_F(BulkAlertsTest, MountFailedListsEveryShareWithItsReason)
{
    NetworkMountManager::reportMountAllFailures({{"A", QStringLiteral("r")}, {"B", std::nullopt}});
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Mount Failed");
    // The names come first on one line, then a blank line, then one sentence for each share;
    // without a reason the sentence ends after the name.
    EXPECT_EQ(alert()->message, "Could not mount: A, B\n\nCould not mount “A”: r\nCould not mount “B”.");
    EXPECT_TRUE(alert()->kind.isBasic());
    EXPECT_EQ(alert()->style, AppAlert::Style::warning);
    EXPECT_EQ(alert()->blocker, std::nullopt);
    const QUuid first = alert()->id;

    // An empty reason reads like none; the same name may appear twice.
    NetworkMountManager::reportMountAllFailures({{"A", QString()}, {"A", QStringLiteral("50%")}});
    EXPECT_NE(alert()->id, first);
    // Both entries are kept despite the equal name, and the percent sign in the reason comes
    // through as plain text.
    EXPECT_EQ(alert()->message, "Could not mount: A, A\n\nCould not mount “A”.\nCould not mount “A”: 50%");
}

// Force is offered only if the caller allows it and at least one failure both can be forced and
// has the id of a saved share. Otherwise the alert has the same text but is a basic one.
TEST_F(BulkAlertsTest, UnmountFailedOffersForceOnlyForSavedSharesThatCanBeForced)
{
    struct Case {
        const char *what;
        QList<UnmountFailure> failures;
        bool offerForce;
        bool offers;
    };
    const Case cases[] = {
        {"nothing can be forced", {failure("A", false), failure("B", false)}, true, false},
        {"only a hand-mounted share can be forced", {failure("A", false), failure("Hand", true, std::nullopt)}, true,
         false},
        {"forcing not offered", {failure("A", true), failure("B", true)}, false, false},
        {"a saved share can be forced", {failure("A", false), failure("B", true)}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NetworkMountManager::reportUnmountAllFailures(c.failures, c.offerForce);
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Unmount Failed");
        // Each row needs exactly two failures, since the expected text is built from the first
        // two. Passing all four texts to one arg() call keeps a placeholder inside a name or
        // message from being replaced in turn.
        EXPECT_EQ(alert()->message, QStringLiteral("Could not unmount: %1, %2\n\n%3\n%4")
                                        .arg(c.failures[0].target.name, c.failures[1].target.name,
                                             c.failures[0].failure.message, c.failures[1].failure.message));
        EXPECT_EQ(alert()->kind.isBasic(), !c.offers);
        EXPECT_EQ(std::holds_alternative<AppAlertKind::ForceUnmount>(alert()->kind.value), c.offers);
        EXPECT_EQ(alert()->style, AppAlert::Style::warning);
    }
}

TEST_F(BulkAlertsTest, ForceUnmountRetriesExactlyTheForcibleSharesAndReportsWhatStillFails)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    const NetworkShare publicShare = saved("Public", "Public");
    const NetworkShare archive = saved("Archive", "Archive", "alice");
    // All three shares are mounted and busy, so Archive differs from the others only in being
    // reported as not forcible.
    for (const NetworkShare &share : {media, publicShare, archive}) {
        mountNow(share);
        makeBusy(manager->getMountPoint(share));
    }
    NetworkMountManager::reportUnmountAllFailures({failure("Media", true, media.id),
                                                   failure("Public", true, publicShare.id),
                                                   failure("Archive", false, archive.id)},
                                                  true);

    chooseForceUnmount();
    // The forced unmounts finish in the background, so the test has to wait for both shares to be
    // gone.
    ASSERT_TRUE(spinUntil([&] { return !manager->isMounted(media) && !manager->isMounted(publicShare); }, 20000));
    // Lets remaining background work end and its queued results arrive. Without this, the check
    // for no second alert could pass simply because the alert had not come yet.
    Dispatch::waitForGlobalIdle();
    QCoreApplication::processEvents();
    QStringList forced;
    for (const Command &command : commands()) {
        EXPECT_EQ(command.arguments.first(), "-f");
        forced << command.arguments.last();
    }
    // Both lists are sorted because the order in which the shares are unmounted is not part of the
    // check.
    forced.sort();
    QStringList expected{manager->configuredMountPoint(media), manager->configuredMountPoint(publicShare)};
    expected.sort();
    EXPECT_EQ(forced, expected);
    // Archive was in the same alert but could not be forced, so the action has to leave it
    // mounted.
    EXPECT_TRUE(manager->isMounted(archive));
    EXPECT_FALSE(alert()); // all forced: no second alert

    // A share that still refuses is reported once more, with only "OK".
    mountNow(media);
    const QString folder = manager->getMountPoint(media);
    // The simulated umount now fails for this folder even when forced, and its error text is what
    // the next alert has to quote.
    fault({"umount", "--target", folder, "--fail", "umount(" + folder + "): Operation not permitted", "--exit", "1"});
    NetworkMountManager::reportUnmountAllFailures({failure("Media", true, media.id)}, true);
    chooseForceUnmount();
    // Choosing the force button cleared the first alert, so one that appears now reports the
    // failed retry.
    ASSERT_TRUE(spinUntil([&] { return alert().has_value(); }, 20000));
    EXPECT_EQ(alert()->title, "Unmount Failed");
    // A basic alert offers no further force, which keeps a share that refuses from leading the
    // user round in a loop.
    EXPECT_TRUE(alert()->kind.isBasic());
    EXPECT_EQ(alert()->message, "Could not unmount: Media\n\nCould not unmount “Media”: umount(" + folder
                                    + "): Operation not permitted");
}
