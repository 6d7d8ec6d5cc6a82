#pragma once

#include "Platform/Platform.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>
#include <optional>

namespace larkspire {

/// Per-key retry records with exponential back-off: how many attempts a target
/// has had since it last succeeded and when the next one may start. A plain
/// value; its owner guards it with a lock.
template <typename Key>
struct RetryBook {
    struct Entry {
        /// Attempts made so far (1 after the first).
        int attempt = 0;
        /// The earliest moment of the next attempt; absent: due at once.
        std::optional<QDateTime> nextFireDate;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    QHash<Key, Entry> entries;
    /// The clock; empty: the installed platform's (else the system) clock.
    std::function<QDateTime()> now;

    QDateTime currentDate() const
    {
        if (now)
            return now();
        if (Platform::isInstalled() && Platform::current().now)
            return Platform::current().now();
        return QDateTime::currentDateTimeUtc();
    }

    /// Makes every target due at once; attempt counts stay.
    void clearDelays()
    {
        for (auto it = entries.begin(); it != entries.end(); ++it)
            it->nextFireDate.reset();
    }

    /// Removes the entries of keys not in `keeping`; returns the removed keys.
    QSet<Key> prune(const QSet<Key> &keeping)
    {
        QSet<Key> removed;
        for (auto it = entries.begin(); it != entries.end();) {
            if (keeping.contains(it.key())) {
                ++it;
            } else {
                removed.insert(it.key());
                it = entries.erase(it);
            }
        }
        return removed;
    }

    /// Counts one more attempt of `key` and puts its next one off by
    /// `delayFor(attempt)` seconds, `attempt` being the new count.
    template <typename DelayFor>
    void recordAttempt(const Key &key, DelayFor delayFor)
    {
        Entry entry = entries.value(key);
        entry.attempt += 1;
        entry.nextFireDate = currentDate().addMSecs(qint64(std::llround(delayFor(entry.attempt) * 1000)));
        entries.insert(key, entry);
    }

    /// Whether the next attempt of `key` may start now. `leewayMs`: how early a
    /// due time still counts, for a caller paced by a timer that fires that
    /// much off (a due time a few milliseconds after a tick is due at that tick).
    bool isDue(const Key &key, qint64 leewayMs = 0) const
    {
        const auto it = entries.constFind(key);
        if (it == entries.constEnd() || !it->nextFireDate)
            return true;
        return currentDate().addMSecs(leewayMs) >= *it->nextFireDate;
    }

    std::optional<QDateTime> nextFireDate(const Key &key) const
    {
        const auto it = entries.constFind(key);
        if (it == entries.constEnd())
            return std::nullopt;
        return it->nextFireDate;
    }
};

} // namespace larkspire
