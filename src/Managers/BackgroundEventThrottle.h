#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace larkspire {

/// Counts consecutive failures per key and lets one notice through per run of
/// failures, so a target that keeps failing is announced once, not at every try.
struct BackgroundEventThrottle {
    int failuresBeforeNotice = 2;
    /// Failures since the key's last success or reset.
    QHash<QString, int> failureCounts;
    /// Keys whose failure was announced and whose success has not been seen yet.
    QSet<QString> announcedFailures;

    /// Counts one failure; true when this failure is the one to announce.
    bool recordFailure(const QString &key);
    /// A success: drops the count; true when the key's failure had been announced.
    bool recordSuccess(const QString &key);
    /// Drops one key's count and announced mark.
    void forget(const QString &key);
    /// Empties both collections; `failuresBeforeNotice` stays.
    void reset();

    friend bool operator==(const BackgroundEventThrottle &, const BackgroundEventThrottle &) = default;
};

} // namespace larkspire
