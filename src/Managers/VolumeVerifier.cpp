/*
 * Runs volume checks in the background, at most one per volume id. verify() registers the id and
 * starts the work; the runner reports the launched process through a callback, which stores it so
 * that cancel() and cancelAll() can terminate it. When the runner returns, the id is released and
 * the completion goes to the main queue, with no result if the check was cancelled. The sets and
 * the process table are shared between threads and are touched only under the state's lock.
 */
#include "Managers/VolumeVerifier.h"

#include "Managers/VolumeOperationSupport.h"
#include "Platform/ProcessHandle.h"
#include "Utilities/Dispatch.h"
#include "Utilities/MainQueue.h"

#include <QList>

namespace larkspire {

VolumeVerifier::VolumeVerifier(double timeout, Runner runner) : m_timeout(timeout), m_runner(std::move(runner))
{
    if (!m_runner) {
        m_runner = [](const QString &executable, const QStringList &arguments, double limit,
                      const ProcessLaunchCallback &onStart) {
            // Up to half an hour: the child runs outside the pool's slots.
            return runLongProcess(executable, arguments, std::nullopt, limit, onStart);
        };
    }
}

bool VolumeVerifier::verify(const QString &volumeID, const QString &deviceIdentifier, Completion completion)
{
    {
        // Test and insertion share one lock, so two simultaneous calls cannot both start. On false
        // the completion is not called.
        const std::lock_guard guard(m_state->lock);
        if (m_state->inFlight.contains(volumeID))
            return false;
        m_state->inFlight.insert(volumeID);
    }
    // The task captures these copies instead of this object, so it can finish after the verifier
    // is gone.
    const std::shared_ptr<State> state = m_state;
    const Runner runner = m_runner;
    const double timeout = m_timeout;
    const QStringList arguments{QStringLiteral("verifyVolume"), deviceIdentifier};
    const QString executable = VolumeOperationSupport::diskutilPath();
    Dispatch::global(
        [state, runner, timeout, arguments, executable, volumeID, completion = std::move(completion)] {
            // A cancel may arrive before there is a process to terminate. It then leaves only its
            // mark, which is read here under the same lock that stores the process, so either this
            // callback or cancel() sees the other's entry.
            const ProcessLaunchCallback onStart = [state, volumeID](const std::shared_ptr<ProcessHandle> &process) {
                bool cancelledBeforeStart = false;
                {
                    const std::lock_guard guard(state->lock);
                    state->processes.insert(volumeID, process);
                    cancelledBeforeStart = state->cancelled.contains(volumeID);
                }
                if (cancelledBeforeStart && process)
                    process->terminate();
            };
            const ProcessResult result = runner(executable, arguments, timeout, onStart);
            bool wasCancelled = false;
            {
                // All three entries go in one step. A later cancel() finds no running check and
                // returns, leaving no mark behind that would cancel the next check of this volume.
                const std::lock_guard guard(state->lock);
                state->inFlight.remove(volumeID);
                state->processes.remove(volumeID);
                wasCancelled = state->cancelled.remove(volumeID);
            }
            MainQueue::perform([completion, result, wasCancelled] {
                if (completion)
                    completion(wasCancelled ? std::nullopt : std::optional<ProcessResult>(result));
            });
        },
        QoS::UserInitiated);
    return true;
}

void VolumeVerifier::cancel(const QString &volumeID)
{
    std::shared_ptr<ProcessHandle> process;
    {
        const std::lock_guard guard(m_state->lock);
        if (!m_state->inFlight.contains(volumeID))
            return;
        // The id stays in flight until the runner returns, so verify() keeps refusing this volume
        // while the old process is ending.
        m_state->cancelled.insert(volumeID);
        process = m_state->processes.take(volumeID);
    }
    if (process)
        process->terminate();
}

void VolumeVerifier::cancelAll()
{
    QList<std::shared_ptr<ProcessHandle>> processes;
    {
        const std::lock_guard guard(m_state->lock);
        for (const QString &id : std::as_const(m_state->inFlight))
            m_state->cancelled.insert(id);
        processes = m_state->processes.values();
        m_state->processes.clear();
    }
    // Terminated after the lock is released, so the lock is not held during calls into the
    // processes.
    for (const std::shared_ptr<ProcessHandle> &process : processes) {
        if (process)
            process->terminate();
    }
}

bool VolumeVerifier::isRunning(const QString &volumeID) const
{
    const std::lock_guard guard(m_state->lock);
    return m_state->inFlight.contains(volumeID);
}

} // namespace larkspire
