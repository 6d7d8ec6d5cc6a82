/*
 * Checks a per-disk information cache using fetch functions supplied by the tests and, where age
 * matters, a clock they move by hand. The cache tests send disk lists through a blocking helper,
 * and between calls they move the clock, alter a layout or make a disk fail. The outcome is read
 * from the sets in the result, from the number of fetches run and from the log. Times add up
 * within one test, so the order of its steps matters.
 */
#include "Managers/WholeDiskInfoCache.h"

#include "Platform/Platform.h"
#include "Utilities/Log.h"

#include <QThread>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <condition_variable>
#include <mutex>

using namespace larkspire;
using Lookup = WholeDiskInfoCache::Lookup;

namespace {

/// A clock and a `diskutil info` stand-in that the test steers.
struct Harness {
    // Guards the fields below, because the cache may call the fetch function from several threads
    // at once. Tests set failing and generation without it, but only between lookups, once the
    // previous result has been delivered.
    std::mutex mutex;
    QDateTime time = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    QSet<QString> failing;
    // Fetch attempts per disk identifier, failed ones included.
    QHash<QString, int> runs;
    // Stamped into each successful answer, so a test can tell an old cached answer from a newly
    // fetched one.
    int generation = 1;

    // Both functions capture this harness by pointer, so the cache must be destroyed first. The
    // tests keep it in a local variable, which ends before the fixture's members do.
    std::unique_ptr<WholeDiskInfoCache> make()
    {
        return std::make_unique<WholeDiskInfoCache>(
            30.0, QoS::UserInitiated,
            [this] {
                std::lock_guard lock(mutex);
                return time;
            },
            [this](const QString &id) -> std::optional<QVariantMap> {
                std::lock_guard lock(mutex);
                // Counted before the failure check, so that a failed attempt shows up in the total
                // too.
                ++runs[id];
                if (failing.contains(id))
                    return std::nullopt;
                return QVariantMap{{QStringLiteral("DeviceIdentifier"), id}, {QStringLiteral("Generation"), generation}};
            });
    }
    void advance(int seconds)
    {
        std::lock_guard lock(mutex);
        time = time.addSecs(seconds);
    }
    int total()
    {
        std::lock_guard lock(mutex);
        int sum = 0;
        for (int n : std::as_const(runs))
            sum += n;
        return sum;
    }
};

/// Runs one lookup and waits for its completion; tells whether it was called
/// before `lookup` returned, on the calling thread.
Lookup lookup(WholeDiskInfoCache &cache, const QList<WholeDiskInfoCache::Disk> &disks, bool *synchronous = nullptr)
{
    std::mutex mutex;
    std::condition_variable cv;
    std::optional<Lookup> result;
    QThread *completionThread = nullptr;
    // The completion may run on this thread or on another one, so it records its thread and stores
    // the result under the lock.
    cache.lookup(disks, [&](const Lookup &l) {
        std::lock_guard lock(mutex);
        completionThread = QThread::currentThread();
        result = l;
        cv.notify_all();
    });
    std::unique_lock lock(mutex);
    // Having a result here does not yet prove a synchronous answer, since a fast worker could have
    // finished already. That is why the completion's thread is compared as well.
    const bool doneOnReturn = result.has_value();
    // The predicate is tested before sleeping, so a completion that has already run is not missed.
    cv.wait_for(lock, std::chrono::seconds(10), [&] { return result.has_value(); });
    if (synchronous)
        *synchronous = doneOnReturn && completionThread == QThread::currentThread();
    // After a timeout the caller gets an empty result, and its expectations about the content fail
    // instead of the test hanging.
    return result.value_or(Lookup{});
}

// The second text has the form that listIdentity builds: size, content, then each partition as
// content:size.
const WholeDiskInfoCache::Disk disk4{QStringLiteral("disk4"), QStringLiteral("1000|GUID_partition_scheme|EFI:200,Apple_APFS:800")};
const WholeDiskInfoCache::Disk disk5{QStringLiteral("disk5"), QStringLiteral("500|FDisk_partition_scheme|DOS_FAT_32:500")};

class WholeDiskInfoCacheTest : public ::testing::Test {
protected:
    PlatformScope scope;
    Harness harness;
};

TEST_F(WholeDiskInfoCacheTest, ListIdentityDescribesTheLayout)
{
    const QVariantMap entry{
        {QStringLiteral("Size"), qint64(1000)},
        {QStringLiteral("Content"), QStringLiteral("GUID_partition_scheme")},
        {QStringLiteral("Partitions"),
         QVariantList{QVariantMap{{QStringLiteral("Content"), QStringLiteral("EFI")}, {QStringLiteral("Size"), qint64(200)}},
                      QVariantMap{{QStringLiteral("Content"), QStringLiteral("Apple_APFS")}, {QStringLiteral("Size"), qint64(800)}}}}};
    EXPECT_EQ(WholeDiskInfoCache::listIdentity(entry), QStringLiteral("1000|GUID_partition_scheme|EFI:200,Apple_APFS:800"));
    // A missing size becomes a question mark, and without partitions the part after the last bar
    // stays empty.
    EXPECT_EQ(WholeDiskInfoCache::listIdentity({{QStringLiteral("Content"), QStringLiteral("Apple_HFS")}}),
              QStringLiteral("?|Apple_HFS|"));
    // A size given as text does not count as a number, so "12" also becomes a question mark. The
    // empty partition yields an empty content, the colon and an unknown size.
    EXPECT_EQ(WholeDiskInfoCache::listIdentity({{QStringLiteral("Size"), QStringLiteral("12")},
                                                {QStringLiteral("Partitions"), QVariantList{QVariantMap{}}}}),
              QStringLiteral("?||:?"));
}

TEST_F(WholeDiskInfoCacheTest, AnswersAreReusedUnderThirtySecondsForTheSameLayout)
{
    auto cache = harness.make();
    bool synchronous = true;
    const Lookup first = lookup(*cache, {disk4, disk5}, &synchronous);
    EXPECT_FALSE(synchronous);
    EXPECT_EQ(first.fetched, (QSet<QString>{QStringLiteral("disk4"), QStringLiteral("disk5")}));
    EXPECT_TRUE(first.reused.isEmpty());
    EXPECT_EQ(first.info.size(), 2);

    harness.advance(10);
    const Lookup second = lookup(*cache, {disk4, disk5}, &synchronous);
    EXPECT_TRUE(synchronous) << "nothing to fetch: answered before returning";
    EXPECT_TRUE(second.fetched.isEmpty());
    EXPECT_EQ(second.reused, (QSet<QString>{QStringLiteral("disk4"), QStringLiteral("disk5")}));
    EXPECT_EQ(harness.total(), 2);

    harness.advance(20); // exactly 30 s after the fetch
    // The reuse at 10 s did not renew the entry: its age is 10 + 20 = 30 s. Counted from the
    // second lookup it would be 20 s, and both disks would be reused.
    const Lookup third = lookup(*cache, {disk4, disk5});
    EXPECT_EQ(third.fetched.size(), 2) << "the answer may be reused only while younger than 30 s";
    EXPECT_EQ(harness.total(), 4);
}

TEST_F(WholeDiskInfoCacheTest, ChangedLayoutIsFetchedAgainAtOnce)
{
    auto cache = harness.make();
    lookup(*cache, {disk4, disk5});
    harness.advance(5);
    // Same identifier, one partition more. The entry is only 5 s old, so the changed identity
    // alone forces the fetch, and disk5 is still reused.
    const WholeDiskInfoCache::Disk grown{disk4.identifier, disk4.identity + QStringLiteral(",Apple_HFS:100")};
    const Lookup l = lookup(*cache, {grown, disk5});
    EXPECT_EQ(l.fetched, QSet<QString>{QStringLiteral("disk4")});
    EXPECT_EQ(l.reused, QSet<QString>{QStringLiteral("disk5")});
}

TEST_F(WholeDiskInfoCacheTest, FailedFetchFallsBackToTheSameLayoutAndTriesAgainNextTime)
{
    auto cache = harness.make();
    lookup(*cache, {disk4});
    // Past the 30 s limit, so the cache has to try a fetch, which is then made to fail.
    harness.advance(40);
    harness.failing.insert(QStringLiteral("disk4"));
    harness.generation = 2;
    Log::clearEntries();
    const Lookup stale = lookup(*cache, {disk4});
    // A disk counts as fetched once a fetch was tried, even though the answer comes from the old
    // entry.
    EXPECT_EQ(stale.fetched, QSet<QString>{QStringLiteral("disk4")});
    EXPECT_TRUE(stale.reused.isEmpty());
    EXPECT_TRUE(stale.unclassified.isEmpty());
    // Generation 1 proves that this is the answer from before the failure.
    EXPECT_EQ(stale.info.value(QStringLiteral("disk4")).value(QStringLiteral("Generation")), 1);
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.level == LogLevel::Error &&
                  entry.message == QStringLiteral("diskutil info failed for disk4; using cached disk information.");
    EXPECT_TRUE(logged);

    harness.failing.clear();
    // The clock has not moved since the fallback, so a renewed fetch time would have led to reuse
    // here.
    const Lookup next = lookup(*cache, {disk4});
    EXPECT_EQ(next.fetched, QSet<QString>{QStringLiteral("disk4")}) << "the fallback kept its old fetch time";
    EXPECT_EQ(next.info.value(QStringLiteral("disk4")).value(QStringLiteral("Generation")), 2);
}

TEST_F(WholeDiskInfoCacheTest, FailedFetchWithoutSameLayoutLeavesTheDiskUnclassified)
{
    auto cache = harness.make();
    lookup(*cache, {disk4});
    harness.failing.insert(QStringLiteral("disk4"));
    // The cached entry is fresh but describes another layout, so it must not stand in for this
    // one.
    const WholeDiskInfoCache::Disk changed{disk4.identifier, QStringLiteral("1000|GUID_partition_scheme|")};
    Log::clearEntries();
    const Lookup l = lookup(*cache, {changed, disk5});
    EXPECT_EQ(l.unclassified, QSet<QString>{QStringLiteral("disk4")});
    EXPECT_FALSE(l.info.contains(QStringLiteral("disk4")));
    EXPECT_TRUE(l.info.contains(QStringLiteral("disk5")));
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.message == QStringLiteral("diskutil info failed for disk4 and nothing is cached.");
    EXPECT_TRUE(logged);

    // The entry of the old layout is gone: going back to it does not find it.
    const Lookup back = lookup(*cache, {disk4});
    // No time has passed, so a surviving entry would have been reused. The fetch still fails,
    // which leaves the disk without any information.
    EXPECT_EQ(back.unclassified, QSet<QString>{QStringLiteral("disk4")});
}

TEST_F(WholeDiskInfoCacheTest, DisksThatLeaveTheListLoseTheirEntries)
{
    auto cache = harness.make();
    lookup(*cache, {disk4, disk5});
    bool synchronous = false;
    // An empty list needs no fetch and is answered at once, yet it still drops the entries of both
    // disks.
    const Lookup empty = lookup(*cache, {}, &synchronous);
    EXPECT_TRUE(synchronous);
    EXPECT_TRUE(empty.info.isEmpty());
    const Lookup again = lookup(*cache, {disk4});
    // The clock stood still, so only the lost entry explains this fetch.
    EXPECT_EQ(again.fetched, QSet<QString>{QStringLiteral("disk4")});
}

TEST_F(WholeDiskInfoCacheTest, FetchesRunConcurrently)
{
    // Declared before the cache because its fetch function refers to them; locals are destroyed in
    // reverse order, so they outlive it.
    std::mutex mutex;
    std::condition_variable cv;
    int started = 0;
    WholeDiskInfoCache cache(30.0, QoS::UserInitiated, {}, [&](const QString &id) -> std::optional<QVariantMap> {
        std::unique_lock lock(mutex);
        ++started;
        cv.notify_all();
        // Each fetch waits for the other: only parallel fetches finish.
        cv.wait_for(lock, std::chrono::seconds(5), [&] { return started >= 2; });
        return QVariantMap{{QStringLiteral("DeviceIdentifier"), id}};
    });
    const Lookup l = lookup(cache, {disk4, disk5});
    EXPECT_EQ(l.info.size(), 2);
    EXPECT_EQ(started, 2);
}

} // namespace
