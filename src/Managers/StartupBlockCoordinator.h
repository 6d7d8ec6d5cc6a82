#pragma once

#include "Managers/FstabRules.h"
#include "Managers/StartupBlockFstabAccess.h"
#include "Managers/StartupBlockHost.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace larkspire {

class MainScheduler;
class UserDefaults;

/// The one serial chain of /etc/fstab jobs and the reconcile of the managed
/// startup-block entries. Owned by the settings store, which is its host.
class StartupBlockCoordinator : public QObject {
public:
    /// One asynchronous job; it calls `done` exactly once when it has finished,
    /// and the next job starts only then.
    using Job = std::function<void(std::function<void()> done)>;

    /// `host` is held weakly through `hostObject`; `scheduleDelay` in seconds.
    StartupBlockCoordinator(UserDefaults &defaults, std::shared_ptr<StartupBlockFstabAccess> access,
                            StartupBlockHost *host, QObject *hostObject, double scheduleDelay);
    ~StartupBlockCoordinator() override;

    /// Queues a job behind every job queued before it and returns at once. Any thread.
    void enqueueFstabJob(Job job);

    /// The job that brings the managed startup-block entries in line with the
    /// host's state when it starts. `completion` runs on the main thread with
    /// the outcome (not at all when a background job is skipped).
    Job reconcile(bool userInitiated, bool silentOnCancel, bool fromToggle, std::function<void(bool)> completion);

    /// Main thread: while startup blocking is on and none is pending, queues one
    /// background reconcile after the schedule delay.
    void scheduleReconcile();

    bool isReconcilePending() const { return m_reconcilePending; }

    /// Arms the delay of `scheduleReconcile` (the main run loop's timers unless
    /// a test steps time itself). Main thread.
    void setScheduler(MainScheduler &scheduler) { m_scheduler = &scheduler; }

    /// Setting that keeps background reconciles quiet after the user declined one.
    static QString backgroundDeclinedKey();

private:
    struct Chain;
    struct JobContext;

    /// One pass of reading, planning and installing; another, with the file read
    /// again, when it changed underneath and attempts are left.
    static FstabResult<FstabRules::StartupRuleChange> applyRules(const JobContext &context,
                                                                 const StartupBlockState &state, int attemptsLeft);
    /// Has the host record the pairs an install will write, and waits for it;
    /// false when the host is gone.
    static bool recordPairsAhead(const JobContext &context, const QStringList &added, const QString &current);
    /// Hands the host the recorded pairs an install removed and the new text.
    static void recordPairs(const JobContext &context, const QStringList &removed, const QString &text);
    /// Tells the host which volumes the text's managed startup-block rules name.
    static void publishRules(const JobContext &context, const QString &text);
    /// Logs a failed user update and hands the host its alert.
    static void handleError(const JobContext &context, const FstabError &error);

    UserDefaults &m_defaults;
    std::shared_ptr<StartupBlockFstabAccess> m_access;
    StartupBlockHost *m_host;
    QPointer<QObject> m_hostObject;
    double m_scheduleDelay;
    bool m_reconcilePending = false;
    MainScheduler *m_scheduler;
    std::shared_ptr<Chain> m_chain;
};

} // namespace larkspire
