#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>
#include <optional>

namespace larkspire {

/// The retry schedule of the login mounts: 15, 30, 60, 120 and 120 seconds
/// after the launch attempt and the first four retries; after the fifth retry
/// the share is given up until the next launch.
namespace LoginMountRules {

inline const QList<double> retryDelays{15, 30, 60, 120};
constexpr int maxRetries = 5;
/// The delay after the retry before the last.
constexpr double lastRetryDelay = 120;

/// Seconds to wait after a failed attempt of a share that has had `retries`
/// retries; absent when it gets no more.
std::optional<double> delayAfter(int retries);
/// The shortest delay among the pending shares with no mount in flight and
/// retries left; absent when none remains.
std::optional<double> nextTimerDelay(const QSet<QUuid> &pendingIDs, const QSet<QUuid> &mountingIDs,
                                     const QHash<QUuid, int> &retries);

} // namespace LoginMountRules
} // namespace larkspire
