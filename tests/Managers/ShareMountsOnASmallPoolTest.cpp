// Share mounts on a pool of four slots, as a two-core machine has it: each
// attempt waits on a NetFS call or a mount_nfs run that holds no slot, so many
// shares mount at once and hung servers never stop other work.

#include "Managers/NetworkMountManager.h"

#include "Utilities/Dispatch.h"
#include "support/SharesOnSimulatedMac.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <atomic>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// The share counts in the tests are derived from this limit, so that they stay above the number of
// slots.
constexpr int kShareSlots = 4;

// Runs each test with the global pool cut to kShareSlots. The helpers offer and save shares on the
// simulated servers, and mountAll waits for the result of a bulk mount.
class ShareMountsOnASmallPool : public SharesOnSimulatedMac {
protected:
    void SetUp() override
    {
        // The limit changes only while the pool is idle, so no work from an earlier test runs
        // across the change, and it is in place before the base class sets up.
        ASSERT_TRUE(Dispatch::waitForGlobalIdle());
        Dispatch::setGlobalLimitForTests(kShareSlots);
        SharesOnSimulatedMac::SetUp();
    }
    void TearDown() override
    {
        // A test that stopped early may leave hung calls behind, so they are released before the
        // base tear-down and the wait for an idle pool.
        fault({QStringLiteral("--release")});
        SharesOnSimulatedMac::TearDown();
        Dispatch::waitForGlobalIdle();
        Dispatch::setGlobalLimitForTests(0);
    }

    /// Guest shares "<prefix>1"… on nas.local, offered by its server and saved.
    QList<NetworkShare> offerAndSave(const QString &prefix, int from, int to)
    {
        // Qt's JSON values are copies, so each changed level has to be written back: the shares
        // into the server, the server into the list and the list into the state. Without any one
        // of these steps the new shares would be lost.
        const bool edited = mac.editState([&](QJsonObject &state) {
            QJsonArray servers = state.value(QStringLiteral("servers")).toArray();
            for (int s = 0; s < servers.size(); ++s) {
                QJsonObject server = servers[s].toObject();
                if (server.value(QStringLiteral("name")).toString() != QLatin1String("nas"))
                    continue;
                QJsonArray shares = server.value(QStringLiteral("shares")).toArray();
                // Both ends are included, so 1 to 4 offers four shares. They are appended, which
                // keeps the shares of an earlier call on offer.
                for (int i = from; i <= to; ++i)
                    shares.append(QJsonObject{{QStringLiteral("name"), prefix + QString::number(i)},
                                              {QStringLiteral("guest"), true},
                                              {QStringLiteral("size"), 1000000000},
                                              {QStringLiteral("used"), 1000}});
                server.insert(QStringLiteral("shares"), shares);
                servers[s] = server;
            }
            state.insert(QStringLiteral("servers"), servers);
        });
        EXPECT_TRUE(edited);
        QList<NetworkShare> result;
        for (int i = from; i <= to; ++i)
            result.append(saved(prefix + QString::number(i), prefix + QString::number(i)));
        return result;
    }

    /// NFS shares "<prefix>1"… of files.local's export, saved.
    QList<NetworkShare> savedNFS(const QString &prefix, int count)
    {
        // The shares have the same server and export and differ only in ID and name.
        QList<NetworkShare> result;
        for (int i = 1; i <= count; ++i) {
            NetworkShare share;
            share.id = QUuid::createUuid();
            share.name = prefix + QString::number(i);
            share.server = QStringLiteral("files.local");
            share.sharePath = QStringLiteral("export/media");
            share.shareProtocol = ShareProtocol::nfs;
            store->addNetworkShare(share);
            result.append(share);
        }
        return result;
    }

    // Turns the callback into a return value by spinning until the result is there, for at most 60
    // s. An empty list means that no share failed.
    QList<NetworkMountManager::ShareMountFailure> mountAll()
    {
        bool done = false;
        QList<NetworkMountManager::ShareMountFailure> failures;
        manager->mountAllShares(MountTrigger::mountAll, [&](const auto &result) {
            done = true;
            failures = result;
        });
        EXPECT_TRUE(spinUntil([&] { return done; }, 60000));
        return failures;
    }
};

