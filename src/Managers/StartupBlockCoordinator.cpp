/*
 * Brings the startup block rules in /etc/fstab into line with the user's settings, one job at a
 * time and off the main thread. `reconcile` builds a job and `enqueueFstabJob` puts it on the
 * chain; the job fetches the current state from the host, and `applyRules` works out and installs
 * the difference. Host calls are passed to the main queue and made only while the host object
 * exists. New pairs are recorded before the file is written and removed ones after it, an order
 * that must be kept. `scheduleReconcile` adds delayed background runs.
 */
#include "Managers/StartupBlockCoordinator.h"

#include "Managers/FstabRules.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MainScheduler.h"
#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <deque>
#include <mutex>

namespace larkspire {

// The queue is held by shared pointer, apart from the coordinator, so a job still running when the
// coordinator goes away can finish and call back into it.
struct StartupBlockCoordinator::Chain {
    std::mutex mutex;
    std::deque<Job> pending;
    bool running = false;
    /// Set when the coordinator goes away: jobs not started yet are dropped.
    bool cancelled = false;

    static void startNext(const std::shared_ptr<Chain> &chain)
    {
        Job job;
        {
            std::lock_guard lock(chain->mutex);
            // `running` is cleared under the same lock as the check for an empty queue. A job
            // added at that moment is therefore either seen here or finds `running` false and
            // starts the chain itself.
            if (chain->pending.empty() || chain->cancelled) {
                chain->running = false;
                return;
            }
            job = std::move(chain->pending.front());
            chain->pending.pop_front();
        }
        // Jobs may block (administrator prompt, commands): never on the main thread.
        Dispatch::global([chain, job = std::move(job)] {
            // A job that reports its end twice must not start two successors, which would then
            // edit the file side by side; the exchange lets just the first call through. A job
            // that never reports its end holds up all those behind it.
            auto finished = std::make_shared<std::atomic<bool>>(false);
            job([chain, finished] {
                if (!finished->exchange(true))
                    startNext(chain);
            });
        });
    }
};

StartupBlockCoordinator::StartupBlockCoordinator(UserDefaults &defaults,
                                                 std::shared_ptr<StartupBlockFstabAccess> access,
                                                 StartupBlockHost *host, QObject *hostObject, double scheduleDelay)
    : m_defaults(defaults), m_access(std::move(access)), m_host(host), m_hostObject(hostObject),
      m_scheduleDelay(scheduleDelay), m_scheduler(&MainScheduler::system()), m_chain(std::make_shared<Chain>())
{
}

StartupBlockCoordinator::~StartupBlockCoordinator()
{
    // Does not wait for a running job; when that one ends, `startNext` sees `cancelled` and stops.
    std::lock_guard lock(m_chain->mutex);
    m_chain->cancelled = true;
    m_chain->pending.clear();
}

QString StartupBlockCoordinator::backgroundDeclinedKey()
{
    // Kept in the settings, so background updates stay off after a restart too, until a user
    // action clears the flag.
    return QStringLiteral("startupBlockBackgroundDeclined");
}

void StartupBlockCoordinator::enqueueFstabJob(Job job)
{
    // The decision is made under the lock but carried out after it, because `startNext` takes the
    // same mutex, which is not recursive.
    bool start = false;
    {
        std::lock_guard lock(m_chain->mutex);
        m_chain->pending.push_back(std::move(job));
        if (!m_chain->running) {
            m_chain->running = true;
            start = true;
        }
    }
    if (start)
        Chain::startNext(m_chain);
}

// What a job needs, copied when the job is made. `hostObject` tells whether `host` still exists,
// so it is checked before each use of the plain pointer.
struct StartupBlockCoordinator::JobContext {
    std::shared_ptr<StartupBlockFstabAccess> access;
    StartupBlockHost *host = nullptr;
    QPointer<QObject> hostObject;
};

// Returns the job without running it. `completion` is called on the main thread once there is an
// outcome; a job that ends earlier, because background updates are off or the host is gone, calls
// `done` alone.
StartupBlockCoordinator::Job StartupBlockCoordinator::reconcile(bool userInitiated, bool silentOnCancel,
                                                                bool fromToggle,
                                                                std::function<void(bool)> completion)
{
    // Held as a plain pointer, so the settings object must outlive every job made here.
    UserDefaults *defaults = &m_defaults;
    const JobContext context{m_access, m_host, m_hostObject};

    return [=](std::function<void()> done) {
        // A user action lifts the earlier stop and always goes ahead, while a background job
        // respects it.
        if (userInitiated) {
            defaults->setValue(backgroundDeclinedKey(), false);
        } else if (defaults->boolValue(backgroundDeclinedKey())) {
            done();
            return;
        }

        // The job works from the state of the moment it starts, not of the request.
        StartupBlockHost *host = context.host;
        QPointer<QObject> hostObject = context.hostObject;
        // Waits for the main thread to answer, which works because jobs run on another thread; on
        // the main thread it would wait for itself.
        const std::optional<StartupBlockState> state =
            MainQueue::value([host, hostObject]() -> std::optional<StartupBlockState> {
                if (!hostObject)
                    return std::nullopt;
                return host->startupBlockState();
            }).result();

        // Without its store the job has no settings to follow: changing the file
        // then could only remove rules the user still wants, so it ends unseen.
        if (!state) {
            done();
            return;
        }
        // Two attempts means one retry after a change of the file. A missing access object is
        // turned into an ordinary error, so it takes the same reporting path as a failed update.
        const FstabResult<FstabRules::StartupRuleChange> outcome =
            context.access ? applyRules(context, *state, 2)
                           : FstabResult<FstabRules::StartupRuleChange>(FstabError{
                                 FstabError::systemError,
                                 QCoreApplication::translate("StartupBlockCoordinator",
                                                             "The system mount rules are not available.")});

        if (outcome.ok()) {
            if (userInitiated) {
                const std::optional<QString> message =
                    FstabRules::feedbackMessage(outcome.value(), state->enabled, fromToggle);
                if (message) {
                    MainQueue::perform([host, hostObject, message = *message] {
                        if (hostObject)
                            host->startupBlockDidUpdate(message);
                    });
                }
            }
        } else if (userInitiated) {
            // `silentOnCancel` hides a cancelled administrator prompt and nothing else; other
            // errors still reach the user.
            if (!(silentOnCancel && outcome.error().is(FstabError::adminPromptCancelled)))
                handleError(context, outcome.error());
        } else {
            // Stay quiet in the background until the user acts again.
            defaults->setValue(backgroundDeclinedKey(), true);
            Log::persistence().error(
                "Background startup block update failed; not retrying until the next user action: %{public}s",
                {outcome.error().localizedDescription});
        }

        const bool succeeded = outcome.ok();
        // `done` comes last so that the next job cannot start before the caller and the progress
        // display have been told about this one.
        MainQueue::perform([=] {
            if (completion)
                completion(succeeded);
            if (userInitiated && !hostObject.isNull())
                host->startupBlockUpdateInProgress(false);
            done();
        });
    };
}

FstabResult<FstabRules::StartupRuleChange> StartupBlockCoordinator::applyRules(const JobContext &context,
                                                                             const StartupBlockState &state,
                                                                             int attemptsLeft)
{
    StartupBlockFstabAccess &access = *context.access;
    // A retry starts again from reading the file, since the differences worked out so far belong
    // to the old text. With `attemptsLeft` at 2 the first change leads to a second pass with 1; a
    // change during that pass is returned as an error, as is any other kind of failure.
    const auto retried = [&](const FstabError &error) -> FstabResult<FstabRules::StartupRuleChange> {
        if (error.is(FstabError::fileChanged) && attemptsLeft > 1) {
            Log::persistence().notice("/etc/fstab changed during the update; retrying with the new contents.");
            return applyRules(context, state, attemptsLeft - 1);
        }
        return error;
    };

    const FstabResult<SystemFstabContents> read = access.readSystemFstab();
    if (!read.ok())
        return retried(read.error());
    const SystemFstabContents &current = read.value();
    // Only pairs the app wrote are ever removed; the rest stay for the user to judge.
    const FstabRules::FstabRecord &record = state.record;
    const FstabRules::StartupBlockDiff diff =
        FstabRules::startupBlockDiff(state.enabled, state.blockedInfos, current.text, record);

    for (const ManagedVolumeInfo &info : diff.alreadyListed) {
        Log::persistence().info("“%{private}s” already has an /etc/fstab entry; not adding a startup block rule.",
                                {info.name});
    }
    QList<FstabRules::StartupBlockAddition> additions;
    // The meaning of `eligibility.text` depends on the kind: for an eligible volume it becomes
    // part of the new rule, for an ineligible one it is the reason that is logged. Volumes of the
    // other two kinds get no rule in this pass.
    for (const auto &[uuid, info] : diff.candidates) {
        const FstabRules::StartupBlockEligibility eligibility = access.startupBlockEligibility(uuid);
        switch (eligibility.kind) {
        case FstabRules::StartupBlockEligibility::Kind::eligible:
            additions.append(FstabRules::StartupBlockAddition{uuid, eligibility.text, info});
            break;
        case FstabRules::StartupBlockEligibility::Kind::ineligible:
            Log::persistence().info("No startup block rule for “%{private}s”: %{public}s.", {info.name, eligibility.text});
            break;
        case FstabRules::StartupBlockEligibility::Kind::notConnected:
            Log::persistence().info(
                "“%{private}s” is not connected; its startup block rule will be added when it next appears.",
                {info.name});
            break;
        }
    }

    // With nothing to change, the file is not installed again, but the host still receives the
    // rules and text just read, which may have been edited elsewhere. The result names no
    // additions and counts the rules already there.
    if (diff.removals.isEmpty() && additions.isEmpty()) {
        publishRules(context, current.text);
        return FstabRules::StartupRuleChange{{}, 0, int(diff.managedUUIDs.size())};
    }

    const FstabRules::StartupBlockRewrite rewrite =
        FstabRules::applyingStartupBlockChanges(current.text, diff.removals, additions, record);
    for (const FstabRules::StartupBlockAddition &skipped : rewrite.skipped)
        Log::persistence().error("Skipped a startup block rule with unsafe fields (“%{private}s”).", {skipped.info.name});

    // Only rules that were written count: a skipped volume is neither named nor counted.
    QStringList addedNames;
    for (const FstabRules::StartupBlockAddition &addition : additions) {
        if (!rewrite.skipped.contains(addition)) {
            addedNames.append(addition.info.name);
        }
    }
    // On the record before the file can hold them: a kill during the install
    // then leaves no pair of the app's that it would not know again.
    if (!recordPairsAhead(context, rewrite.recordTexts, current.text)) {
        return FstabError{FstabError::systemError, QCoreApplication::translate("StartupBlockCoordinator",
                                                                               "The system mount rules are not available.")};
    }
    // The bytes the rewrite was based on go along with the new contents. On failure the function
    // returns before any removed pair leaves the record.
    if (const std::optional<FstabError> error = access.install(rewrite.contents, current.bytes))
        return retried(*error);

    // Removed pairs leave the record only now that the file no longer holds them.
    QStringList removedTexts;
    // The texts are taken from the old contents, because the rewritten file no longer holds the
    // removed pairs.
    for (const QString &uuid : diff.removals)
        removedTexts += FstabRules::removedRecordTexts(uuid, {FstabRules::blockMarker}, current.text, record);
    recordPairs(context, removedTexts, rewrite.contents);
    publishRules(context, rewrite.contents);
    Log::persistence().notice("Startup block rules updated (%{public}ld added, %{public}ld removed).",
                              {qsizetype(addedNames.size()), qsizetype(diff.removals.size())});
    // The total is worked out from the counts: 3 managed rules with 2 added and 1 removed give 4.
    // Skipped additions are already missing from `addedNames`.
    return FstabRules::StartupRuleChange{
        addedNames, int(diff.removals.size()),
        int(diff.managedUUIDs.size() + addedNames.size() - diff.removals.size())};
}

// The UUIDs are derived from the same text that is passed on, and both reach the host in one
// main-thread task, so its rule set and file text match.
void StartupBlockCoordinator::publishRules(const JobContext &context, const QString &text)
{
    const QSet<QString> uuids = FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, text);
    StartupBlockHost *host = context.host;
    QPointer<QObject> hostObject = context.hostObject;
    MainQueue::perform([host, hostObject, uuids, text] {
        if (!hostObject)
            return;
        host->startupBlockRulesDidChange(uuids);
        host->fstabContentsDidChange(text);
    });
}

