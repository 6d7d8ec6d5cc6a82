/*
 * Answers a lookup from stored entries where it can and runs the fetch function for the remaining
 * disks, one queued job per disk. An entry is reused while its identity text, built from size,
 * content and partitions, is unchanged and its age is below the limit. The jobs of one lookup meet
 * in a shared Pending record; the job that brings its counter to zero merges the answers, updates
 * the entries and calls the completion. The entries and the Pending record have separate locks,
 * which are not held together.
 */
#include "Managers/WholeDiskInfoCache.h"

#include "Platform/Platform.h"
#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"

#include <charconv>
#include <memory>

namespace larkspire {
namespace {

/// Appends a listed size as its decimal digits, "?" when it is missing; no
/// text is made for it on the way (an identity is made per disk and refresh).
void appendSize(QString &out, const std::optional<qint64> &size)
{
    if (!size) {
        out += u'?';
        return;
    }
    // A qint64 takes at most 20 characters, sign included, so to_chars cannot run out of room and
    // its error code needs no check.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, *size);
    out += QLatin1StringView(digits, written.ptr);
}

} // namespace

WholeDiskInfoCache::WholeDiskInfoCache(double ttl, QoS qos, Clock now, Fetch fetch)
    : m_ttl(ttl), m_qos(qos), m_state(std::make_shared<State>())
{
    m_state->now = std::move(now);
    m_state->fetch = std::move(fetch);
}

QDateTime WholeDiskInfoCache::State::currentTime() const
{
    if (now)
        return now();
    return Platform::current().now();
}

QString WholeDiskInfoCache::listIdentity(const QVariantMap &entry)
{
    return listIdentityOfListed(DiskListParser::ListedEntry::from(entry));
}

QString WholeDiskInfoCache::listIdentityOfListed(const DiskListParser::ListedEntry &entry)
{
    // Every element of a "Partitions" list counts, a dictionary or not.
    QString identity;
    // An estimate that saves regrowing the text, 184 characters for three partitions; a longer
    // text still fits, since the string grows.
    identity.reserve(64 + 40 * (entry.partitions.present ? entry.partitions.items.size() : 0));
    appendSize(identity, entry.size);
    identity += u'|';
    if (entry.content)
        identity += *entry.content;
    identity += u'|';
    // An absent list and an empty one give the same text, which then ends at the second bar.
    if (entry.partitions.present) {
        bool first = true;
        for (const DiskListParser::ListedVolume &partition : entry.partitions.items) {
            // A disk of size 1000 with content X, one partition A of 200 and one with neither
            // content nor size gives "1000|X|A:200,:?".
            if (!first)
                identity += u',';
            first = false;
            if (partition.content)
                identity += *partition.content;
            identity += u':';
            appendSize(identity, partition.size);
        }
    }
    return identity;
}

void WholeDiskInfoCache::lookup(const QList<Disk> &disks, std::function<void(const Lookup &)> completion)
{
    Lookup result;
    QList<Disk> toFetch;
    State &state = *m_state;
    {
        std::lock_guard lock(state.lock);
        QSet<QString> listed;
        for (const Disk &disk : disks)
            listed.insert(disk.identifier);
        // Drops the entries of disks that are no longer listed, so a disk that comes back under
        // the same identifier is fetched anew. The iterator advances by hand because erase already
        // returns the next position. An empty disk list empties the cache.
        for (auto it = state.entries.begin(); it != state.entries.end();) {
            if (listed.contains(it.key()))
                ++it;
            else
                it = state.entries.erase(it);
        }
        const QDateTime t = state.currentTime();
        for (const Disk &disk : disks) {
            const auto it = state.entries.constFind(disk.identifier);
            // The age must be strictly below the limit: with a ttl of 60, an answer 59.999 seconds
            // old is reused and one of 60 seconds is fetched again. With a ttl of 0 an entry
            // stored at this very moment is not reused either.
            if (it != state.entries.cend() && it->identity == disk.identity &&
                double(it->fetchedAt.msecsTo(t)) / 1000.0 < m_ttl) {
                result.info.insert(disk.identifier, it->info);
                result.reused.insert(disk.identifier);
            } else {
                toFetch.append(disk);
            }
        }
    }
    // The lock is released by now, so the completion may use the cache again without a deadlock.
    // An empty disk list also ends here.
    if (toFetch.isEmpty()) {
        completion(result);
        return;
    }

    // What the jobs of one lookup share; it lives until the last job lets go of it.
    struct Pending {
        std::mutex lock;
        QHash<QString, QVariantMap> answers;
        qsizetype remaining = 0;
        Lookup result;
        QList<Disk> toFetch;
        std::function<void(const Lookup &)> completion;
    };
    auto pending = std::make_shared<Pending>();
    // Must be set before the first job is queued, as a job may finish while the loop below is
    // still queuing others.
    pending->remaining = toFetch.size();
    pending->result = std::move(result);
    // Copied, not moved, because the loop below still walks the local list.
    pending->toFetch = toFetch;
    pending->completion = std::move(completion);

    for (const Disk &disk : toFetch) {
        Dispatch::global(
            [shared = m_state, pending, identifier = disk.identifier] {
                State &state = *shared;
                // Runs without a lock so that slow fetches do not wait for each other; the fetch
                // function must therefore bear calls from several threads at once.
                const std::optional<QVariantMap> answer = state.fetch(identifier);
                bool last = false;
                {
                    std::lock_guard lock(pending->lock);
                    if (answer)
                        pending->answers.insert(identifier, *answer);
                    // Counts failed fetches too, otherwise the completion would never come. With
                    // three disks the jobs see 2, 1 and 0, and the one that sees 0 goes on. The
                    // others have finished writing by then, so the rest of Pending is read without
                    // its lock.
                    last = --pending->remaining == 0;
                }
                if (!last)
                    return;
                Lookup &out = pending->result;
                {
                    std::lock_guard lock(state.lock);
                    // One time for all answers of this lookup, taken after the slowest fetch
                    // returned.
                    const QDateTime t = state.currentTime();
                    for (const Disk &fetched : std::as_const(pending->toFetch)) {
                        out.fetched.insert(fetched.identifier);
                        const auto fresh = pending->answers.constFind(fetched.identifier);
                        if (fresh != pending->answers.cend()) {
                            state.entries.insert(fetched.identifier, Entry{*fresh, fetched.identity, t});
                            out.info.insert(fetched.identifier, *fresh);
                            continue;
                        }
                        const auto cached = state.entries.constFind(fetched.identifier);
                        // The age does not matter for this fallback, only the identity. The entry
                        // keeps its old fetchedAt, so a stale answer stays stale and is not taken
                        // for a fresh one.
                        if (cached != state.entries.cend() && cached->identity == fetched.identity) {
                            Log::drive().error("diskutil info failed for %{public}s; using cached disk information.",
                                               {fetched.identifier});
                            out.info.insert(fetched.identifier, cached->info);
                        } else {
                            Log::drive().error("diskutil info failed for %{public}s and nothing is cached.",
                                               {fetched.identifier});
                            // An entry left here belongs to another layout; removing it keeps it
                            // from being used should that layout return.
                            state.entries.remove(fetched.identifier);
                            out.unclassified.insert(fetched.identifier);
                        }
                    }
                }
                // Called after the entries' lock is released. The reference points into Pending,
                // so a receiver that needs the result later must copy it.
                pending->completion(out);
            },
            m_qos);
    }
}

} // namespace larkspire
