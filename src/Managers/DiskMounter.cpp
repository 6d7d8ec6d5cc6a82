/*
 * Decides whether a volume may mount when DiskArbitration asks, using the settings, the blocked
 * list, the sleep hold and a ledger of announced mounts and disk appearances. updateSessionState
 * opens or closes the session as those needs change, and the session's callbacks feed the ledger
 * and call approveMount. A manual-mount notice enters an approval, which the decision may use up,
 * the finish notice removes and a timer withdraws. Because notices can come from other threads,
 * m_ledgerLock guards the ledger; other state stays on the main thread. Disks refused for sleep
 * wait in a list until wake.
 */
#include "Managers/DiskMounter.h"

#include "Managers/DriveManager.h"
#include "Managers/MountApprovalDecision.h"
#include "Managers/PersistenceManager.h"
#include "Platform/IORegistry.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/NotificationManaging.h"
#include "Utilities/Shell.h"
#include "Utilities/SleepMountHold.h"

#include <QPointer>
#include <QThread>
#include <QUuid>

#include <atomic>

namespace larkspire {
namespace {

std::atomic<DiskMounter *> g_sharedDiskMounter{nullptr};

const QString unknownVolume = QStringLiteral("unknown volume");

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A missing, empty or non-string identifier gives no value, and both manual-mount handlers then
// ignore the notice.
std::optional<QString> deviceIdentifier(const Notification &notification)
{
    const QVariant value = notification.userInfo.value(AppNotificationNames::deviceIdentifierKey);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return nonEmpty(value.toString());
}

// The protocol keys of one description, as DiskArbitration and the registry name them.
std::optional<QString> protocolIn(const QVariantMap &description)
{
    // The DiskArbitration key is tried first. A value that is not a string is passed over, but an
    // empty string counts as found and ends the search.
    for (const QString &key : {DADescriptionKey::DeviceProtocol, QStringLiteral("BusProtocol")}) {
        const QVariant value = description.value(key);
        if (value.typeId() == QMetaType::QString)
            return value.toString();
    }
    return std::nullopt;
}

} // namespace

DiskMounter::DiskMounter(QObject *parent) : DiskMounter(Environment(), parent) {}

// Fills the empty services first, because later steps copy or call them: the ledger takes the
// clock, and the creation time is read from it. The sleep hold and the settings must also be in
// place before updateSessionState, which reads them all.
DiskMounter::DiskMounter(Environment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment))
{
    // The platform is looked up at each call, so the clock follows whichever platform is installed
    // at that moment.
    if (!m_environment.now)
        m_environment.now = [] {
            return Platform::current().now ? Platform::current().now() : QDateTime::currentDateTimeUtc();
        };
    // While the inventory has no disk list this yields no volumes, so the duplicate-UUID question
    // has nothing to compare with.
    if (!m_environment.knownVolumes)
        m_environment.knownVolumes = [] {
            QList<Volume> volumes;
            if (const auto &disks = DriveManager::shared().physicalDisks())
                for (const PhysicalDisk &disk : *disks)
                    volumes.append(disk.allVolumes());
            return volumes;
        };
    if (!m_environment.runInBackground)
        m_environment.runInBackground = [](std::function<void()> fn) { Dispatch::global(std::move(fn), QoS::Utility); };
    if (!m_environment.runCommand)
        m_environment.runCommand = [](const QString &executable, const QStringList &arguments) {
            const SystemPaths *paths = Platform::current().paths;
            return runProcess(paths ? paths->resolve(executable) : executable, arguments, std::nullopt,
                              sweepCommandTimeout);
        };
    // Seconds become whole milliseconds: 0.5 gives 500.
    if (!m_environment.sleep)
        m_environment.sleep = [](double seconds) { QThread::msleep(qRound64(seconds * 1000)); };
    // Copies runInBackground into the closure, so this must follow that member's default; earlier
    // it would capture an empty function.
    if (!m_environment.offerAgain)
        m_environment.offerAgain = [run = m_environment.runInBackground](const QString &bsdName) {
            run([bsdName] {
                const SystemPaths *paths = Platform::current().paths;
                const QString diskutil = QStringLiteral("/usr/sbin/diskutil");
                const ProcessResult result = runProcess(paths ? paths->resolve(diskutil) : diskutil,
                                                        {QStringLiteral("mount"), bsdName}, std::nullopt,
                                                        offerAgainTimeout);
                // The result is only logged. A failed or refused mount is not tried again here.
                if (!result.timedOut && result.exitCode == 0)
                    Log::mounter().notice("Mounted %{public}s, which was held back during the sleep.", {bsdName});
                else
                    Log::mounter().info("%{public}s stays unmounted after wake: %{private}s", {bsdName, result.stderr});
            });
        };
    // A hold made here is a child of this object and dies with it; one passed in stays with its
    // owner.
    m_sleepHold = m_environment.sleepHold ? m_environment.sleepHold : new SleepMountHold(nullptr, nullptr, this);
    connect(m_sleepHold, &SleepMountHold::heldChanged, this, &DiskMounter::sleepHoldChanged);

    // Initial values are read, not written back.
    UserDefaults &defaults = UserDefaults::standard();
    m_blockUSBAutoMount = defaults.boolValue(blockUSBAutoMountKey, false);
    m_allowRequestedMounts = defaults.boolValue(allowRequestedMountsKey, false);
    m_ledger.now = m_environment.now;
    m_createdAt = m_environment.now();

    // These observers capture a bare pointer to this object, so the destructor has to remove them.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(AppNotificationNames::willManuallyMount, nullptr,
                                             [this](const Notification &n) { handleWillMount(n); }));
    m_observers.push_back(center.addObserver(AppNotificationNames::didFinishManualMount, nullptr,
                                             [this](const Notification &n) { handleDidFinishMount(n); }));

    // The list is delivered later on the main queue, as a published value is;
    // the current list is read then.
    connect(&store(), &PersistenceManager::blockedVolumesChanged, this, &DiskMounter::updateSessionState,
            Qt::QueuedConnection);

    // Opens the session at once if the saved settings, the blocked list or a running sleep already
    // call for it.
    updateSessionState();

    m_launchReconcile = scheduler().schedule(launchReconcileDelayMs, [self = QPointer<DiskMounter>(this)] {
        if (self)
            self->store().reconcileStartupBlockRulesAtLaunch();
    });
}

