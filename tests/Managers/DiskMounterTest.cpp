/*
 * Plays the system's part by hand: a fake Disk Arbitration session keeps the callbacks the mounter
 * registers, and the tests call them and read the answer, where an empty one lets the mount go on.
 * Settings, blocked volumes and the sleep hold are put in place before makeMounter(), then
 * advance() moves clock and timers together. The sweep runs inline, so its effects can be checked
 * at once. Changes to the blocked list, reconcile requests and work handed over by other threads
 * need the event loop, and reconcile jobs really run in the background, so those tests deliver
 * events or wait.
 */
#include "Managers/DiskMounter.h"

#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/SleepMountHold.h"
#include "Platform/Workspace.h"
#include "support/ManualScheduler.h"
#include "support/StoredVolumeSamples.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUuid>

#include <atomic>
#include <thread>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// A fixed start keeps the times in the ledger independent of the day the tests run.
const QDateTime kStart = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
// Shared by the stick's description and by the blocked list in the reconcile test; the match
// between the two is what makes the volume a listed one.
const QString kStickUUID = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");

// What the fake framework knows of the disks, shared by its sessions.
struct FakeDisks {
    // Keyed by BSD name. An entry is all it takes for a disk to exist, and tests replace entries
    // while a session runs.
    QHash<QString, QVariantMap> descriptions;
    // Raised and lowered by the sessions themselves, so zero proves that the mounter destroyed its
    // session and did not merely stop using it.
    int sessionsAlive = 0;
};

// The callbacks are public members, so a test can call them as the framework would, on its own
// thread and at the exact moment it wants.
class FakeSession : public DASession {
public:
    explicit FakeSession(FakeDisks &disks) : m_disks(disks) { ++m_disks.sessionsAlive; }
    ~FakeSession() override { --m_disks.sessionsAlive; }

    std::optional<DADisk> diskFromBSDName(const QString &bsd) override
    {
        return m_disks.descriptions.contains(bsd) ? std::optional<DADisk>(DADisk{bsd}) : std::nullopt;
    }
    std::optional<QVariantMap> copyDescription(const DADisk &disk) override
    {
        const auto found = m_disks.descriptions.constFind(disk.bsdName);
        return found == m_disks.descriptions.cend() ? std::nullopt : std::optional<QVariantMap>(*found);
    }
    // With no whole disk to ask, the bus protocol can come only from the volume's own description
    // or from the registry.
    std::optional<DADisk> copyWholeDisk(const DADisk &) override { return std::nullopt; }
    void registerDiskAppearedCallback(const QVariantMap &match, DiskCallback cb) override
    {
        // The parameter hides the member of the same name, hence the explicit this. Just the
        // filter of the appearance callback is kept; the other two registrations drop theirs.
        this->match = match;
        appeared = std::move(cb);
    }
    void registerDiskDisappearedCallback(const QVariantMap &, DiskCallback cb) override { disappeared = std::move(cb); }
    void registerDiskMountApprovalCallback(const QVariantMap &, MountApprovalCallback cb) override
    {
        approval = std::move(cb);
    }
    void setScheduledOnMainQueue(bool on) override { scheduled = on; }

    QVariantMap match;
    DiskCallback appeared, disappeared;
    MountApprovalCallback approval;
    bool scheduled = false;

private:
    FakeDisks &m_disks;
};

class MounterFakeDiskArbitration : public DiskArbitration {
public:
    std::unique_ptr<DASession> createSession() override
    {
        // The mounter owns the session it gets; the framework keeps a plain pointer for the tests.
        auto session = std::make_unique<FakeSession>(disks);
        last = session.get();
        return session;
    }
    FakeDisks disks;
    // Not owned, and dangling once the mounter has stopped its session. Read it again after each
    // start; with two mounters it points to the session created last.
    FakeSession *last = nullptr;
};

QVariantMap usbStick()
{
    // The UUID is stored as a QUuid, not as text, so the mounter has to convert it before
    // comparing it with the blocked list. Tests derive other disks from this map by changing a
    // single key, which pins the changed answer on that key.
    return {{DADescriptionKey::VolumeUUID, QVariant::fromValue(QUuid(kStickUUID))},
            {DADescriptionKey::DeviceProtocol, QStringLiteral("USB")},
            {DADescriptionKey::DeviceModel, QStringLiteral("Cruzer")}};
}

