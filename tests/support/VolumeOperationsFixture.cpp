/*
 * Builds a simulated Mac with a drive manager on it for each test and takes it down again. SetUp
 * works from the bottom up: platform and services, then the settings store and keep-alive manager,
 * then the drive manager that uses them, ending with one awaited refresh. Tests put the machine
 * into a state through diskutil or fault, start an operation and spin the event loop until its
 * completion arrives. Manual-mount events and worker pauses share one mutex, and their accessors
 * return copies.
 */
#include "support/VolumeOperationsFixture.h"

#include "Platform/NotificationCenter.h"
#include "Utilities/AppNotificationNames.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/TimeMachineDetector.h"
#include "support/QuietKeepAlive.h"
#include "support/TestWaiting.h"

namespace larkspire::test {
namespace {
// The simulated time is this start plus clockMs and moves only when a test sets it: setClock(90)
// gives 09:01:30 UTC.
const QDateTime kStart = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
} // namespace

void RecordingWakePlan::excludeVolumes(const QList<Volume> &volumes)
{
    QStringList names;
    for (const Volume &volume : volumes)
        names.append(volume.name);
    // The names are gathered before locking, so the lock covers just the append; a call with no
    // volumes still leaves an empty list as its entry.
    std::lock_guard lock(m_mutex);
    m_edits.append(names);
}

QList<QStringList> RecordingWakePlan::edits() const
{
    std::lock_guard lock(m_mutex);
    return m_edits;
}

void VolumeOperationsFixture::SetUp()
{
    // A fatal assertion leaves SetUp at once and GoogleTest skips the test body, but TearDown
    // still runs.
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    scope = std::make_unique<PlatformScope>(mac.root());
    services = std::make_unique<SimulatedPlatform>(mac.root());
    services->install(scope->platform());
    // Set after install(), so that these test doubles are what the platform ends up with, whatever
    // install() put there.
    scope->platform().launcher = &launcher;
    scope->platform().passwordStore = &passwords;
    scope->platform().folderOpener = &opener;
    scope->platform().now = [this] { return kStart.addMSecs(clockMs.load()); };
    // Every operation refreshes by itself; the workspace's debounced refreshes
    // would only add timers of their own to the hand-stepped scheduler.
    scope->platform().workspace = nullptr;
    // This cache and the log are reached through static calls and would otherwise carry over from
    // an earlier test in the same process.
    TimeMachineDetector::resetDestinationCache();
    Log::clearEntries();

    for (const QString &name : {AppNotificationNames::willManuallyMount, AppNotificationNames::didFinishManualMount}) {
        const QString tag = name == AppNotificationNames::willManuallyMount ? QStringLiteral("will:")
                                                                             : QStringLiteral("did:");
        scope->notifications().addObserver(name, nullptr, [this, tag](const Notification &n) {
            std::lock_guard lock(m_mutex);
            m_manualMountEvents.append(tag + n.userInfo.value(AppNotificationNames::deviceIdentifierKey).toString());
        });
    }

    store = std::make_unique<PersistenceManager>(scope->defaults());
    KeepAliveManager::Options options = quietKeepAliveOptions(store.get(), &scope->defaults());
    options.loginMountRetryAction = [] {};
    // Keep-alive gets "no list known" here, which differs from a list with no disks.
    options.physicalDisks = [] { return std::optional<QList<PhysicalDisk>>(); };
    keepAlive = std::make_unique<KeepAliveManager>(options);
    // setShared() hands back the instance it replaces, which TearDown puts back.
    m_previousKeepAlive = KeepAliveManager::setShared(keepAlive.get());
    m_previousWakePlan = WakeRemountPlanEditing::setShared(&wakePlan);

    DriveManager::Environment environment;
    environment.scheduler = &scheduler;
    // No refresh starts by itself, so the one awaited at the end of SetUp is the first.
    environment.refreshOnCreation = false;
    // The pause is noted instead of slept through, so tests lose no time; it is called on worker
    // threads, hence the lock.
    environment.pauseWorker = [this](int ms) {
        std::lock_guard lock(m_mutex);
        m_pauses.append(ms);
    };
    manager = std::make_unique<DriveManager>(store.get(), environment);
    // The signal carries no value and the error may be unset when it arrives, so only an error
    // that is present is added.
    QObject::connect(manager.get(), &DriveManager::userActionErrorChanged, manager.get(), [this] {
        if (manager->userActionError())
            publishedAlerts.append(*manager->userActionError());
    });
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(manager->physicalDisks().has_value());
    // Drops the launches that the set-up refresh made, so a test sees only its own.
    launcher.clear();
}

void VolumeOperationsFixture::TearDown()
{
    // Held tools have to be let go before the wait for idle below, since background work waiting
    // on them could not end.
    mac.control(QStringLiteral("fault"), {QStringLiteral("--release")});
    mac.control(QStringLiteral("fault"), {QStringLiteral("--clear")});
    Dispatch::waitForGlobalIdle();
    // Results already on their way to the main thread arrive while the services still exist.
    QCoreApplication::processEvents();
    // The manager goes first because it was given pointers to the store and the scheduler.
    manager.reset();
    WakeRemountPlanEditing::setShared(m_previousWakePlan);
    // The previous instance is shared again before this one is destroyed, so the shared pointer
    // never refers to a dead object.
    KeepAliveManager::setShared(m_previousKeepAlive);
    keepAlive.reset();
    store.reset();
    services.reset();
    scope.reset();
}

bool VolumeOperationsFixture::refresh()
{
    bool done = false;
    manager->refreshDrives(QoS::UserInitiated, [&done] { done = true; });
    // False means that the time ran out; it says nothing about what the refresh found.
    return waitUntil([&done] { return done; });
}

std::optional<Volume> VolumeOperationsFixture::volume(const QString &name) const
{
    if (!manager->physicalDisks())
        return std::nullopt;
    // The first match in list order wins if two volumes have the same name.
    for (const PhysicalDisk &disk : *manager->physicalDisks()) {
        for (const Volume &v : disk.allVolumes()) {
            if (v.name == name)
                return v;
        }
    }
    return std::nullopt;
}

std::optional<PhysicalDisk> VolumeOperationsFixture::diskHolding(const QString &volumeName) const
{
    if (!manager->physicalDisks())
        return std::nullopt;
    for (const PhysicalDisk &disk : *manager->physicalDisks()) {
        for (const Volume &v : disk.allVolumes()) {
            if (v.name == volumeName)
                return disk;
        }
    }
    return std::nullopt;
}

bool VolumeOperationsFixture::diskutil(const QStringList &arguments) const
{
    return mac.run(QStringLiteral("/usr/sbin/diskutil"), arguments).succeeded();
}

bool VolumeOperationsFixture::fault(const QString &verb, const QStringList &arguments) const
{
    return mac.control(QStringLiteral("fault"), QStringList{QStringLiteral("diskutil"), verb} + arguments).succeeded();
}

std::optional<OperationResult>
VolumeOperationsFixture::waitForCompletion(const std::function<void(OperationCompletion)> &start)
{
    std::optional<OperationResult> result;
    int calls = 0;
    start([&](const OperationResult &r) {
        result = r;
        ++calls;
    });
    // An empty result means that no completion came within the bound, as opposed to an operation
    // that completed with a failure.
    if (!waitUntil([&] { return result.has_value(); }))
        return std::nullopt;
    // A completion runs at most once: give a second call the chance to show.
    QCoreApplication::processEvents();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(calls, 1);
    return result;
}

bool VolumeOperationsFixture::waitUntil(const std::function<bool()> &done, int boundMs)
{
    return spinUntil(done, boundMs);
}

QStringList VolumeOperationsFixture::manualMountEvents() const
{
    std::lock_guard lock(m_mutex);
    return m_manualMountEvents;
}

QList<int> VolumeOperationsFixture::pauses() const
{
    std::lock_guard lock(m_mutex);
    return m_pauses;
}

} // namespace larkspire::test