// Withdraws everything that could still call back into this object: the observers, the timers and
// the session.
DiskMounter::~DiskMounter()
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    for (NotificationCenter::Token token : m_observers)
        center.removeObserver(token);
    for (const auto &timer : m_withdrawals)
        timer->invalidate();
    if (m_launchReconcile)
        m_launchReconcile->invalidate();
    if (m_startupSweep)
        m_startupSweep->invalidate();
    stopDiskArbitration();
    // Clears the shared pointer only if it still names this object; a mounter installed since then
    // stays. The local copy is needed because a failed exchange writes into its first argument.
    DiskMounter *self = this;
    g_sharedDiskMounter.compare_exchange_strong(self, nullptr);
}

DiskMounter *DiskMounter::shared() { return g_sharedDiskMounter.load(); }

// Ownership does not move: the previous mounter is handed back, not deleted.
DiskMounter *DiskMounter::setShared(DiskMounter *mounter) { return g_sharedDiskMounter.exchange(mounter); }

PersistenceManager &DiskMounter::store() const
{
    return m_environment.store ? *m_environment.store : PersistenceManager::shared();
}

MainScheduler &DiskMounter::scheduler() const
{
    return m_environment.scheduler ? *m_environment.scheduler : MainScheduler::system();
}

// The value is saved even when unchanged, but the signal is sent only on a change. The session
// check comes last so that it sees the new value.
void DiskMounter::setBlockUSBAutoMount(bool on)
{
    UserDefaults::standard().setValue(blockUSBAutoMountKey, on);
    if (on != m_blockUSBAutoMount) {
        m_blockUSBAutoMount = on;
        Q_EMIT blockUSBAutoMountChanged();
    }
    updateSessionState();
}

// No session check is needed, since this setting changes the answers to mount questions and not
// whether they are asked.
void DiskMounter::setAllowRequestedMounts(bool on)
{
    UserDefaults::standard().setValue(allowRequestedMountsKey, on);
    if (on != m_allowRequestedMounts) {
        m_allowRequestedMounts = on;
        Q_EMIT allowRequestedMountsChanged();
    }
}

MountApprovalLedger DiskMounter::ledger() const
{
    std::lock_guard lock(m_ledgerLock);
    return m_ledger;
}

bool DiskMounter::isSleepHeld() const { return m_sleepHold->isHeld(); }

// Brings the session in line with the current need and does nothing when they already agree, so it
// can be called after any change. Turning USB blocking off with an empty list closes the session,
// unless the sleep hold is on.
void DiskMounter::updateSessionState()
{
    // While the system goes to sleep the session refuses whatever would mount.
    const bool needed = m_blockUSBAutoMount || !store().blockedVolumes().isEmpty() || isSleepHeld();
    if (needed && !m_session)
        startDiskArbitration();
    else if (!needed && m_session)
        stopDiskArbitration();
}

