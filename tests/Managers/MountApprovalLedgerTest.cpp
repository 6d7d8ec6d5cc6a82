/*
 * Checks the record of announced mounts and of disk appearances against a clock that moves only
 * when a test moves it. An announcement stores an expiry under a lower-cased key; a later question
 * looks for its BSD name, volume UUID or disk UUID among those keys and removes the entry it
 * finds. Appearance times are kept apart from the approvals and decide whether a mount still
 * counts as automatic.
 */
#include "Managers/MountApprovalLedger.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// A fixed moment in UTC, so expiries can be worked out by hand and do not depend on the machine's
// time zone.
const QDateTime kLedgerStart = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
const QString kLedgerVolume = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
const QString kLedgerDisk = QStringLiteral("11111111-2222-3333-4444-555555555555");

// A ledger whose clock the test moves.
struct Clocked {
    QDateTime time = kLedgerStart;
    MountApprovalLedger ledger;
    Clocked()
    {
        // The ledger reads the time through this object's address, so a Clocked must stay where it
        // was built; a copy would still follow the original's clock.
        ledger.now = [this] { return time; };
    }
    void advanceMs(qint64 ms) { time = time.addMSecs(ms); }
    // What the session does on an announcement: 60 s ahead under the lower-cased key.
    QDateTime announce(const QString &key)
    {
        const QDateTime expiry = time.addSecs(60);
        // Inserting under a key that exists replaces its expiry, so a repeated announcement renews
        // the approval instead of adding a second one.
        ledger.approvals.insert(key.toLower(), expiry);
        return expiry;
    }
};

} // namespace

