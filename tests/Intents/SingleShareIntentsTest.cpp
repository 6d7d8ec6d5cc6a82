// The single-share actions and the share list of Shortcuts against the
// simulated Mac's shares.

#include "Intents/SingleShareIntents.h"

#include "Platform/UserDefaults.h"
#include "support/SharesOnSimulatedMac.h"

#include <QDir>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// The intents are built from an entity alone and given no manager or store, so this fixture
// installs its own pair as the shared instances for the length of a test. Commands, opened folders
// and saved shares can then be checked on the same objects the tests prepare.
class SingleShareIntentsTest : public SharesOnSimulatedMac {
protected:
    void SetUp() override
    {
        SharesOnSimulatedMac::SetUp();
        // setShared hands back the instance it replaces. Both old pointers are kept so that
        // TearDown can put them back and later tests do not inherit this fixture's objects.
        m_previous = NetworkMountManager::setShared(manager.get());
        m_previousStore = PersistenceManager::setShared(store.get());
    }
    void TearDown() override
    {
        // The shared pointers are restored before the base tears down, so they do not point at
        // this fixture's manager and store while the simulated Mac goes away.
        PersistenceManager::setShared(m_previousStore);
        NetworkMountManager::setShared(m_previous);
        SharesOnSimulatedMac::TearDown();
    }

    // Starts an intent and spins the event loop until the first answer arrives, for at most 60000
    // ms. Without an answer the result is nullopt, which the template below turns into "<no
    // answer>".
    std::optional<IntentOutcome> run(const std::function<void(IntentCompletion)> &start)
    {
        QList<IntentOutcome> outcomes;
        start([&](const IntentOutcome &outcome) { outcomes.append(outcome); });
        if (!spinUntil([&] { return !outcomes.isEmpty(); }, 60000))
            return std::nullopt;
        // One more pass of the event loop lets a second completion that is already queued arrive,
        // so the count below also catches an intent that answers twice.
        QCoreApplication::processEvents();
        EXPECT_EQ(outcomes.size(), 1);
        return outcomes.first();
    }
    template <typename Intent>
    QString run(const NetworkShare &share)
    {
        const auto outcome = run([&](IntentCompletion completion) {
            // The intent is a temporary that is gone when perform returns, while the answer may
            // come later from the event loop. An intent must therefore not need its own object to
            // finish.
            Intent{NetworkShareEntity(share, std::nullopt)}.perform(std::move(completion));
        });
        if (!outcome)
            return QStringLiteral("<no answer>");
        if (const auto *failure = std::get_if<IntentFailure>(&*outcome))
            return QStringLiteral("failure: ") + failure->message;
        const IntentResult &result = std::get<IntentResult>(*outcome);
        return result.value.toString() + QStringLiteral(" | ") + result.dialog.value_or(QStringLiteral("<none>"));
    }

private:
    NetworkMountManager *m_previous = nullptr;
    PersistenceManager *m_previousStore = nullptr;
};

} // namespace

TEST_F(SingleShareIntentsTest, ARemovedShareIsReportedAndNothingIsMounted)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    // The entity made from this share outlives the saved entry, as when a shortcut was set up
    // before the share was deleted.
    store->removeNetworkShare(media);
    const int before = int(commands().size());
    EXPECT_EQ(run<MountShareIntent>(media), QStringLiteral("failure: That network share is no longer saved in Larkspire."));
    EXPECT_EQ(run<UnmountShareIntent>(media),
              QStringLiteral("failure: That network share is no longer saved in Larkspire."));
    EXPECT_EQ(int(commands().size()), before);
    EXPECT_FALSE(manager->isMounted(media));
}

TEST_F(SingleShareIntentsTest, MountNetworkShareUsesTheSavedShareAsItIsNow)
{
    const NetworkShare picked = saved("Media", "Media", "alice");
    // The copy keeps the id and changes the name only. The intent is still given the old “Media”
    // copy, so “Films” in the answer proves that it looked the share up in the store.
    NetworkShare renamed = picked;
    renamed.name = QStringLiteral("Films");
    store->updateNetworkShare(renamed);

    const QString answer = run<MountShareIntent>(picked);
    ASSERT_TRUE(manager->isMounted(renamed));
    EXPECT_EQ(answer, manager->getMountPoint(renamed) + QStringLiteral(" | “Films” mounted."));
    EXPECT_TRUE(openedURLs().isEmpty());

    // Already mounted: success with the mount point, and the folder opens when the user wants that.
    scope->defaults().setValue(QStringLiteral("openFinderAfterMount"), true);
    EXPECT_EQ(run<MountShareIntent>(picked), answer);
    ASSERT_EQ(openedURLs().size(), 1);
    // cleanPath drops a trailing slash, which a folder's URL may carry and the mount point may
    // not.
    EXPECT_EQ(QDir::cleanPath(openedURLs().first().toLocalFile()), manager->getMountPoint(renamed));
}

TEST_F(SingleShareIntentsTest, UnmountNetworkShareNamesABusyShareTwice)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    EXPECT_EQ(run<UnmountShareIntent>(media), QStringLiteral(" | “Media” unmounted.")); // not mounted at all
    mountNow(media);
    makeBusy(manager->getMountPoint(media));
    // The name appears twice because the outer sentence names the share and the reason after the
    // colon is a full sentence that names it again.
    EXPECT_EQ(run<UnmountShareIntent>(media),
              QStringLiteral("failure: Could not unmount “Media”: “Media” is busy: a file on it is still in use."));
    EXPECT_TRUE(manager->isMounted(media));
}

TEST_F(SingleShareIntentsTest, GetNetworkSharesListsEverySavedShareInOrder)
{
    const NetworkShare media = saved("Media", "Media", "alice");
    const NetworkShare pub = saved("Public", "Public");
    mountNow(pub);
    const auto outcome = run([](IntentCompletion completion) { GetNetworkSharesIntent().perform(std::move(completion)); });
    ASSERT_TRUE(outcome.has_value());
    const auto *result = std::get_if<IntentResult>(&*outcome);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->dialog.has_value());
    const QVariantList entities = result->value.toList();
    ASSERT_EQ(entities.size(), 2);
    EXPECT_EQ(entities[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Media"));
    // A share that is not mounted has no mountPoint key at all, rather than one with an empty
    // text.
    EXPECT_FALSE(entities[0].toMap().contains(QStringLiteral("mountPoint")));
    EXPECT_EQ(entities[1].toMap().value(QStringLiteral("id")).toString(), pub.id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(entities[1].toMap().value(QStringLiteral("mountPoint")).toString(), manager->getMountPoint(pub));
    EXPECT_TRUE(entities[1].toMap().value(QStringLiteral("isMounted")).toBool());
}