void DiskMounter::startDiskArbitration()
{
    if (m_session)
        return;
    Log::mounter().info("Starting Disk Arbitration session");
    // Without a framework or a session m_session stays null, and the next updateSessionState tries
    // again.
    DiskArbitration *framework = Platform::current().diskArbitration;
    std::unique_ptr<DASession> session = framework ? framework->createSession() : nullptr;
    if (!session)
        return;
    // Stored before the callbacks are registered, because approveMount lets every mount pass while
    // m_session is null.
    m_session = std::move(session);
    const QVariantMap match{{DADescriptionKey::VolumeMountable, true}};
    m_session->registerDiskAppearedCallback(match, [this](const DADisk &disk) { diskAppeared(disk); });
    m_session->registerDiskDisappearedCallback(match, [this](const DADisk &disk) { diskDisappeared(disk); });
    m_session->registerDiskMountApprovalCallback(match, [this](const DADisk &disk) { return approveMount(disk); });
    // Delivery begins only after all three callbacks are in place, so the session does not report
    // disks half set up.
    m_session->setScheduledOnMainQueue(true);
    scheduleStartupMaintenance();
}

// Stops delivery first, then empties the ledger: disks may come and go unseen while no session
// runs, so old entries would mislead the next one. Disks held back for sleep are kept.
void DiskMounter::stopDiskArbitration()
{
    if (!m_session)
        return;
    m_session->setScheduledOnMainQueue(false);
    {
        std::lock_guard lock(m_ledgerLock);
        m_ledger.approvals.clear();
        m_ledger.appearances.clear();
    }
    m_session.reset();
}

// Arranges at most one sweep per object. A session opened 12 s after creation sweeps at about 17
// s; one opened at 30 s or later gets none, and the flag then rules it out for good.
void DiskMounter::scheduleStartupMaintenance()
{
    if (m_hasPerformedStartupMaintenance)
        return;
    if (m_createdAt.msecsTo(m_environment.now()) >= startupSweepWindowMs) {
        // Too late: whatever is mounted now, the user has seen it mounted.
        m_hasPerformedStartupMaintenance = true;
        return;
    }
    // A session closed and reopened during the delay keeps the timer already running instead of
    // arming a second.
    if (m_startupSweep && m_startupSweep->isValid())
        return;
    m_startupSweep = scheduler().schedule(startupSweepDelayMs, [self = QPointer<DiskMounter>(this)] {
        // The session may have closed during the delay. The flag then stays unset, so a later
        // session can still arrange the sweep.
        if (!self || !self->m_session || self->m_hasPerformedStartupMaintenance)
            return;
        self->m_hasPerformedStartupMaintenance = true;
        // The blocked list is read now, not when the timer was armed, so changes made in between
        // count.
        self->unmountBlockedVolumes(self->store().blockedVolumes());
    });
}

// The background job gets copies of the list and the services and no pointer to this object, so it
// may outlive the mounter. Its notices go through the main queue and are dropped if no
// notification manager is installed then.
void DiskMounter::unmountBlockedVolumes(const QList<ManagedVolumeInfo> &infos)
{
    const BlockedVolumeSweep::Notifier notify = [](const QString &name, const QString &volumeUUID) {
        MainQueue::perform([name, volumeUUID] {
            if (NotificationManaging *notifications = NotificationManaging::shared())
                notifications->blockedVolumeStillMounted(name, volumeUUID);
        });
    };
    m_environment.runInBackground(
        [infos, run = m_environment.runCommand, sleep = m_environment.sleep, notify] {
            BlockedVolumeSweep::run(infos, run, sleep, notify);
        });
}

// Enters the approval on the calling thread, so it stands in the ledger before this handler
// returns; only the timer waits for the main thread.
void DiskMounter::handleWillMount(const Notification &notification)
{
    const std::optional<QString> identifier = deviceIdentifier(notification);
    if (!identifier)
        return;
    // The same expiry goes into the ledger and to the timer, to tell this approval from a renewed
    // one. If a disk is announced at 0 s and again at 40 s, the first timer brings 60 s while the
    // entry holds 100 s.
    QDateTime expiry;
    {
        std::lock_guard lock(m_ledgerLock);
        expiry = m_ledger.now().addMSecs(approvalLifetimeMs);
        m_ledger.approvals.insert(identifier->toLower(), expiry);
    }
    // Timers are armed on the main thread; the notice may come from a worker.
    auto arm = [self = QPointer<DiskMounter>(this), key = *identifier, expiry] {
        if (!self)
            return;
        // Drops finished timers at each new arming, so the list does not grow with every mount. It
        // needs no lock, being touched only on the main thread.
        auto &withdrawals = self->m_withdrawals;
        std::erase_if(withdrawals, [](const auto &timer) { return !timer->isValid(); });
        withdrawals.push_back(self->scheduler().schedule(approvalLifetimeMs, [self, key, expiry] {
            if (!self)
                return;
            std::lock_guard lock(self->m_ledgerLock);
            self->m_ledger.withdrawApproval(key, expiry);
        }));
    };
    if (MainQueue::isMainThread())
        arm();
    else
        MainQueue::perform(std::move(arm));
}