bool StartupBlockCoordinator::recordPairsAhead(const JobContext &context, const QStringList &added,
                                               const QString &current)
{
    StartupBlockHost *host = context.host;
    QPointer<QObject> hostObject = context.hostObject;
    // Unlike `recordPairs`, this waits for the result, because the caller may write the file only
    // once the host has taken the new pairs. False means the host is gone, and the update then
    // ends with the file untouched.
    return MainQueue::value([host, hostObject, added, current] {
               if (!hostObject)
                   return false;
               host->startupBlockPairsWillBeWritten(added, current);
               return true;
           }).result();
}

void StartupBlockCoordinator::recordPairs(const JobContext &context, const QStringList &removed, const QString &text)
{
    StartupBlockHost *host = context.host;
    QPointer<QObject> hostObject = context.hostObject;
    MainQueue::perform([host, hostObject, removed, text] {
        if (hostObject)
            host->startupBlockPairsWritten(removed, text);
    });
}

// Logs every error passed in, then builds the alert text on the calling thread and leaves just the
// display to the main one. A cancelled prompt gets its own message saying that the file was not
// changed.
void StartupBlockCoordinator::handleError(const JobContext &context, const FstabError &error)
{
    Log::persistence().error("Failed to update startup block rules in /etc/fstab: %{public}s",
                             {error.localizedDescription});
    //: Alert title
    const QString title = SymbolicText::localized("StartupBlockCoordinator", "System Mount Rule Not Updated",
                                                  "System Mount Rule Not Updated");
    const QString message =
        error.is(FstabError::adminPromptCancelled)
            //: Alert message when the admin prompt for a startup block rule was cancelled
            ? SymbolicText::localized("StartupBlockCoordinator", "System Mount Rule Update Cancelled",
                                      "The administrator prompt was cancelled, so /etc/fstab was not changed.")
            //: Alert message
            : SymbolicText::localized("StartupBlockCoordinator", "System Mount Rule Update Failed",
                                      "/etc/fstab could not be updated: %1")
                  .arg(error.localizedDescription);
    StartupBlockHost *host = context.host;
    QPointer<QObject> hostObject = context.hostObject;
    MainQueue::perform([host, hostObject, title, message] {
        if (hostObject)
            host->startupBlockDidFail(title, message);
    });
}

void StartupBlockCoordinator::scheduleReconcile()
{
    MainQueue::perform([this, self = QPointer<StartupBlockCoordinator>(this)] {
        // `self` is tested first, since the other two members can be read only while the
        // coordinator exists. A request made while one is pending is absorbed: three calls within
        // the delay give one job.
        if (!self || !m_hostObject || m_reconcilePending)
            return;
        // While blocking at startup is off, no background run is scheduled. The job reads the
        // state afresh when it starts, so a change during the delay still counts.
        if (!m_host->startupBlockState().enabled)
            return;
        m_reconcilePending = true;
        // The delay is given in seconds and passed on in whole milliseconds, so 1.5 becomes 1500.
        m_scheduler->schedule(int(m_scheduleDelay * 1000), [this, self] {
            if (!self)
                return;
            // Cleared before the job is queued, so a request arriving while that job waits or runs
            // schedules another one.
            m_reconcilePending = false;
            enqueueFstabJob(reconcile(false, false, false, nullptr));
        });
    });
}

} // namespace larkspire
