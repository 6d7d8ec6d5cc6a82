// A setting another program writes into the settings file while the app runs
// (`defaults write`, an editor) reaches the object that acts on it, as the
// Settings window's own control brings it there.
#include "Managers/OutsideSettingsRouter.h"

#include "Managers/DiskMounter.h"
#include "Managers/DriveManager.h"
#include "Managers/HotkeyManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/LowSpaceRules.h"
#include "Managers/NotificationManager.h"
#include "Managers/PersistenceManager.h"
#include "Managers/UpdaterController.h"
#include "Managers/WakeRemountManager.h"
#include "Platform/HotKeys.h"
#include "Platform/Linux/FeedUpdater.h"
#include "Platform/UserDefaults.h"
#include "Platform/UserNotifications.h"
#include "Utilities/PropertyList.h"
#include "support/FakeFstabAccess.h"
#include "support/ManualScheduler.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

/// A desktop notification centre that allows everything and keeps what it was given.
class AllowingNoticeCentre : public UserNotifications {
public:
    int authorizationRequests = 0;
    QList<Request> posted;

    void setResponseHandler(ResponseHandler) override {}
    void setCategories(const QList<Category> &) override {}
    void authorizationStatus(std::function<void(AuthorizationStatus)> completion) override
    {
        completion(AuthorizationStatus::authorized);
    }
    void requestAuthorization(std::function<void(bool, const std::optional<QString> &)> completion) override
    {
        ++authorizationRequests;
        completion(true, std::nullopt);
    }
    void add(const Request &request, ErrorCompletion completion) override
    {
        posted.append(request);
        completion(std::nullopt);
    }
    std::optional<QString> openSystemNotificationSettings() override { return QStringLiteral("none"); }
};

/// Global hot keys that register whatever they are given.
class AcceptingHotKeys : public HotKeys {
public:
    QSet<int> registered;
    int installHandler(Handler) override { return noErr; }
    void removeHandler() override {}
    int registerHotKey(int id, quint16, quint32) override
    {
        registered.insert(id);
        return noErr;
    }
    void unregisterHotKey(int id) override { registered.remove(id); }
};

/// Writes keys into the settings file as another program does: the file read,
/// changed and written anew, renamed over the old one. An invalid value removes the key.
void writeFromOutside(const QString &path, const QVariantMap &changes)
{
    QVariantMap values;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const auto parsed = PropertyList::parse(file.readAll());
        if (parsed)
            values = parsed->toMap();
        file.close();
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (it.value().isValid())
            values.insert(it.key(), it.value());
        else
            values.remove(it.key());
    }
    const QString fresh = path + QStringLiteral(".outside");
    QFile out(fresh);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(PropertyList::toXml(QVariant(values)));
    out.close();
    ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
}

/// The app's managers on a simulated Mac, their settings in a real settings
/// file, the router made as the composition root makes it.
class OutsideSettingsTest : public ::testing::Test {
protected:
    OutsideSettingsTest()
        : path(home.filePath(QStringLiteral("com.tarnwick.larkspire.plist"))),
          mac(SimulatedMacManagers::Options{QStringLiteral("test"), path, fstab})
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        ASSERT_TRUE(mac.waitForDisks());
        UserDefaults &defaults = mac.scope().defaults();
        // The file exists before anything is written from outside, as it does
        // once the app has run.
        defaults.setValue(QStringLiteral("showInternalDisks"), false);

        DiskMounter::Environment environment;
        environment.scheduler = &mounterTimers;
        environment.store = &mac.persistence();
        mounter = std::make_unique<DiskMounter>(environment);
        NotificationManager::Services noticeServices;
        noticeServices.center = &centre;
        noticeServices.defaults = &defaults;
        notifications = std::make_unique<NotificationManager>(noticeServices);
        notifications->start();
        HotkeyManager::Services hotkeyServices;
        hotkeyServices.hotKeys = &keys;
        hotkeyServices.actions = [](HotkeyAction) { return HotkeyManager::ActionHooks{}; };
        hotkeys = std::make_unique<HotkeyManager>(defaults, hotkeyServices);
        FeedUpdater::Options feed;
        feed.feedURL = QUrl(QStringLiteral("https://updates.invalid/larkspire.json"));
        feed.defaults = &defaults;
        feed.scheduler = &updateTimers;
        updater = std::make_unique<FeedUpdater>(feed);
        updaterController = std::make_unique<UpdaterController>(*updater);
        router = std::make_unique<OutsideSettingsRouter>(
            defaults, OutsideSettingsRouter::Owners{&mac.persistence(), mounter.get(), notifications.get(),
                                                    &mac.keepAlive(), hotkeys.get(), updater.get(),
                                                    updaterController.get()});
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        router.reset();
        updaterController.reset();
        updater.reset();
        hotkeys.reset();
        notifications.reset();
        mounter.reset();
    }

    bool isMounted(const QString &name)
    {
        const auto info =
            SimulatedMac::plist(mac.mac().run("/usr/sbin/diskutil", {"info", "-plist", mac.mac().deviceOf(name)}));
        return info && !info->value("MountPoint").toString().isEmpty();
    }

    QTemporaryDir home;
    QString path;
    std::shared_ptr<test::FakeFstabAccess> fstab = std::make_shared<test::FakeFstabAccess>();
    SimulatedMacManagers mac;
    ManualScheduler mounterTimers;
    ManualScheduler updateTimers;
    AllowingNoticeCentre centre;
    AcceptingHotKeys keys;
    std::unique_ptr<DiskMounter> mounter;
    std::unique_ptr<NotificationManager> notifications;
    std::unique_ptr<HotkeyManager> hotkeys;
    std::unique_ptr<FeedUpdater> updater;
    std::unique_ptr<UpdaterController> updaterController;
    std::unique_ptr<OutsideSettingsRouter> router;
};