TEST(MountApprovalLedger, ApprovalsExpireAfterSixtySeconds)
{
    // Announced at 10:00:00, the approval expires at 10:01:00. At 59 s the expiry still lies
    // ahead; at exactly 60 s it equals the current time and is refused.
    const struct {
        const char *name;
        qint64 ageMs;
        bool honoured;
    } cases[] = {
        {"59 s old", 59'000, true},
        {"60 s old: the expiry is not later than now", 60'000, false},
        {"61 s old", 61'000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Clocked clock;
        clock.announce(QStringLiteral("disk4s1"));
        clock.advanceMs(c.ageMs);
        EXPECT_EQ(clock.ledger.consumeApproval(QStringLiteral("disk4s1"), kLedgerVolume, kLedgerDisk), c.honoured);
        // Honoured or expired, it is gone afterwards.
        EXPECT_TRUE(clock.ledger.approvals.isEmpty());
        EXPECT_FALSE(clock.ledger.consumeApproval(QStringLiteral("disk4s1"), kLedgerVolume, kLedgerDisk));
    }
}

// Both sides are lower-cased before they are compared, and a match on one of the three keys is
// enough. The disk UUID row matches although the BSD name and volume UUID asked for were not
// announced.
TEST(MountApprovalLedger, ConsumptionMatchesAnyKeyInAnyCase)
{
    const struct {
        const char *name;
        QString announced;
        std::optional<QString> bsd, volume, disk;
        bool found;
    } cases[] = {
        {"by BSD name", QStringLiteral("disk4s1"), QStringLiteral("DISK4S1"), std::nullopt, std::nullopt, true},
        {"by volume UUID without BSD name", kLedgerVolume.toLower(), std::nullopt, kLedgerVolume, std::nullopt, true},
        {"upper-case announcement, lower-case question", kLedgerVolume, std::nullopt, kLedgerVolume.toLower(), std::nullopt, true},
        {"by disk UUID", kLedgerDisk, QStringLiteral("disk9s1"), kLedgerVolume, kLedgerDisk, true},
        {"another volume", QStringLiteral("disk5s1"), QStringLiteral("disk4s1"), kLedgerVolume, kLedgerDisk, false},
        {"no keys at all", QStringLiteral("disk4s1"), std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Clocked clock;
        clock.announce(c.announced);
        EXPECT_EQ(clock.ledger.consumeApproval(c.bsd, c.volume, c.disk), c.found);
        // A match empties the ledger, while a question that finds nothing must leave the approval
        // for the mount it was meant for.
        EXPECT_EQ(clock.ledger.approvals.isEmpty(), c.found);
    }
}

// Both keys of the question have an approval waiting. The BSD name is tried first and uses up its
// own entry; the one under the volume UUID remains.
TEST(MountApprovalLedger, OnlyTheFirstMatchingKeyIsConsumed)
{
    Clocked clock;
    clock.announce(QStringLiteral("disk4s1"));
    clock.announce(kLedgerVolume);
    EXPECT_TRUE(clock.ledger.consumeApproval(QStringLiteral("disk4s1"), kLedgerVolume, std::nullopt));
    EXPECT_EQ(clock.ledger.approvals.keys(), QList<QString>{kLedgerVolume.toLower()});
}

// The approval expired a minute before the question, yet it stays: with no key to look up, nothing
// is removed, so expired entries are not swept out by every question.
TEST(MountApprovalLedger, QuestionWithoutKeysLeavesExpiredApprovals)
{
    Clocked clock;
    clock.announce(QStringLiteral("disk4s1"));
    clock.advanceMs(120'000);
    EXPECT_FALSE(clock.ledger.consumeApproval(std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(clock.ledger.approvals.size(), 1);
}

// The expiry returned by an announcement identifies it. The first is 10:01:00 and the renewal
// 10:01:10, so withdrawing with the first finds another time stored and leaves the entry; only the
// second removes it.
TEST(MountApprovalLedger, WithdrawalLeavesARenewedApproval)
{
    Clocked clock;
    const QDateTime first = clock.announce(QStringLiteral("disk4s1"));
    clock.advanceMs(10'000);
    const QDateTime second = clock.announce(QStringLiteral("DISK4S1"));
    clock.ledger.withdrawApproval(QStringLiteral("disk4s1"), first);
    ASSERT_EQ(clock.ledger.approvals.value(QStringLiteral("disk4s1")), second);
    clock.ledger.withdrawApproval(QStringLiteral("Disk4s1"), second);
    EXPECT_TRUE(clock.ledger.approvals.isEmpty());
    // An absent key changes nothing.
    clock.ledger.withdrawApproval(QStringLiteral("disk4s1"), second);
    EXPECT_TRUE(clock.ledger.approvals.isEmpty());
}

// The window is open at its end: 14.9 s after the appearance still counts as automatic, exactly 15
// s does not.
TEST(MountApprovalLedger, MountsWithinFifteenSecondsOfAppearingAreAutomatic)
{
    const struct {
        const char *name;
        qint64 afterMs;
        bool automatic;
    } cases[] = {
        {"at once", 0, true},
        {"14.9 s", 14'900, true},
        {"15.0 s", 15'000, false},
        {"20 s", 20'000, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Clocked clock;
        clock.ledger.appearances.insert(QStringLiteral("disk4s1"), clock.time);
        clock.advanceMs(c.afterMs);
        EXPECT_EQ(clock.ledger.isAutomaticMount(QStringLiteral("DISK4s1")), c.automatic);
    }
}

// Asking about an unknown disk starts its window at that moment, so the question itself changes
// the ledger: the same disk is no longer automatic 15 s later. Without a name there is nothing to
// record.
TEST(MountApprovalLedger, AnUnseenDiskIsRecordedAndANamelessOneIsAutomatic)
{
    Clocked clock;
    EXPECT_TRUE(clock.ledger.isAutomaticMount(std::nullopt));
    EXPECT_TRUE(clock.ledger.appearances.isEmpty());

    EXPECT_TRUE(clock.ledger.isAutomaticMount(QStringLiteral("Disk7s1")));
    EXPECT_EQ(clock.ledger.appearances.value(QStringLiteral("disk7s1")), kLedgerStart);
    clock.advanceMs(15'000);
    EXPECT_FALSE(clock.ledger.isAutomaticMount(QStringLiteral("disk7s1")));
}