// The startup-block jobs' access to /etc/fstab: counts reads and fails them.
class CountingFstabAccess : public StartupBlockFstabAccess {
public:
    FstabResult<SystemFstabContents> readSystemFstab() override
    {
        ++reads;
        // Failing the read ends the job early, and the declined flag it leaves in the defaults
        // tells the test that the job is over.
        return FstabError{FstabError::systemError, QStringLiteral("unreadable in this test")};
    }
    FstabRules::StartupBlockEligibility startupBlockEligibility(const QString &) override
    {
        return FstabRules::StartupBlockEligibility::ineligible(QStringLiteral("test"));
    }
    // A default-made error still fills the optional, so an install would count as failed.
    std::optional<FstabError> install(const QString &, const QByteArray &) override { return FstabError{}; }
    std::optional<QVariantMap> diskInfo(const QString &) override { return std::nullopt; }
    // Atomic because the background job raises it while the test polls it.
    std::atomic<int> reads{0};
};

class DiskMounterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before any mounter is made, since the mounter gets its sessions from the
        // platform set.
        scope.platform().diskArbitration = &framework;
        scope.platform().now = [this] { return time; };
        framework.disks.descriptions.insert(QStringLiteral("disk4s1"), usbStick());
        Log::clearEntries();
    }
    void TearDown() override
    {
        // A reconcile job the test started uses the store and the platform set;
        // it may wait for the main thread, so the wait delivers its events.
        ASSERT_TRUE(spinUntil([] { return Dispatch::waitForGlobalIdle(0); }, 30000));
    }

    // The mounter is returned, not kept in the fixture, so it dies with the test body, before
    // TearDown waits and before the framework and the scheduler go. A store passed in must outlive
    // it, so tests declare the store first.
    std::unique_ptr<DiskMounter> makeMounter(PersistenceManager *otherStore = nullptr)
    {
        DiskMounter::Environment env;
        env.scheduler = &scheduler;
        env.store = otherStore ? otherStore : &store;
        env.knownVolumes = [] { return QList<Volume>(); };
        // Runs the job at once on the calling thread: when advance() returns, the sweep is over
        // and its count and commands are final.
        env.runInBackground = [this](std::function<void()> fn) {
            ++sweeps;
            fn();
        };
        env.runCommand = [this](const QString &, const QStringList &args) {
            // Arguments alone are recorded, without the program.
            commands.append(args);
            ProcessResult r;
            r.exitCode = 1; // the listing fails: the sweep stops there
            return r;
        };
        env.sleep = [](double) {};
        env.sleepHold = sleepHold;
        // The offer is noted instead of carried out. A test that wants to know how the offered
        // disk would fare asks the approval callback itself.
        env.offerAgain = [this](const QString &bsdName) { offered << bsdName; };
        return std::make_unique<DiskMounter>(env);
    }

    void advance(qint64 ms)
    {
        time = time.addMSecs(ms);
        // Timers run after the clock has moved by the whole step, so limits are tested in two
        // steps, such as 4'999 and then 1, rather than in one jump.
        scheduler.advance(ms);
    }

    int appearanceNotices()
    {
        return notices;
    }

    bool logged(const QString &line)
    {
        for (const LogEntry &e : Log::entries())
            if (e.category == QLatin1String("mounter") && e.message == line)
                return true;
        return false;
    }

    PlatformScope scope;
    MounterFakeDiskArbitration framework;
    PersistenceManager store{scope.defaults()};
    ManualScheduler scheduler;
    QDateTime time = kStart;
    int sweeps = 0;
    QList<QStringList> commands;
    int notices = 0;
    /// The sleep and wake the mounter follows, when a test gives one.
    SleepMountHold *sleepHold = nullptr;
    /// Disks offered again after wake.
    QStringList offered;
};

} // namespace

