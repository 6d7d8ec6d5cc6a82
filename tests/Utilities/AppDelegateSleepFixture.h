/*
 * Builds a real application delegate and a real wake service, with lambdas and fakes standing in
 * for disks, shares, power events and timers. A test fills the lists that stand for the system,
 * sends a power or lock signal, and then reads the recorded calls, the notices and the stored
 * plan. Delegate and wake service share one manual scheduler and one settings store, so advancing
 * the scheduler moves the sleep time-out and the wake run alike. Unmounts and volume mounts can be
 * held back as stored completions, which the test calls when they should end.
 */
#pragma once

// What the application delegate's sleep and screen-lock tests share.

#include "Managers/WakeRemountManager.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppDelegate.h"
#include "Utilities/AppDelegateDisks.h"
#include "Utilities/Log.h"
#include "support/FakePowerEvents.h"
#include "support/ManualScheduler.h"
#include "support/RecordBuilders.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

namespace larkspire::test::sleepdelegate {

inline const QString kA = QStringLiteral("11111111-2222-3333-4444-555555555555");
inline const QString kB = QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
inline const QUuid kShare = QUuid(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));
inline const QUuid kOtherShare = QUuid(QStringLiteral("{9F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));

// Tests that need a volume found unmounted clear isMounted on the result, and must then fill the
// lists again, since those hold copies.
inline Volume volume(const QString &id, const QString &name, const QString &device)
{
    return test::namedVolume(id, name, device, true);
}

inline NetworkShare share(const QUuid &id, const QString &name)
{
    return test::namedShare(id, name);
}

inline QStringList namesOf(const QList<Volume> &volumes)
{
    QStringList names;
    for (const Volume &v : volumes)
        names << v.name;
    return names;
}

/// The disk inventory as far as the delegate sees it: fixed candidates, and
/// unmounts that answer at once or wait for the test.
class FakeDisks : public AppDelegateDisks {
public:
    QList<Volume> candidates;
    // Ids whose unmount is to fail. The set is read when unmountForSleep is called, so a change
    // made later does not reach an unmount already held in hung.
    QSet<QString> failing;
    bool hang = false;
    QList<QList<Volume>> unmountCalls;
    QList<std::function<void()>> hung;
    /// Volumes whose unmount has not ended, or that stayed mounted.
    QSet<QString> mounted;

    QMetaObject::Connection observeUserActionError(QObject *, std::function<void(const AppAlert &)>) override
    {
        return {};
    }
    void clearUserActionError() override {}
    QList<Volume> automaticUnmountCandidates() const override { return candidates; }
    // Records the call, works out the outcome from failing, and either ends at once or, if hang is
    // set at that moment, stores the end in hung. For volumes A and B with B in failing, both
    // count as mounted until the end; then A leaves the set, B stays, and the completion receives
    // only B.
    void unmountForSleep(const QList<Volume> &volumes, std::function<void(const QList<Volume> &)> completion) override
    {
        unmountCalls << volumes;
        QList<Volume> failed;
        QSet<QString> unmounted;
        for (const Volume &v : volumes) {
            mounted.insert(v.id);
            if (failing.contains(v.id))
                failed << v;
            else
                unmounted.insert(v.id);
        }
        auto end = [this, completion, failed, unmounted] {
            // Comes before the completion, so that a caller asking isMountedOrBusy from within it
            // already sees the ended volumes as gone.
            mounted -= unmounted;
            completion(failed);
        };
        if (hang)
            hung << end;
        else
            end();
    }
    bool isMountedOrBusy(const QString &volumeID) const override { return mounted.contains(volumeID); }
    /// Volumes a mount or unmount runs on; `settle` ends them.
    QSet<QString> inFlight;
    QList<std::function<void()>> settleWaiters;
    QSet<QString> automaticVolumeIDsInFlight() const override { return inFlight; }
    void whenSettled(const QSet<QString> &ids, QObject *, std::function<void()> settled) override
    {
        // Only an overlap with inFlight makes the caller wait; with no overlap, or an empty set of
        // ids, the callback runs before this returns.
        if (inFlight.intersects(ids))
            settleWaiters << settled;
        else
            settled();
    }
    void settle()
    {
        // Cleared before the waiters run, so a waiter that looks at what is in flight, or calls
        // whenSettled again, finds nothing to wait for.
        inFlight.clear();
        // The list is moved out first, because a waiter that added to settleWaiters would
        // otherwise change the list being walked. Every waiter runs, whichever ids it asked for.
        for (const auto &waiter : std::exchange(settleWaiters, {}))
            waiter();
    }
};

/// An application delegate with its sleep and lock handling, over fakes of the
/// disk inventory, the share operations and the power events, and a real Mount
/// Again on Wake service whose own operations are fakes too.
class AppDelegateSleepFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::clearEntries();
        WakeRemountManager::Operations inert;
        inert.schedule = &scheduler;
        inert.refreshVolumes = [this](std::function<void(const QList<Volume> &)> done) { done(refreshed); };
        inert.isBusy = [](const QString &) { return false; };
        // The mount stays open until the test calls the stored completion with its result, whereas
        // share mounts below succeed at once.
        inert.mount = [this](const Volume &v, WakeRemountManager::SuccessCompletion done) {
            runMounts.append({v.id, std::move(done)});
        };
        inert.mountShare = [this](const QUuid &id, WakeRemountManager::SuccessCompletion done) {
            shareRunMounts << id;
            done(true);
        };
        // Derived from mountedShares, the list that also supplies the sleep candidates, so a test
        // that lets a share's unmount succeed must remove the share there itself.
        inert.mountedShareIDs = [this] {
            QSet<QUuid> ids;
            for (const NetworkShare &s : std::as_const(mountedShares))
                ids.insert(s.id);
            return ids;
        };
        inert.notifyLeftover = [this](const QStringList &volumes, const QStringList &shares) {
            leftoverNotices << (volumes + shares);
        };
        inert.notifyNotRemounted = [](const QStringList &) {};
        wakeRemount = std::make_unique<WakeRemountManager>(scope.defaults(), inert, &workspace);

        AppDelegate::Services services;
        services.isVolumeKeepAlive = [this](const Volume &v) { return keptAlive.contains(v.id); };
        services.sleepShareCandidates = [this] { return mountedShares; };
        services.unmountSharesForSleep = [this](const QList<NetworkShare> &shares,
                                                std::function<void(const QSet<QUuid> &)> completion) {
            shareUnmountCalls << shares;
            // The failures are read from failingShares when the completion runs, not when the
            // unmount starts, so a test can decide the result of a held unmount later. FakeDisks
            // fixes its result at the call.
            if (hangShareUnmounts)
                hungShareUnmounts << [this, completion] { completion(failingShares); };
            else
                completion(failingShares);
        };
        services.shareIDsInFlight = [this] { return sharesInFlight; };
        services.whenSharesSettled = [this](const QSet<QUuid> &ids, QObject *, std::function<void()> settled) {
            if (sharesInFlight.intersects(ids))
                shareSettleWaiters << settled;
            else
                settled();
        };
        services.beginWakeRemount = [this](const QList<Volume> &v, const QList<NetworkShare> &s, bool merging) {
            wakeRemount->begin(v, s, merging);
        };
        services.settleWakeRemount = [this](const QSet<QUuid> &failed) { wakeRemount->settle(failed); };
        services.editWakeRemountPlan = [this](const std::function<void(WakeRemountPlan &)> &edit) {
            // The plan is a copy that has to be written back, and without a plan the edit is not
            // called at all.
            if (std::optional<WakeRemountPlan> plan = wakeRemount->plan()) {
                edit(*plan);
                wakeRemount->setPlan(plan);
            }
        };
        services.recordSleepLeftover = [this](const QList<Volume> &v, const QList<NetworkShare> &s) {
            wakeRemount->recordSleepLeftover(v, s);
        };
        services.notifySleepUnmountTimedOut = [this](SleepUnmountUnfinished unfinished) {
            ++timeoutNotices;
            lastUnfinished = unfinished;
        };
        services.runWakeRemount = [this](const QString &reason) { wakeRemount->run(reason); };
        services.stopWakeRemount = [this] { return wakeRemount->stop(); };

        AppDelegate::Environment env;
        env.defaults = &scope.defaults();
        env.drives = &disks;
        env.power = &power;
        env.workspace = &workspace;
        env.isSandboxed = [] { return true; };
        env.scheduler = &scheduler;
        delegate = std::make_unique<AppDelegate>(services, env);
        delegate->applicationDidFinishLaunching();
    }

    // The delegate goes before the members do. The lists declared after it would otherwise be
    // destroyed first, while its services still refer to them.
    void TearDown() override { delegate.reset(); }

    std::optional<WakeRemountPlan> plan() { return wakeRemount->plan(); }
    // Volumes first, then shares, each in plan order; the result is empty both for a missing plan
    // and for one without entries.
    QStringList planNames()
    {
        QStringList names;
        if (const auto p = plan()) {
            for (const auto &e : p->entries)
                names << e.name;
            for (const auto &s : p->shares)
                names << s.name;
        }
        return names;
    }
    int logs(const QString &message)
    {
        int count = 0;
        for (const LogEntry &entry : Log::entries())
            if (entry.message == message)
                ++count;
        return count;
    }
    void set(const char *key, bool on) { scope.defaults().setValue(QString::fromUtf8(key), on); }
    /// Runs what waits on the main queue.
    bool settled() { return spinUntil([&] { return delegate->sleepUnmountRuns() == 0; }); }

    PlatformScope scope;
    NotificationCenter workspace;
    ManualScheduler scheduler;
    FakePowerEvents power;
    FakeDisks disks;
    std::unique_ptr<WakeRemountManager> wakeRemount;
    std::unique_ptr<AppDelegate> delegate;
    QSet<QString> keptAlive;
    QList<NetworkShare> mountedShares;
    QSet<QUuid> failingShares;
    QList<QList<NetworkShare>> shareUnmountCalls;
    /// Share unmounts wait for the test when set.
    bool hangShareUnmounts = false;
    QList<std::function<void()>> hungShareUnmounts;
    /// Shares a mount or unmount runs on; `settleShares` ends them.
    QSet<QUuid> sharesInFlight;
    QList<std::function<void()>> shareSettleWaiters;
    // Same order as FakeDisks::settle, for the same reasons; mountedShares must be up to date
    // before the call, as the waiters run inside it.
    void settleShares()
    {
        sharesInFlight.clear();
        for (const auto &waiter : std::exchange(shareSettleWaiters, {}))
            waiter();
    }
    int timeoutNotices = 0;
    std::optional<SleepUnmountUnfinished> lastUnfinished;
    /// The after-wake notices of what the sleep left mounted (volume names, then share names).
    QList<QStringList> leftoverNotices;
    /// Shares a wake run mounted again.
    QList<QUuid> shareRunMounts;
    /// What a wake run finds listed, and the mounts it started (volume id, completion).
    QList<Volume> refreshed;
    QList<std::pair<QString, WakeRemountManager::SuccessCompletion>> runMounts;
};

} // namespace larkspire::test::sleepdelegate