// Ends the approval when the manual mount is over, whether or not it was used, so a leftover
// cannot let a later automatic mount through. The key is lower-cased as on entry.
void DiskMounter::handleDidFinishMount(const Notification &notification)
{
    const std::optional<QString> identifier = deviceIdentifier(notification);
    if (!identifier)
        return;
    std::lock_guard lock(m_ledgerLock);
    m_ledger.approvals.remove(identifier->toLower());
}

void DiskMounter::sleepHoldChanged(bool held)
{
    // Opens the session even when no blocking is set, since refusing mounts needs one.
    if (held) {
        Log::mounter().notice("The system goes to sleep: no disk mounts until it wakes.");
        updateSessionState();
        return;
    }
    // The list is emptied before anything is offered, so a disk refused again by a new sleep goes
    // into a fresh list. The session check follows: if only the sleep needed the session, it
    // closes and the offers meet no question from it.
    const QStringList heldBack = std::exchange(m_heldBackForSleep, {});
    updateSessionState();
    if (heldBack.isEmpty())
        return;
    Log::mounter().notice("Awake: offering %{public}ld disk(s) held back during the sleep again.",
                          {qlonglong(heldBack.size())});
    // Each is offered as a disk that has just appeared: the approval
    // question, if blocking still applies, counts its mount as automatic.
    if (m_session) {
        // Must come before the offers. A disk that appeared an hour ago would otherwise be old
        // enough to pass as a requested mount.
        std::lock_guard lock(m_ledgerLock);
        for (const QString &bsdName : heldBack)
            m_ledger.appearances.insert(bsdName.toLower(), m_ledger.now());
    }
    for (const QString &bsdName : heldBack)
        m_environment.offerAgain(bsdName);
}

// The lock ends with the inner block, before the notice is posted: an observer that called
// ledger() under it would deadlock, as the mutex is not recursive. A disk without a BSD name is
// not recorded but is still announced.
void DiskMounter::diskAppeared(const DADisk &disk)
{
    if (const auto bsd = nonEmpty(disk.bsdName)) {
        std::lock_guard lock(m_ledgerLock);
        m_ledger.appearances.insert(bsd->toLower(), m_ledger.now());
    }
    NotificationCenter::defaultCenter().post(AppNotificationNames::diskAppearanceDidChange);
}

// Also takes the disk off the sleep list, so wake does not offer one that is gone. Names are
// compared without regard to case, matching the lower-cased ledger keys.
void DiskMounter::diskDisappeared(const DADisk &disk)
{
    if (const auto bsd = nonEmpty(disk.bsdName)) {
        m_heldBackForSleep.removeIf([&](const QString &name) { return name.compare(*bsd, Qt::CaseInsensitive) == 0; });
        std::lock_guard lock(m_ledgerLock);
        m_ledger.appearances.remove(bsd->toLower());
    }
    NotificationCenter::defaultCenter().post(AppNotificationNames::diskAppearanceDidChange);
}