TEST_F(DiskMounterTest, USBBlockingStartsAndStopsTheSession)
{
    auto mounter = makeMounter();
    EXPECT_FALSE(mounter->isSessionActive());
    EXPECT_FALSE(logged(QStringLiteral("Starting Disk Arbitration session")));

    // The setter does two things, both checked below: it starts the session and it stores the
    // setting for the next launch.
    mounter->setBlockUSBAutoMount(true);
    ASSERT_TRUE(mounter->isSessionActive());
    EXPECT_TRUE(logged(QStringLiteral("Starting Disk Arbitration session")));
    EXPECT_TRUE(scope.defaults().boolValue(DiskMounter::blockUSBAutoMountKey));
    FakeSession *session = framework.last;
    EXPECT_TRUE(session->scheduled);
    // The filter limits appearances to mountable volumes, so whole disks and partitions without a
    // volume are not reported.
    EXPECT_EQ(session->match, (QVariantMap{{DADescriptionKey::VolumeMountable, true}}));

    // Both ledgers get an entry first, as otherwise finding them empty after the stop would prove
    // nothing. The announced disk5s1 has not appeared, which shows that an approval does not
    // depend on an appearance.
    session->appeared(DADisk{QStringLiteral("disk4s1")});
    scope.notifications().post(AppNotificationNames::willManuallyMount,
                               {{AppNotificationNames::deviceIdentifierKey, QStringLiteral("disk5s1")}});
    EXPECT_FALSE(mounter->ledger().appearances.isEmpty());
    EXPECT_FALSE(mounter->ledger().approvals.isEmpty());

    mounter->setBlockUSBAutoMount(false);
    EXPECT_FALSE(mounter->isSessionActive());
    // The local session pointer is no longer valid here, so the count is checked instead.
    EXPECT_EQ(framework.disks.sessionsAlive, 0);
    EXPECT_TRUE(mounter->ledger().appearances.isEmpty());
    EXPECT_TRUE(mounter->ledger().approvals.isEmpty());
    // The fallback is true, so false can come only from a stored value and not from a missing key.
    EXPECT_FALSE(scope.defaults().boolValue(DiskMounter::blockUSBAutoMountKey, true));
}

TEST_F(DiskMounterTest, TheBlockedListKeepsAndStartsTheSession)
{
    scope.defaults().setValue(DiskMounter::blockUSBAutoMountKey, true);
    auto mounter = makeMounter();
    ASSERT_TRUE(mounter->isSessionActive());
    ASSERT_TRUE(store.block(volume(test::U1)));
    // The list change is delivered while USB blocking is still on. Turning that off afterwards
    // leaves the listed volume as the sole reason for the session.
    QCoreApplication::processEvents();
    mounter->setBlockUSBAutoMount(false);
    EXPECT_TRUE(mounter->isSessionActive()) << "a listed volume keeps blocking on";

    // The last listed volume goes: the session stops after the delivery.
    store.unblock(store.blockedVolumes().first());
    // The store reports changes through the event loop, so between the change and its delivery the
    // session still reflects the old list.
    EXPECT_TRUE(mounter->isSessionActive());
    QCoreApplication::processEvents();
    EXPECT_FALSE(mounter->isSessionActive());

    // The first one comes: it starts only once the change is delivered.
    ASSERT_TRUE(store.block(volume(test::U1)));
    EXPECT_FALSE(mounter->isSessionActive());
    QCoreApplication::processEvents();
    EXPECT_TRUE(mounter->isSessionActive());
}

TEST_F(DiskMounterTest, PostsTheAppearanceNoticeOnlyWhileActive)
{
    scope.notifications().addObserver(AppNotificationNames::diskAppearanceDidChange, nullptr,
                                      [this](const Notification &) { ++notices; });
    auto mounter = makeMounter();
    mounter->setBlockUSBAutoMount(true);
    FakeSession *session = framework.last;
    session->appeared(DADisk{QStringLiteral("disk4s1")});
    session->disappeared(DADisk{QStringLiteral("disk4s1")});
    // A disk without a name still posts the notice, which brings the count to three: appeared,
    // disappeared, appeared.
    session->appeared(DADisk{});
    EXPECT_EQ(notices, 3);
    mounter->setBlockUSBAutoMount(false);
    EXPECT_EQ(framework.disks.sessionsAlive, 0) << "an inactive mounter holds no session to report";
    EXPECT_EQ(notices, 3);
}