constexpr int kFollowBound = 5000;

} // namespace

// Every switch the Settings window shows, written into the file from outside,
// then turned back with the window's own control, then written again: each
// time the object that acts on it is in the same state, with the same effects.
TEST_F(OutsideSettingsTest, EverySwitchTheWindowShowsActsWhenWrittenFromOutside)
{
    UserDefaults &defaults = mac.scope().defaults();
    PersistenceManager &store = mac.persistence();
    KeepAliveManager &keepAlive = mac.keepAlive();
    WakeRemountManager wakeRemount(defaults, WakeRemountManager::Operations());
    struct Row {
        QString key;
        /// The value a fresh install has; the outside write gives the other.
        bool fallback;
        /// What the window's control calls.
        std::function<void(bool)> viaWindow;
        /// Whether the owner is in the state `on` gives, its effects included.
        std::function<bool(bool)> holds;
        /// Work the owner starts at each change (counted); empty: none.
        std::function<int()> actions = {};
    };
    const QList<Row> rows = {
        {NotificationManager::enabledKey, false, [&](bool on) { notifications->setEnabled(on); },
         [&](bool on) {
             // A notice is posted exactly while on (an idle unmount's, here).
             const qsizetype before = centre.posted.size();
             const bool posted = notifications->idleUnmounted(QStringLiteral("Idle"), QStringLiteral("v1"));
             return notifications->isEnabled() == on && posted == on && (centre.posted.size() > before) == on;
         }},
        {DiskMounter::blockUSBAutoMountKey, false, [&](bool on) { mounter->setBlockUSBAutoMount(on); },
         [&](bool on) { return mounter->blockUSBAutoMount() == on && mounter->isSessionActive() == on; }},
        {DiskMounter::allowRequestedMountsKey, false, [&](bool on) { mounter->setAllowRequestedMounts(on); },
         [&](bool on) { return mounter->allowRequestedMounts() == on; }},
        // Each change runs the startup-rule update the switch runs.
        {PersistenceManager::blockAtStartupKey, false, [&](bool on) { store.setBlockAtStartup(on); },
         [&](bool on) { return store.blockAtStartup() == on && !store.isUpdatingStartupRules(); },
         [&] { return fstab->readCount(); }},
        {KeepAliveManager::enabledKey, true, [&](bool on) { keepAlive.setEnabled(on); },
         [&](bool on) { return keepAlive.isEnabled() == on; }},
        {KeepAliveManager::remountOnNetworkChangeKey, true, [&](bool on) { keepAlive.setRemountOnNetworkChange(on); },
         [&](bool on) { return keepAlive.remountOnNetworkChange() == on; }},
        {KeepAliveManager::remountOnWakeKey, true, [&](bool on) { keepAlive.setRemountOnWake(on); },
         [&](bool on) { return keepAlive.remountOnWake() == on; }},
        {HotkeyManager::enabledKey, false, [&](bool on) { defaults.setValue(HotkeyManager::enabledKey, on); },
         [&](bool on) { return hotkeys->isListening() == on && !keys.registered.isEmpty() == on; }},
        {FeedUpdater::automaticChecksKey, false, [&](bool on) { updaterController->setAutomaticallyChecksForUpdates(on); },
         [&](bool on) {
             // The next check is scheduled exactly while on.
             return updaterController->automaticallyChecksForUpdates() == on
                 && (updateTimers.pendingCount() > 0) == on;
         }},
        // Read where they are used: the owner's reading follows the file.
        {WakeRemountManager::enabledKey, true, [&](bool on) { defaults.setValue(WakeRemountManager::enabledKey, on); },
         [&](bool on) { return wakeRemount.isEnabled() == on; }},
        {QStringLiteral("lowSpaceWarningEnabled"), true,
         [&](bool on) { defaults.setValue(QStringLiteral("lowSpaceWarningEnabled"), on); },
         [&](bool on) { return LowSpaceRules::threshold(defaults).has_value() == on; }},
    };

    QSet<QString> covered;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key.toStdString());
        covered.insert(row.key);
        const bool changed = !row.fallback;
        ASSERT_TRUE(row.holds(row.fallback)) << "before";
        const auto reaches = [&](bool on, const std::function<void()> &change) {
            const int before = row.actions ? row.actions() : 0;
            change();
            return spinUntil([&] { return row.holds(on) && (!row.actions || row.actions() > before); },
                             kFollowBound);
        };
        EXPECT_TRUE(reaches(changed, [&] { writeFromOutside(path, {{row.key, changed}}); }))
            << "written from outside";
        EXPECT_TRUE(reaches(row.fallback, [&] { row.viaWindow(row.fallback); })) << "the window's control";
        EXPECT_TRUE(reaches(changed, [&] { writeFromOutside(path, {{row.key, changed}}); })) << "written again";
        // A key removed from the file reads as a fresh install has it.
        EXPECT_TRUE(reaches(row.fallback, [&] { writeFromOutside(path, {{row.key, QVariant()}}); }))
            << "removed from outside";
    }

    // Every routed key that is no saved list has a row here or below.
    const QStringList elsewhere = {KeepAliveManager::retryIntervalKey};
    for (const QString &key : router->routedKeys()) {
        if (PersistenceManager::savedListKeys().contains(key) || key.startsWith(QStringLiteral("hotkey"))
            || elsewhere.contains(key))
            continue;
        EXPECT_TRUE(covered.contains(key)) << key.toStdString() << " has a route but no row";
    }
}

