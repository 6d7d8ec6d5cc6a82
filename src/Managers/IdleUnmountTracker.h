#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace larkspire {

/// Decides which idle-chosen volumes have gone their chosen time without any
/// read or write on their disk. Fed at every idle check with the candidates
/// and the disks' cumulative operation counters; a value type, main thread.
///
/// Activity is judged per whole disk: a change on any volume of a disk keeps
/// every idle-chosen volume of that disk mounted.
class IdleUnmountTracker {
public:
    /// One volume that may be unmounted for idleness.
    struct Candidate {
        QString volumeID;
        /// The BSD name of the whole disk holding it ("disk4").
        QString diskID;
        /// Seconds without activity before it is due.
        double limit = 0;

        friend bool operator==(const Candidate &, const Candidate &) = default;
    };

    /// Cumulative read and write operation counts of one whole disk.
    struct Activity {
        quint64 reads = 0;
        quint64 writes = 0;

        friend bool operator==(const Activity &, const Activity &) = default;
    };

    /// Records one check at `now` and returns the ids of the candidates that
    /// are due, in candidate order. A candidate is due when its disk's
    /// counters are readable, unchanged since the last check, and have stayed
    /// so for `limit` seconds since tracking (re)started, less `tolerance`
    /// (how early the check's timer may fire); a due volume's wait starts
    /// again, so it is reported once per limit. A check more than `maxGap`
    /// seconds after the previous one (the machine slept) restarts every wait.
    /// Volumes that are no longer candidates are forgotten.
    QStringList evaluate(const QList<Candidate> &candidates, const QHash<QString, Activity> &activity,
                         const QDateTime &now, double maxGap, double tolerance = 0);

    /// Volumes being tracked.
    int trackedCount() const { return int(m_states.size()); }
    bool isTracking(const QString &volumeID) const { return m_states.contains(volumeID); }
    const std::optional<QDateTime> &lastCheck() const { return m_lastCheck; }

private:
    struct State {
        QString diskID;
        /// Absent when the counters could not be read.
        std::optional<Activity> activity;
        /// Last time the disk was seen active, or when tracking (re)started.
        QDateTime lastActive;
    };

    QHash<QString, State> m_states;
    std::optional<QDateTime> m_lastCheck;
};

} // namespace larkspire
