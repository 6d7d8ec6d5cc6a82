/*
 * Builds the hooks that handleHotKey uses on a press: a running check, a candidate count and a
 * start function. Each start function reduces the list of failures it gets back to the plain
 * number that done expects. The lambdas look up the shared manager when they are called, so hooks
 * hold no pointer to one.
 */
#include "Managers/DriveManager.h"
#include "Managers/HotkeyManager.h"
#include "Managers/NetworkMountManager.h"

namespace larkspire {

// Each hot key runs the same bulk operation as the popover, with its failure
// alerts; the counts are taken before it starts.
HotkeyManager::ActionHooks HotkeyManager::liveActions(HotkeyAction action)
{
    // A value that matches no case leaves the hooks empty, and handleHotKey stops at the empty
    // run.
    ActionHooks hooks;
    switch (action) {
    case HotkeyAction::unmountAll:
        hooks.isRunning = [] { return DriveManager::shared().isUnmountingAll(); };
        hooks.candidateCount = [] { return int(DriveManager::shared().unmountAllCandidates().size()); };
        hooks.run = [](std::function<void(int)> done) {
            // done moves into the completion callback, as run itself may return before the result
            // is there. With 4 candidates and 1 failed name it gets 1, and the feedback counts 3
            // successes.
            DriveManager::shared().unmountAllDrives(
                std::nullopt, true, true, {},
                [done = std::move(done)](const QStringList &failedNames) { done(int(failedNames.size())); });
        };
        break;
    case HotkeyAction::mountAll:
        hooks.isRunning = [] { return DriveManager::shared().isMountingAll(); };
        hooks.candidateCount = [] { return int(DriveManager::shared().mountAllCandidates().size()); };
        hooks.run = [](std::function<void(int)> done) {
            DriveManager::shared().mountAllVolumes(
                true, MountTrigger::mountAll,
                [done = std::move(done)](const QStringList &failedNames) { done(int(failedNames.size())); });
        };
        break;
    case HotkeyAction::ejectAll:
        // A press is never refused here as already running; repeats of a held key are still
        // dropped by handleHotKey.
        hooks.isRunning = [] { return false; };
        hooks.candidateCount = [] { return int(DriveManager::shared().ejectAllCandidates().size()); };
        hooks.run = [](std::function<void(int)> done) {
            DriveManager::shared().ejectAllDisks(
                std::nullopt, true,
                [done = std::move(done)](const QList<BulkVolumeActions::DiskEjectFailure> &failures) {
                    done(int(failures.size()));
                });
        };
        break;
    case HotkeyAction::mountAllShares:
        hooks.isRunning = [] { return NetworkMountManager::shared().isMountingSavedShares(); };
        // Counts toMount alone; unmountAllShares takes toUnmount from the same kind of result.
        hooks.candidateCount = [] { return int(NetworkMountManager::shared().savedShareCandidates().toMount.size()); };
        hooks.run = [](std::function<void(int)> done) {
            NetworkMountManager::shared().mountAllShares(
                MountTrigger::mountAll, [done = std::move(done)](const QList<NetworkMountManager::ShareMountFailure> &failures) {
                    // The count goes out first, so the confirmation is requested before the
                    // failures are reported.
                    done(int(failures.size()));
                    NetworkMountManager::reportMountAllFailures(failures);
                });
        };
        break;
    case HotkeyAction::unmountAllShares:
        hooks.isRunning = [] { return NetworkMountManager::shared().isUnmountingSavedShares(); };
        hooks.candidateCount = [] {
            return int(NetworkMountManager::shared().savedShareCandidates().toUnmount.size());
        };
        hooks.run = [](std::function<void(int)> done) {
            NetworkMountManager::shared().unmountAllShares(
                [done = std::move(done)](const QList<NetworkMountManager::ShareUnmountFailure> &failures) {
                    // The same order as for mounting: done first, then the report, which needs the
                    // full list and not just its size.
                    done(int(failures.size()));
                    NetworkMountManager::reportUnmountAllFailures(failures, true);
                });
        };
        break;
    }
    return hooks;
}

} // namespace larkspire