TEST_F(ShareMountsOnASmallPool, MountAllOfManySharesWhoseServerAnswersSlowlyMountsEveryOne)
{
    ASSERT_EQ(Dispatch::globalLimit(), kShareSlots);
    // Every NetFS call answers after 0.2 s.
    fault({"netfs", "--target", "nas.local", "--delay", "200", "--times", "0"});

    // As many shares as slots, then six times as many.
    QList<NetworkShare> shares = offerAndSave(QStringLiteral("S"), 1, kShareSlots);
    EXPECT_EQ(mountAll(), QList<NetworkMountManager::ShareMountFailure>{});
    // Adds S5 to S24. The second mountAll then runs with S1 to S4 already mounted and must report
    // no failure for them either.
    shares += offerAndSave(QStringLiteral("S"), kShareSlots + 1, 6 * kShareSlots);
    EXPECT_EQ(mountAll(), QList<NetworkMountManager::ShareMountFailure>{});
    // An empty failure list alone does not prove a mount, so the state is refreshed and each share
    // is looked up.
    refreshNow();
    for (const NetworkShare &share : shares)
        EXPECT_TRUE(manager->isMounted(share)) << qPrintable(share.name);
}

TEST_F(ShareMountsOnASmallPool, ServersHungForMoreSharesThanSlotsStopNoOtherWork)
{
    // Six shares for four slots: if a hung call held its slot, the pool would be full and the job
    // below could not start.
    const QList<NetworkShare> hung = offerAndSave(QStringLiteral("H"), 1, kShareSlots + 2);
    for (const NetworkShare &share : hung)
        fault({"netfs", "--target", "smb://nas.local/" + share.sharePath, "--hang"});

    struct Answer {
        bool done = false;
        bool success = false;
        std::optional<QString> message;
    };
    // The callbacks share ownership of the answers, so a late one still has a valid list after a
    // failed assertion has left the test.
    auto answers = std::make_shared<QList<Answer>>(hung.size());
    for (qsizetype i = 0; i < hung.size(); ++i) {
        manager->mounter().mount(hung[i], true, [answers, i](bool success, const std::optional<QString> &message) {
            (*answers)[i] = {true, success, message};
        });
    }
    // Only when every hung mount is inside its outside call do the next steps show that these
    // calls hold no slots.
    ASSERT_TRUE(spinUntil([&] { return Dispatch::outsideCallsRunning() >= hung.size(); }, 20000));

    // Unrelated background work runs at once, and another share mounts.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    Dispatch::global([ran] { *ran = true; });
    // The hung calls end only at the release further down, so a job that runs within this second
    // did not wait for them.
    EXPECT_TRUE(spinUntil([&] { return ran->load(); }, 1000));
    mountNow(saved(QStringLiteral("Public"), QStringLiteral("Public")));

    // Released, the hung mounts end, each with its own answer.
    fault({QStringLiteral("--release")});
    ASSERT_TRUE(spinUntil(
        [&] {
            for (const Answer &answer : *answers)
                if (!answer.done)
                    return false;
            return true;
        },
        30000));
    for (qsizetype i = 0; i < hung.size(); ++i) {
        const Answer &answer = answers->at(i);
        // A released mount may succeed or fail. A failure has to name its own share, which shows
        // that the answers were not mixed up.
        EXPECT_TRUE(answer.success || (answer.message && answer.message->contains(hung[i].name)))
            << qPrintable(hung[i].name) << " " << qPrintable(answer.message.value_or(QString()));
    }
}

TEST_F(ShareMountsOnASmallPool, HungNFSMountsForMoreSharesThanSlotsStopNoOtherWork)
{
    fault({"mount_nfs", "--hang", "--times", "0"});
    const QList<NetworkShare> hung = savedNFS(QStringLiteral("N"), kShareSlots + 2);
    // Counts the callbacks whatever their result, because this test asks only that every mount
    // ends after the release.
    auto answered = std::make_shared<std::atomic<int>>(0);
    for (const NetworkShare &share : hung)
        manager->mounter().mount(share, true, [answered](bool, const std::optional<QString> &) { ++*answered; });
    // Each attempt makes its folder right before it runs mount_nfs.
    ASSERT_TRUE(spinUntil(
        [&] {
            for (const NetworkShare &share : hung)
                if (!QFileInfo::exists(manager->configuredMountPoint(share)))
                    return false;
            return true;
        },
        20000));

    // All six attempts have got as far as their folder by now, two more than there are slots, and
    // a new job must still run at once.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    Dispatch::global([ran] { *ran = true; });
    EXPECT_TRUE(spinUntil([&] { return ran->load(); }, 1000));

    fault({QStringLiteral("--release")});
    EXPECT_TRUE(spinUntil([&] { return answered->load() == hung.size(); }, 30000));
}

} // namespace