TEST_F(DiskMounterTest, AnnouncedApprovalsEndAfterSixtySecondsOrWhenTheMountFinished)
{
    auto mounter = makeMounter();
    mounter->setBlockUSBAutoMount(true);
    // Upper case on purpose: the approval is stored under disk4s1, so an announcement matches the
    // framework's name whatever its case.
    const QVariantMap stick{{AppNotificationNames::deviceIdentifierKey, QStringLiteral("DISK4S1")}};
    scope.notifications().post(AppNotificationNames::willManuallyMount, stick);
    EXPECT_EQ(mounter->ledger().approvals.keys(), QList<QString>{QStringLiteral("disk4s1")});
    // The approval still stands at 59 s and is gone at exactly 60 s.
    advance(59'000);
    EXPECT_EQ(mounter->ledger().approvals.size(), 1);
    advance(1'000);
    EXPECT_TRUE(mounter->ledger().approvals.isEmpty());

    scope.notifications().post(AppNotificationNames::willManuallyMount, stick);
    scope.notifications().post(AppNotificationNames::didFinishManualMount, stick);
    EXPECT_TRUE(mounter->ledger().approvals.isEmpty());

    // A renewal outlives the first announcement's withdrawal.
    scope.notifications().post(AppNotificationNames::willManuallyMount, stick);
    // The first announcement at 0 s would end at 60 s, the renewal at 30 s ends at 90 s. The first
    // timer fires at 60 s and must leave the renewed entry alone; the second removes it at 90 s.
    advance(30'000);
    scope.notifications().post(AppNotificationNames::willManuallyMount, stick);
    advance(30'000);
    EXPECT_EQ(mounter->ledger().approvals.size(), 1);
    advance(30'000);
    EXPECT_TRUE(mounter->ledger().approvals.isEmpty());

    // Without a usable identifier nothing is stored.
    scope.notifications().post(AppNotificationNames::willManuallyMount, {});
    // A number in place of text is refused like a missing key, so no approval is stored under a
    // converted "4".
    scope.notifications().post(AppNotificationNames::willManuallyMount,
                               {{AppNotificationNames::deviceIdentifierKey, 4}});
    EXPECT_TRUE(mounter->ledger().approvals.isEmpty());
}

TEST_F(DiskMounterTest, AnAnnouncementFromAWorkerThreadArmsItsWithdrawalOnTheMainThread)
{
    auto mounter = makeMounter();
    mounter->setBlockUSBAutoMount(true);
    std::thread worker([this] {
        scope.notifications().post(AppNotificationNames::willManuallyMount,
                                   {{AppNotificationNames::deviceIdentifierKey, QStringLiteral("disk4s1")}});
    });
    worker.join();
    // The approval is stored on the worker's thread as part of the post, so a mount that follows
    // at once is already covered. Only the timer has to wait for the main thread.
    EXPECT_EQ(mounter->ledger().approvals.size(), 1);
    // Counted before events are delivered: the difference of one shows that the timer was armed by
    // the event loop and not by the worker.
    const int before = scheduler.pendingCount();
    QCoreApplication::processEvents();
    EXPECT_EQ(scheduler.pendingCount(), before + 1);
    advance(60'000);
    EXPECT_TRUE(mounter->ledger().approvals.isEmpty());
}

TEST_F(DiskMounterTest, ApprovalQuestions)
{
    auto mounter = makeMounter();
    mounter->setBlockUSBAutoMount(true);
    FakeSession *session = framework.last;
    const DADisk stick{QStringLiteral("disk4s1")};

    // Automatic: refused, as USB, without a reconcile.
    std::optional<DADissenter> answer = session->approval(stick);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, kDAReturnNotPermitted);
    EXPECT_TRUE(logged(QStringLiteral("Dissenting auto-mount for disk4s1.")));

    // Announced by the application: passes once, also with requested mounts off.
    scope.notifications().post(AppNotificationNames::willManuallyMount,
                               {{AppNotificationNames::deviceIdentifierKey, QStringLiteral("disk4s1")}});
    EXPECT_FALSE(session->approval(stick));
    // The answer before used up the approval, so the same question is refused again. One
    // announcement covers one mount.
    EXPECT_TRUE(session->approval(stick));

    // A disk image passes.
    QVariantMap image = usbStick();
    // The protocol stays USB; the model name alone exempts the disk.
    image.insert(DADescriptionKey::DeviceModel, QStringLiteral("Disk Image"));
    framework.disks.descriptions.insert(QStringLiteral("disk9s1"), image);
    EXPECT_FALSE(session->approval(DADisk{QStringLiteral("disk9s1")}));

    // Requested by another program: refused 5 s after appearing, allowed 20 s after.
    mounter->setAllowRequestedMounts(true);
    EXPECT_TRUE(scope.defaults().boolValue(DiskMounter::allowRequestedMountsKey));
    // The waiting time counts from this appearance: 5 s is too early, and 5 + 15 = 20 s is late
    // enough to be taken for a request.
    session->appeared(stick);
    advance(5'000);
    EXPECT_TRUE(session->approval(stick));
    advance(15'000);
    EXPECT_FALSE(session->approval(stick));
    EXPECT_TRUE(logged(QStringLiteral("Allowing requested mount of blocked volume disk4s1.")));

    // A disk without a description is approved silently.
    EXPECT_FALSE(session->approval(DADisk{QStringLiteral("disk7s1")}));
}

TEST_F(DiskMounterTest, TheBusProtocolFallsBackToTheRegistryOnlyWhenDescriptionsNameNone)
{
    QVariantMap noProtocol = usbStick();
    noProtocol.remove(DADescriptionKey::DeviceProtocol);
    framework.disks.descriptions.insert(QStringLiteral("disk4s1"), noProtocol);
    auto mounter = makeMounter();
    mounter->setBlockUSBAutoMount(true);
    // No registry installed and nothing in the description: not USB.
    EXPECT_FALSE(framework.last->approval(DADisk{QStringLiteral("disk4s1")}));

    // The same session now refuses the disk, so the description is read anew for each question.
    // Another key serves as the source, the padding does not hinder the match, and a card counts
    // as blocked under the USB setting as well.
    noProtocol.insert(QStringLiteral("BusProtocol"), QStringLiteral(" Secure Digital "));
    framework.disks.descriptions.insert(QStringLiteral("disk4s1"), noProtocol);
    EXPECT_TRUE(framework.last->approval(DADisk{QStringLiteral("disk4s1")}));
}

TEST_F(DiskMounterTest, ReconcilesTheStartupRulesFiveSecondsAfterCreation)
{
    scope.defaults().setValue(PersistenceManager::blockAtStartupKey, true);
    // Shared between store and test, so the test can read the counter while the job uses the
    // object.
    auto access = std::make_shared<CountingFstabAccess>();
    PersistenceManager launchStore(scope.defaults(), access);
    auto mounter = makeMounter(&launchStore);
    // Nothing is blocked, so there is no session; the reconcile belongs to the mounter's creation
    // and must come anyway.
    EXPECT_FALSE(mounter->isSessionActive());
    advance(4'999);
    // Any job queued too early gets its chance to run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(access->reads.load(), 0);
    advance(1);
    EXPECT_TRUE(spinUntil([&] { return access->reads.load() > 0; }, 30'000));
    // The failed background job has finished before the store goes.
    EXPECT_TRUE(spinUntil([&] { return scope.defaults().boolValue(StartupBlockCoordinator::backgroundDeclinedKey()); },
                          30'000));
}

TEST_F(DiskMounterTest, AListedVolumesDissentAsksForAStartupBlockReconcile)
{
    scope.defaults().setValue(PersistenceManager::blockAtStartupKey, true);
    PersistenceManager listStore(scope.defaults());
    ASSERT_TRUE(listStore.block(volume(kStickUUID, std::nullopt)));
    QVariantMap internal = usbStick();
    // With SATA and the USB setting off, the blocked list is the one remaining reason for the
    // refusal below.
    internal.insert(DADescriptionKey::DeviceProtocol, QStringLiteral("SATA"));
    framework.disks.descriptions.insert(QStringLiteral("disk4s1"), internal);
    auto mounter = makeMounter(&listStore);
    ASSERT_TRUE(mounter->isSessionActive());
    EXPECT_TRUE(framework.last->approval(DADisk{QStringLiteral("disk4s1")}));
    // The request passes through the event loop, so it is awaited rather than read straight after
    // the answer.
    EXPECT_TRUE(spinUntil([&] { return listStore.startupBlock().isReconcilePending(); }));

    // A USB-only dissent asks for none.
    PersistenceManager usbStore(scope.defaults());
    scope.defaults().setValue(DiskMounter::blockUSBAutoMountKey, true);
    auto usbMounter = makeMounter(&usbStore);
    QVariantMap otherStick = usbStick();
    // A different UUID keeps this stick off the blocked list, leaving USB as the reason for its
    // refusal.
    otherStick.insert(DADescriptionKey::VolumeUUID, QVariant::fromValue(QUuid(test::U2)));
    framework.disks.descriptions.insert(QStringLiteral("disk5s1"), otherStick);
    // The second mounter's session is the last one created, so the question goes to it although
    // the first mounter still lives.
    EXPECT_TRUE(framework.last->approval(DADisk{QStringLiteral("disk5s1")}));
    QCoreApplication::processEvents();
    EXPECT_FALSE(usbStore.startupBlock().isReconcilePending());
    // The list store's reconcile job uses the store: it ends before the store goes.
    EXPECT_TRUE(spinUntil([] { return Dispatch::waitForGlobalIdle(0); }, 30000));
}

TEST_F(DiskMounterTest, SweepsOnceForASessionStartedWithinThirtySeconds)
{
    ASSERT_TRUE(store.block(volume(test::U1)));
    auto mounter = makeMounter();
    ASSERT_TRUE(mounter->isSessionActive());
    advance(4'999);
    EXPECT_EQ(sweeps, 0);
    advance(1);
    EXPECT_EQ(sweeps, 1);
    // One command and no more: the listing fails, and the sweep must not go on to unmount from a
    // list it did not get.
    EXPECT_EQ(commands, QList<QStringList>({{"list", "-plist"}}));
    // Set even though the listing failed, so a failed sweep is not tried again.
    EXPECT_TRUE(mounter->hasPerformedStartupMaintenance());

    // A later session never sweeps again.
    mounter->setBlockUSBAutoMount(true);
    store.unblock(store.blockedVolumes().first());
    QCoreApplication::processEvents();
    mounter->setBlockUSBAutoMount(false);
    ASSERT_FALSE(mounter->isSessionActive());
    mounter->setBlockUSBAutoMount(true);
    advance(10'000);
    EXPECT_EQ(sweeps, 1);
}

TEST_F(DiskMounterTest, NoSweepForALateSessionOrOneStoppedBeforeItsTime)
{
    {
        auto mounter = makeMounter();
        // At 40 s the session starts too late for a sweep, and maintenance counts as done without
        // one.
        advance(40'000);
        mounter->setBlockUSBAutoMount(true);
        advance(10'000);
        EXPECT_EQ(sweeps, 0);
        EXPECT_TRUE(mounter->hasPerformedStartupMaintenance());
    }
    {
        auto mounter = makeMounter();
        mounter->setBlockUSBAutoMount(true);
        advance(2'000);
        // Stopped after 2 s, 3 s before the sweep is due. The further 10 s pass that moment, and
        // nothing may run for a session that has ended.
        mounter->setBlockUSBAutoMount(false);
        advance(10'000);
        EXPECT_EQ(sweeps, 0);
    }
}

TEST_F(DiskMounterTest, FromWillSleepToWakeNothingMountsAndWhatWasRefusedIsOfferedAgain)
{
    NotificationCenter workspace;
    // The hold's own scheduler keeps its release limit apart from the mounter's timers, so each
    // can be moved without the other.
    ManualScheduler holdScheduler;
    SleepMountHold hold(&workspace, &holdScheduler);
    // Set before makeMounter(), which copies the pointer into the environment. The hold is
    // declared before the mounter and therefore outlives it.
    sleepHold = &hold;
    QVariantMap image = usbStick();
    image.insert(DADescriptionKey::DeviceModel, QStringLiteral("Disk Image"));
    framework.disks.descriptions.insert(QStringLiteral("disk9s1"), image);
    auto mounter = makeMounter();
    ASSERT_FALSE(mounter->isSessionActive());

    workspace.post(Workspace::WillSleepNotification);
    ASSERT_TRUE(mounter->isSessionActive()) << "the hold alone holds a session";
    FakeSession *session = framework.last;
    const DADisk stick{QStringLiteral("disk4s1")};
    session->appeared(stick);
    std::optional<DADissenter> answer = session->approval(stick);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, kDAReturnNotPermitted);
    EXPECT_TRUE(logged(QStringLiteral("Dissenting mount of disk4s1 until wake: the system is going to sleep.")));
    // Asked twice, held back once.
    EXPECT_TRUE(session->approval(stick));
    // A disk image waits too; pulled out before wake, it is not offered.
    session->appeared(DADisk{QStringLiteral("disk9s1")});
    EXPECT_TRUE(session->approval(DADisk{QStringLiteral("disk9s1")}));
    // Listed in the order of the first refusal; the repeated question about disk4s1 added nothing.
    EXPECT_EQ(mounter->heldBackForSleep(), QStringList({"disk4s1", "disk9s1"}));
    session->disappeared(DADisk{QStringLiteral("disk9s1")});
    // The application's own mount, announced, goes on.
    scope.notifications().post(AppNotificationNames::willManuallyMount,
                               {{AppNotificationNames::deviceIdentifierKey, QStringLiteral("disk4s1")}});
    // Letting the announced mount pass does not take the disk off the held-back list, so it is
    // still offered after wake.
    EXPECT_FALSE(session->approval(stick));
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(mounter->heldBackForSleep(), QStringList({"disk4s1"}));

    // The post runs its observers before it returns, so release, session stop and offer can all be
    // checked without waiting.
    workspace.post(Workspace::DidWakeNotification);
    EXPECT_FALSE(mounter->isSleepHeld());
    EXPECT_FALSE(mounter->isSessionActive()) << "nothing blocks once awake";
    EXPECT_EQ(offered, QStringList({"disk4s1"}));
    EXPECT_TRUE(mounter->heldBackForSleep().isEmpty());

    // A wake that never comes lets go at the hold's bound, and offers then.
    offered.clear();
    workspace.post(Workspace::WillSleepNotification);
    ASSERT_TRUE(mounter->isSessionActive());
    // Asked through the new session: the one from the first sleep ended at wake, and the local
    // pointer to it must not be used again.
    EXPECT_TRUE(framework.last->approval(stick));
    holdScheduler.advance(SleepMountHold::releaseWithoutWakeMs);
    EXPECT_FALSE(mounter->isSessionActive());
    EXPECT_EQ(offered, QStringList({"disk4s1"}));
}

TEST_F(DiskMounterTest, AfterWakeADiskHeldBackIsAskedAboutAsOneThatHasJustAppeared)
{
    NotificationCenter workspace;
    ManualScheduler holdScheduler;
    SleepMountHold hold(&workspace, &holdScheduler);
    sleepHold = &hold;
    scope.defaults().setValue(DiskMounter::blockUSBAutoMountKey, true);
    scope.defaults().setValue(DiskMounter::allowRequestedMountsKey, true);
    auto mounter = makeMounter();
    FakeSession *session = framework.last;
    const DADisk stick{QStringLiteral("disk4s1")};
    session->appeared(stick);
    // At 60 s a request for this disk would pass the blocking rules, so the refusal below can come
    // only from the hold.
    advance(60'000);

    workspace.post(Workspace::WillSleepNotification);
    EXPECT_EQ(framework.last, session) << "the blocking session serves the hold";
    EXPECT_TRUE(session->approval(stick));
    // The hold refuses with its own message; this line appears once the blocking rules themselves
    // have refused.
    EXPECT_FALSE(logged(QStringLiteral("Dissenting auto-mount for disk4s1.")));
    advance(60'000);

    workspace.post(Workspace::DidWakeNotification);
    ASSERT_TRUE(mounter->isSessionActive());
    EXPECT_EQ(offered, QStringList({"disk4s1"}));
    // The appearance is rewritten to the moment of wake, 120 s after the start, instead of staying
    // at 0 s.
    EXPECT_EQ(mounter->ledger().appearances.value(QStringLiteral("disk4s1")), time);
    // The offer's question: an automatic mount of a USB volume, refused as
    // such, where a late request of the disk seen two minutes ago would pass.
    EXPECT_TRUE(session->approval(stick));
    EXPECT_TRUE(logged(QStringLiteral("Dissenting auto-mount for disk4s1.")));
    // Fifteen seconds after wake, to the millisecond, the disk counts as settled again and a
    // request passes, so the limit itself is included.
    advance(15'000);
    EXPECT_FALSE(session->approval(stick));
    EXPECT_TRUE(logged(QStringLiteral("Allowing requested mount of blocked volume disk4s1.")));
}