// No value lets the mount pass; a dissenter refuses it. Facts that cost a lookup or change the
// ledger are handed over as functions, so the decision can ask for them only when needed. They
// refer to locals here, so the input must not be kept beyond this call.
std::optional<DADissenter> DiskMounter::approveMount(const DADisk &disk)
{
    if (!m_session)
        return std::nullopt;
    const std::optional<QString> bsdName = nonEmpty(disk.bsdName);
    const std::optional<QVariantMap> description = m_session->copyDescription(disk);
    // Without a description there is nothing to judge by, and the mount passes.
    if (!description)
        return std::nullopt;
    const std::optional<QString> volumeUUID = uuidString(description->value(DADescriptionKey::VolumeUUID));
    const std::optional<QString> diskUUID = uuidString(description->value(DADescriptionKey::MediaUUID));

    // The two ledger facts take the lock each on their own: nothing else runs under it.
    MountApprovalDecision::Input input;
    input.isSleepHeld = isSleepHeld();
    input.isDiskImage = isDiskImage(*description);
    // Using up an approval changes the ledger, so it is left to the decision instead of being done
    // up front.
    input.consumeApproval = [&] {
        std::lock_guard lock(m_ledgerLock);
        return m_ledger.consumeApproval(bsdName, volumeUUID, diskUUID);
    };
    input.blockUSBAutoMount = m_blockUSBAutoMount;
    input.busProtocol = [&] { return busProtocol(disk, *description); };
    input.volumeUUID = volumeUUID;
    input.diskUUID = diskUUID;
    // The list is read at each question, so a volume added a moment ago already counts. The
    // comparison is exact, including case.
    input.isBlockedVolumeID = [this](const QString &key) {
        for (const ManagedVolumeInfo &info : store().blockedVolumes())
            if (info.id() == key)
                return true;
        return false;
    };
    // A volume without a UUID is no duplicate, and the inventory is then not consulted.
    input.isDuplicateUUID = [&] {
        return volumeUUID && Volume::isUUID(*volumeUUID, bsdName, m_environment.knownVolumes());
    };
    input.allowRequestedMounts = m_allowRequestedMounts;
    input.isAutomaticMount = [&] {
        std::lock_guard lock(m_ledgerLock);
        return m_ledger.isAutomaticMount(bsdName);
    };

    const MountApprovalDecision decision = MountApprovalDecision::decide(input);
    const QString shownName = bsdName.value_or(unknownVolume);
    if (decision.isAllowed()) {
        if (decision.reason() == MountApprovalDecision::AllowReason::requestedMount)
            Log::mounter().notice("Allowing requested mount of blocked volume %{public}s.", {shownName});
        return std::nullopt;
    }
    // The same disk may be asked about more than once during a sleep, so its name is listed once.
    // A disk without a BSD name is refused too, but cannot be offered again.
    if (decision.heldForSleep()) {
        if (bsdName && !m_heldBackForSleep.contains(*bsdName, Qt::CaseInsensitive))
            m_heldBackForSleep.append(*bsdName);
        Log::mounter().notice("Dissenting mount of %{public}s until wake: the system is going to sleep.", {shownName});
        return DADissenter{kDAReturnNotPermitted, QString()};
    }
    // A refused listed volume may mean /etc/fstab lacks its startup rule.
    if (decision.blockedByList())
        store().scheduleStartupBlockReconcile();
    Log::mounter().notice("Dissenting auto-mount for %{public}s.", {shownName});
    return DADissenter{kDAReturnNotPermitted, QString()};
}

// Tries the disk's own description, then that of its whole disk, then the registry, and takes the
// first answer. For a partition such as disk4s1 the protocol may be stated only on disk4. The
// caller must have checked that a session exists.
std::optional<QString> DiskMounter::busProtocol(const DADisk &disk, const QVariantMap &description) const
{
    if (auto protocol = protocolIn(description))
        return protocol;
    if (const std::optional<DADisk> whole = m_session->copyWholeDisk(disk))
        if (const std::optional<QVariantMap> wholeDescription = m_session->copyDescription(*whole))
            if (auto protocol = protocolIn(*wholeDescription))
                return protocol;
    // A local state read here; the approval must answer on the main thread.
    IORegistry *registry = Platform::current().ioRegistry;
    if (!registry || disk.bsdName.isEmpty())
        return std::nullopt;
    const std::optional<QVariant> characteristics =
        registry->searchProperty(disk.bsdName, IORegistry::ProtocolCharacteristicsKey);
    // The registry value has to be a map holding a string; anything else leaves the protocol
    // unknown.
    if (!characteristics || characteristics->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant interconnect = characteristics->toMap().value(IORegistry::PhysicalInterconnectKey);
    if (interconnect.typeId() != QMetaType::QString)
        return std::nullopt;
    return interconnect.toString();
}

// Accepts only a QUuid and writes it without braces in upper case, giving volume and media UUIDs
// one form for comparison. A UUID that arrives as plain text counts as missing.
std::optional<QString> DiskMounter::uuidString(const QVariant &value)
{
    if (value.typeId() != QMetaType::QUuid)
        return std::nullopt;
    return value.toUuid().toString(QUuid::WithoutBraces).toUpper();
}

// Only this exact model text counts; a missing model or one of another type means the disk is not
// treated as an image.
bool DiskMounter::isDiskImage(const QVariantMap &description)
{
    const QVariant model = description.value(DADescriptionKey::DeviceModel);
    return model.typeId() == QMetaType::QString && model.toString() == QLatin1String("Disk Image");
}

} // namespace larkspire
