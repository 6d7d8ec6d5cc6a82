// The bulk share actions of Shortcuts against the simulated Mac's shares.

#include "Intents/BulkShareIntents.h"

#include "Platform/Simulated/SimulatedNetFS.h"
#include "support/SharesOnSimulatedMac.h"

#include <QDir>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// Runs the default-constructed bulk share actions against the simulated shares by making the
// fixture's own manager the shared NetworkMountManager while a test runs. run() performs one
// action, keeps the event loop turning until an answer arrives and hands back that outcome, which
// dialog() reduces to a comparable string. The tests then look at both the answer and the state
// the manager ended up in.
class BulkShareIntentsTest : public SharesOnSimulatedMac {
protected:
    void SetUp() override
    {
        SharesOnSimulatedMac::SetUp();
        m_previous = NetworkMountManager::setShared(manager.get());
    }
    void TearDown() override
    {
        // Put back before the base teardown, so the shared pointer no longer names this fixture's
        // manager while that runs.
        NetworkMountManager::setShared(m_previous);
        SharesOnSimulatedMac::TearDown();
    }

    template <typename Intent>
    std::optional<IntentOutcome> run()
    {
        QList<IntentOutcome> outcomes;
        Intent().perform([&](const IntentOutcome &outcome) { outcomes.append(outcome); });
        // No answer within 30 seconds gives nullopt, which the callers report as a failed
        // expectation instead of hanging.
        if (!spinUntil([&] { return !outcomes.isEmpty(); }, 30000))
            return std::nullopt;
        // A second answer already queued is delivered here, before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(outcomes.size(), 1);
        return outcomes.first();
    }

    static QString dialog(const std::optional<IntentOutcome> &outcome)
    {
        // A failure and a missing answer both read "<no dialog>", while a result without a dialog
        // reads as an empty string.
        const IntentResult *result = outcome ? std::get_if<IntentResult>(&*outcome) : nullptr;
        return result ? result->dialog.value_or(QString()) : QStringLiteral("<no dialog>");
    }

private:
    NetworkMountManager *m_previous = nullptr;
};

} // namespace

TEST_F(BulkShareIntentsTest, UnmountAllLeavesSharesConnectedByHandMounted)
{
    saved("Media", "Media", "alice"); // saved, not mounted
    const QString folder = home.path() + "/Elsewhere/Public";
    ASSERT_TRUE(QDir().mkpath(folder));
    QStringList mountPoints;
    // Mounting through NetFS directly bypasses the manager, which is what makes this share one
    // connected by hand.
    ASSERT_EQ(services->netFS().mountURLSync(QUrl("smb://nas.local/Public"), folder, std::nullopt, std::nullopt,
                                             {{"Guest", true}}, {{"MountAtMountDir", true}}, &mountPoints),
              0);

    EXPECT_EQ(dialog(run<UnmountAllSharesIntent>()), QStringLiteral("Network shares unmounted."));
    EXPECT_EQ(manager->manuallyConnectedShares().size(), 1); // read by the action's own refresh
    for (const Command &command : commands())
        EXPECT_NE(command.executable, paths->umount());
}

TEST_F(BulkShareIntentsTest, MountAllNamesTheShareThatFailedWithItsReason)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    // The saved name and the share on the server differ, so the message must show "Gone" as the
    // title and "Missing" in the reason.
    saved("Gone", "Missing");
    const auto outcome = run<MountAllSharesIntent>();
    ASSERT_TRUE(outcome.has_value());
    const auto *failure = std::get_if<IntentFailure>(&*outcome);
    ASSERT_NE(failure, nullptr);
    // The mounter's reason runs over several lines of its own.
    EXPECT_TRUE(failure->message.startsWith(QStringLiteral("Could not mount: Gone\n\nCould not mount “Gone”: The share "
                                                           "“Missing” was not found")))
        << qPrintable(failure->message);
    // One failing share does not keep the others from being mounted.
    EXPECT_TRUE(manager->isMounted(media));
}