// The retry interval's picker and the hot-key recorder: values of other kinds,
// including ones the window never offers.
TEST_F(OutsideSettingsTest, TheRetryIntervalAndTheShortcutsWrittenFromOutsideAreTheOnesInUse)
{
    KeepAliveManager &keepAlive = mac.keepAlive();
    const auto [ejectCode, ejectModifiers] = HotkeyManager::storageKeys(HotkeyAction::ejectAll);
    const auto [mountCode, mountModifiers] = HotkeyManager::storageKeys(HotkeyAction::mountAll);
    const HotkeyShortcut eject(14, HotkeyShortcut::command | HotkeyShortcut::control);
    struct Step {
        const char *what;
        QVariantMap write;
        std::function<bool()> holds;
    };
    const Step steps[] = {
        {"an interval the picker offers", {{KeepAliveManager::retryIntervalKey, 120}},
         [&] { return keepAlive.retryInterval() == 120; }},
        {"an interval it does not offer reads as the default",
         {{KeepAliveManager::retryIntervalKey, 7}},
         [&] { return keepAlive.retryInterval() == 30; }},
        {"a text where a number belongs", {{KeepAliveManager::retryIntervalKey, QStringLiteral("60")}},
         [&] { return keepAlive.retryInterval() == 30; }},
        {"an interval again", {{KeepAliveManager::retryIntervalKey, 300.0}},
         [&] { return keepAlive.retryInterval() == 300; }},
        {"a shortcut for an action that had none",
         {{ejectCode, qint64(eject.keyCode)}, {ejectModifiers, qint64(eject.modifiers)}},
         [&] { return hotkeys->shortcut(HotkeyAction::ejectAll) == eject; }},
        {"the shortcut another action holds is refused",
         {{mountCode, qint64(eject.keyCode)}, {mountModifiers, qint64(eject.modifiers)}},
         [&] {
             return hotkeys->shortcut(HotkeyAction::ejectAll) == eject
                 && hotkeys->shortcut(HotkeyAction::mountAll) == hotkeys->mountShortcut()
                 && !(hotkeys->mountShortcut() == eject);
         }},
        {"a removed pair clears an optional action", {{ejectCode, QVariant()}, {ejectModifiers, QVariant()}},
         [&] { return !hotkeys->shortcut(HotkeyAction::ejectAll).has_value(); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        writeFromOutside(path, step.write);
        EXPECT_TRUE(spinUntil(step.holds, kFollowBound));
    }
}

// The run: USB blocking switched on in the file while the app runs;
// a stick plugged afterwards is not mounted.
TEST_F(OutsideSettingsTest, USBBlockingWrittenFromOutsideRefusesTheNextStick)
{
    ASSERT_FALSE(mounter->isSessionActive());
    writeFromOutside(path, {{DiskMounter::blockUSBAutoMountKey, true}});
    ASSERT_TRUE(spinUntil([&] { return mounter->isSessionActive(); }, kFollowBound));
    ASSERT_TRUE(mac.mac().control("attach", {"stick"}).succeeded());
    EXPECT_FALSE(isMounted("UNTITLED"));
}
