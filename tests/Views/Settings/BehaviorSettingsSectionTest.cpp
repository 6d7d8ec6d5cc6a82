/*
 * Tests which rows the Behavior section shows, what they say, and how its switches work with the
 * managers behind them. The first tests call BehaviorSettingsRules directly, with a plain state
 * and no widgets. The others build a section from the BehaviorSection fixture, whose managers are
 * real but rest on fakes for the login item, notifications, fstab access and alerts. State is
 * changed through a click, a stored default or a fake, and the section is expected to follow in
 * place without being rebuilt. The last test puts the section into the whole General tab.
 */
#include "Managers/DiskMounter.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/UpdaterController.h"
#include "Platform/Updater.h"
#include "Views/Settings/AboutSettingsSection.h"
#include "Views/Settings/DisplaySettingsSection.h"
#include "Views/Settings/FullDiskAccessStatus.h"
#include "Views/Settings/GeneralSettingsView.h"
#include "Views/Settings/KeepAliveSettingsSection.h"
#include "Views/Settings/LogsSettingsSection.h"
#include "Views/Settings/PermissionsSettingsSection.h"
#include "support/PopoverTestManagers.h"
#include "support/QuietKeepAlive.h"
#include "Managers/LaunchAtLoginManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Linux/LogindPowerEvents.h"
#include "Platform/LoginItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/UserNotifications.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Settings/BehaviorSettingsRules.h"
#include "Views/Settings/BehaviorSettingsSection.h"
#include "support/FakeFstabAccess.h"
#include "support/FakePowerEvents.h"
#include "support/ManualScheduler.h"
#include "support/ScriptedAlertPresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using Row = BehaviorSettingsRules::Row;
using StartupStatusKind = BehaviorSettingsRules::StartupBlockStatus::Kind;

namespace {

// A login item whose registration succeeds or is refused as the test chooses, with the status held
// in a field.
class FakeLoginItem : public LoginItem {
public:
    Status status() const override { return current; }
    bool registerItem(QString *error) override
    {
        // A refusal leaves `current` as it was. The caller has to pass a valid `error` whenever a
        // refusal is set, since it is written without a check.
        if (refusal) {
            *error = *refusal;
            return false;
        }
        current = Status::enabled;
        return true;
    }
    bool unregisterItem(QString *) override
    {
        current = Status::notRegistered;
        return true;
    }
    void openSystemSettingsLoginItems() override { ++settingsOpened; }

    Status current = Status::notRegistered;
    // Empty means that registration succeeds; a text makes it fail with that text.
    std::optional<QString> refusal;
    int settingsOpened = 0;
};

// Answers every request before the call returns, so tests can check the result right after a click
// instead of waiting.
class FakeCentre : public UserNotifications {
public:
    void setResponseHandler(ResponseHandler) override {}
    void setCategories(const QList<Category> &) override {}
    void authorizationStatus(std::function<void(AuthorizationStatus)> completion) override { completion(status); }
    void requestAuthorization(std::function<void(bool, const std::optional<QString> &)> completion) override
    {
        // Permission is granted exactly when the status is already authorized. A refusal comes
        // without an error text, as a plain "no".
        completion(status == AuthorizationStatus::authorized, std::nullopt);
    }
    void add(const Request &, ErrorCompletion completion) override { completion(std::nullopt); }
    std::optional<QString> openSystemNotificationSettings() override
    {
        // Counts attempts, including those that fail because `settingsPage` is false. An empty
        // result means the settings opened; a text is the reason they did not.
        ++settingsOpened;
        if (!settingsPage)
            return QStringLiteral("No notification settings are known for this desktop");
        return std::nullopt;
    }
    DenialCause denialCause() const override { return cause; }
    AuthorizationStatus status = AuthorizationStatus::authorized;
    DenialCause cause = DenialCause::unknown;
    bool settingsPage = true;
    int settingsOpened = 0;
};

// Does nothing and has nothing to report; it is there because the General tab needs a controller,
// which needs an updater.
class IdleUpdater : public Updater {
public:
    bool canCheckForUpdates() const override { return true; }
    bool automaticallyChecksForUpdates() const override { return false; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    void checkForUpdates() override {}
    void setUserDriverDelegate(UpdaterUserDriverDelegate *) override {}
};

// Owns everything a section points to. Sections are local to a test and so are gone before these
// members are destroyed.
class BehaviorSection : public ::testing::Test {
protected:
    void SetUp() override
    {
        DiskMounter::Environment environment;
        environment.scheduler = &scheduler;
        environment.store = &store;
        // No volumes are known, so the tests do not depend on the disks of the machine they run
        // on.
        environment.knownVolumes = [] { return QList<Volume>(); };
        mounter = std::make_unique<DiskMounter>(environment);
        NotificationManager::Services services;
        services.center = &centre;
        services.defaults = &defaults();
        services.activationNotifications = &activation;
        services.workspaceNotifications = &workspace;
        // Work meant for the main thread runs inline, which together with FakeCentre keeps the
        // whole notification path synchronous.
        services.performOnMain = [](std::function<void()> fn) { fn(); };
        notifications = std::make_unique<NotificationManager>(services);
    }

    UserDefaults &defaults() { return scope.defaults(); }

    // The power source is optional; tests about sleep and lock pass their own, which has to
    // outlive the section.
    std::unique_ptr<BehaviorSettingsSection> makeSection(PowerEvents *power = nullptr)
    {
        return std::make_unique<BehaviorSettingsSection>(BehaviorSettingsSection::Services{
            &launch, mounter.get(), &store, notifications.get(), &defaults(), &alerts, power});
    }

    // Members are built in this order and destroyed in reverse, and later ones use earlier ones:
    // `launch` refers to `loginItem`, and `store` needs both `scope` and `access`. The mounter and
    // the notification manager are created in SetUp() and go before the objects they were given.
    PlatformScope scope;
    ManualScheduler scheduler;
    FakeLoginItem loginItem;
    LaunchAtLoginManager launch{loginItem};
    std::shared_ptr<test::FakeFstabAccess> access = std::make_shared<test::FakeFstabAccess>();
    PersistenceManager store{scope.defaults(), access};
    std::unique_ptr<DiskMounter> mounter;
    FakeCentre centre;
    NotificationCenter activation;
    NotificationCenter workspace;
    std::unique_ptr<NotificationManager> notifications;
    ScriptedAlertPresenter alerts;
};

} // namespace

TEST(BehaviorSettingsRules, RowsStandOnlyUnderTheirConditions)
{
    using State = BehaviorSettingsRules::State;
    const auto has = [](const State &state, Row row) { return BehaviorSettingsRules::rows(state).contains(row); };
    State off;
    // The low space warning is on in a default State, as the last check of this test shows, so it
    // has to be switched off to get a state with nothing on.
    off.lowSpaceEnabled = false;
    for (Row row : {Row::loginItemApproval, Row::loginItemError, Row::remountOnWake, Row::unexpectedRemoval,
                    Row::lowSpacePercent, Row::notificationsDenied})
        EXPECT_FALSE(has(off, row)) << int(row);
    // The row is present but disabled: whether it stands and whether it can be used are two
    // separate rules.
    EXPECT_FALSE(BehaviorSettingsRules::unmountSharesEnabled(off));
    EXPECT_TRUE(has(off, Row::unmountShares)); // disabled, not absent

    // The three combinations with at least one switch on; either switch alone is enough for both
    // rules.
    for (const auto &[sleep, lock] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        State state;
        state.ejectOnSleepEnabled = sleep;
        state.unmountOnLockEnabled = lock;
        EXPECT_TRUE(has(state, Row::remountOnWake));
        EXPECT_TRUE(BehaviorSettingsRules::unmountSharesEnabled(state));
    }

    State notFollowed;
    notFollowed.sleepAndLockNotFollowed = true;
    EXPECT_FALSE(has(notFollowed, Row::sleepAndLockNotFollowed)); // both switches off: nothing to say
    notFollowed.unmountOnLockEnabled = true;
    EXPECT_TRUE(has(notFollowed, Row::sleepAndLockNotFollowed));

    State denied;
    denied.notificationsDeniedBySystem = true;
    EXPECT_FALSE(has(denied, Row::notificationsDenied)); // notifications off: refused or not, nothing to say
    EXPECT_FALSE(has(denied, Row::unexpectedRemoval));
    denied.notificationsEnabled = true;
    EXPECT_TRUE(has(denied, Row::notificationsDenied));
    EXPECT_TRUE(has(denied, Row::unexpectedRemoval));

    State approval;
    approval.requiresApproval = true;
    approval.hasLoginItemError = true;
    const QList<Row> rows = BehaviorSettingsRules::rows(approval);
    // The order counts as well as the presence: both login item rows follow the switch they
    // explain, approval before error, and both can stand at once.
    EXPECT_EQ(rows.mid(0, 3), (QList<Row>{Row::startAtLogin, Row::loginItemApproval, Row::loginItemError}));
    EXPECT_TRUE(has(State{}, Row::lowSpacePercent));
}

TEST(BehaviorSettingsRules, StartupBlockStatusLine)
{
    // An update in progress comes first, whatever the other values are. After that blocking
    // decides: off gives no line even with 3 rules, on gives the count. Zero and -1 both read as
    // no rules, and 1 takes the singular.
    const struct {
        bool updating;
        bool blocking;
        int rules;
        StartupStatusKind kind;
        const char *text;
    } cases[] = {
        {true, false, 0, StartupStatusKind::updating, "Updating startup rules…"},
        {true, true, 3, StartupStatusKind::updating, "Updating startup rules…"},
        {false, true, 0, StartupStatusKind::noRules,
         "No disk has a startup rule yet. Blocked disks get one the next time they're connected."},
        {false, true, -1, StartupStatusKind::noRules,
         "No disk has a startup rule yet. Blocked disks get one the next time they're connected."},
        {false, true, 1, StartupStatusKind::ruleCount, "1 disk has a startup rule."},
        {false, true, 3, StartupStatusKind::ruleCount, "3 disks have a startup rule."},
        {false, false, 3, StartupStatusKind::none, ""},
    };
    for (const auto &c : cases) {
        const auto status = BehaviorSettingsRules::startupBlockStatus(c.updating, c.blocking, c.rules);
        EXPECT_EQ(status.kind, c.kind) << c.text;
        EXPECT_EQ(status.text, QString::fromUtf8(c.text));
        // The name of a text must not appear in place of the text itself.
        EXPECT_FALSE(status.text.contains(QLatin1String("startup.blocked.count")));
        EXPECT_EQ(status.symbol, c.kind == StartupStatusKind::ruleCount ? QStringLiteral("checkmark.circle.fill") : QString());
    }
}

// Values are written straight to the defaults here, not through the switches, so the section has
// to watch the store to pass.
TEST_F(BehaviorSection, UnmountSharesFollowsTheTwoUnmountSwitchesWithoutTouchingStoredValues)
{
    auto section = makeSection();
    EXPECT_EQ(section->title(), QStringLiteral("Behavior"));
    EXPECT_FALSE(section->toggle(Row::unmountShares)->isEnabled());
    EXPECT_FALSE(section->isShown(Row::remountOnWake));

    for (QString key : {QStringLiteral("ejectOnSleepEnabled"), QStringLiteral("unmountOnScreenLockEnabled")}) {
        SCOPED_TRACE(key.toStdString());
        defaults().setValue(key, true);
        EXPECT_TRUE(section->toggle(Row::unmountShares)->isEnabled());
        EXPECT_TRUE(section->isShown(Row::remountOnWake));
        EXPECT_TRUE(section->toggle(Row::remountOnWake)->isChecked()); // on by default
        // Switching back before the next key shows that each key acts on its own.
        defaults().setValue(key, false);
        EXPECT_FALSE(section->toggle(Row::unmountShares)->isEnabled());
        EXPECT_FALSE(section->isShown(Row::remountOnWake));
    }
    // Enabling, disabling, showing and hiding the dependent switches must not write their values,
    // so the keys are still absent and their defaults still apply.
    EXPECT_FALSE(defaults().contains(QStringLiteral("unmountSharesWithDisksEnabled")));
    EXPECT_FALSE(defaults().contains(QStringLiteral("remountOnWakeEnabled")));

    // Switching the toggle itself writes at once.
    section->toggle(Row::unmountOnSleep)->click();
    EXPECT_TRUE(defaults().boolValue(QStringLiteral("ejectOnSleepEnabled")));
    EXPECT_TRUE(section->isShown(Row::remountOnWake));
}

TEST_F(BehaviorSection, NotificationRowsNeedNotificationsOn)
{
    // The refusal is in place from the start, yet it is not mentioned until notifications are
    // switched on.
    centre.status = UserNotifications::AuthorizationStatus::denied;
    auto section = makeSection();
    EXPECT_FALSE(notifications->isEnabled());
    EXPECT_FALSE(section->isShown(Row::unexpectedRemoval));
    EXPECT_FALSE(section->isShown(Row::notificationsDenied));

    section->toggle(Row::notifications)->click(); // asks the centre, which refuses
    // The stored wish stays on although the desktop refused; the refusal is kept apart from it,
    // and the warning row needs both.
    EXPECT_TRUE(defaults().boolValue(QStringLiteral("notificationsEnabled")));
    EXPECT_TRUE(notifications->isDeniedBySystem());
    EXPECT_TRUE(section->isShown(Row::unexpectedRemoval));
    ASSERT_TRUE(section->isShown(Row::notificationsDenied));
    EXPECT_EQ(section->warningText(Row::notificationsDenied)->text(),
              QStringLiteral("Notifications for Larkspire are turned off in the desktop’s notification settings."));
    section->warningButton(Row::notificationsDenied)->click();
    EXPECT_EQ(centre.settingsOpened, 1);
    EXPECT_TRUE(alerts.shown.isEmpty()) << "the desktop's settings opened";
}

TEST_F(BehaviorSection, SleepAndLockSwitchesSayWhyTheyCannotWorkWithoutASystemBus)
{
    // A QDBusConnection made from a name that was never connected is not connected, so this
    // behaves the same on a machine that does have a system bus.
    LogindPowerEvents noBus(QDBusConnection(QStringLiteral("never-connected")));
    EXPECT_FALSE(noBus.registerForSleep());
    auto section = makeSection(&noBus);
    EXPECT_FALSE(section->isShown(Row::sleepAndLockNotFollowed)); // nothing asked of it yet
    for (Row row : {Row::unmountOnSleep, Row::unmountOnScreenLock}) {
        section->toggle(row)->click();
        ASSERT_TRUE(section->isShown(Row::sleepAndLockNotFollowed)) << int(row);
        EXPECT_EQ(section->warningText(Row::sleepAndLockNotFollowed)->text(),
                  QStringLiteral("No system bus answers on this computer, so Larkspire cannot tell when it goes to "
                                 "sleep or the screen locks, and unmounts nothing then."));
        // There is nothing to open that would help, so the row has no button and the accessor
        // returns null.
        EXPECT_FALSE(section->warningButton(Row::sleepAndLockNotFollowed));
        // Back to off, so that the next round shows the other switch bringing up the row alone.
        section->toggle(row)->click();
        EXPECT_FALSE(section->isShown(Row::sleepAndLockNotFollowed));
    }

    // A bus without logind says so; once logind is there, nothing is said.
    FakePowerEvents power;
    auto other = makeSection(&power);
    other->toggle(Row::unmountOnSleep)->click();
    EXPECT_FALSE(other->isShown(Row::sleepAndLockNotFollowed));
    // The cause changes while the section is open, and the row has to appear and later vanish on
    // that change alone, with no further click.
    power.setNotFollowedCause(PowerEvents::NotFollowedCause::noLoginManager);
    ASSERT_TRUE(other->isShown(Row::sleepAndLockNotFollowed));
    EXPECT_TRUE(other->warningText(Row::sleepAndLockNotFollowed)->text().startsWith(
        QStringLiteral("The login manager (logind) is not running")));
    power.setNotFollowedCause(PowerEvents::NotFollowedCause::none);
    EXPECT_FALSE(other->isShown(Row::sleepAndLockNotFollowed));
}

TEST_F(BehaviorSection, TheHintNamesTheCauseAndAnUnopenedPageIsExplained)
{
    centre.status = UserNotifications::AuthorizationStatus::denied;
    centre.cause = UserNotifications::DenialCause::noServer;
    // The button's attempt now fails, which leads to an alert where the test above expects none.
    centre.settingsPage = false;
    auto section = makeSection();
    section->toggle(Row::notifications)->click();
    ASSERT_TRUE(section->isShown(Row::notificationsDenied));
    EXPECT_EQ(section->warningText(Row::notificationsDenied)->text(),
              QStringLiteral("No notification service is running on this desktop, so Larkspire cannot show "
                             "notifications."));
    section->warningButton(Row::notificationsDenied)->click();
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].title, QStringLiteral("Could Not Open Notification Settings"));
    EXPECT_TRUE(alerts.shown[0].message.startsWith(QStringLiteral("No notification service answers on this desktop.")))
        << qPrintable(alerts.shown[0].message);

    // Only the cause differs from the first click, and the section is the same one, so the cause
    // has to be read again at the time of the click.
    centre.cause = UserNotifications::DenialCause::refused;
    section->warningButton(Row::notificationsDenied)->click();
    ASSERT_EQ(alerts.shown.size(), 2);
    EXPECT_EQ(alerts.shown[1].message,
              QStringLiteral("Larkspire cannot open this desktop’s notification settings. Open the desktop’s settings "
                             "and allow notifications for Larkspire."));
}

TEST_F(BehaviorSection, PercentPickerStandsOnlyWithTheWarningOn)
{
    // Stored before the section is built, because the warning is on by default and the picker
    // would stand from the start.
    defaults().setValue(QStringLiteral("lowSpaceWarningEnabled"), false);
    auto section = makeSection();
    EXPECT_FALSE(section->isShown(Row::lowSpacePercent));

    section->toggle(Row::lowSpaceWarning)->click();
    ASSERT_TRUE(section->isShown(Row::lowSpacePercent));
    QComboBox *picker = section->percentPicker();
    ASSERT_EQ(picker->count(), 3);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("80%"));
    EXPECT_EQ(picker->itemText(2), QStringLiteral("95%"));
    EXPECT_EQ(picker->currentText(), QStringLiteral("90%"));
    // The 90% shown is the default; showing it must not store it.
    EXPECT_FALSE(defaults().contains(QStringLiteral("lowSpaceWarningPercent")));

    // Setting the index from code does not emit activated(), so the signal is raised by hand to
    // act as the user's choice of the first entry, 80%.
    Q_EMIT picker->activated(0);
    EXPECT_EQ(defaults().integerValue(QStringLiteral("lowSpaceWarningPercent")), 80);
    // A stored value that is none of the choices is shown as none and kept.
    defaults().setValue(QStringLiteral("lowSpaceWarningPercent"), 85);
    EXPECT_EQ(picker->currentIndex(), -1);
    EXPECT_EQ(defaults().integerValue(QStringLiteral("lowSpaceWarningPercent")), 85);
}

// The first half drives the line through the fixture's store with blocking off, the second through
// another store with blocking on.
TEST_F(BehaviorSection, StatusLineFollowsTheStore)
{
    auto section = makeSection();
    EXPECT_FALSE(section->isShown(Row::startupBlockStatus));

    store.startupBlockUpdateInProgress(true);
    // Blocking is off here, yet the line stands, because an update in progress is reported in
    // either case.
    ASSERT_TRUE(section->isShown(Row::startupBlockStatus));
    EXPECT_EQ(section->startupBlockStatus().text, QStringLiteral("Updating startup rules…"));
    EXPECT_FALSE(section->statusSpinner()->isHidden());
    store.startupBlockUpdateInProgress(false);

    defaults().setValue(PersistenceManager::blockAtStartupKey, true);
    // Built after the key is stored, so blocking is on from the beginning without a click that
    // would start an update of the rules.
    PersistenceManager blocking(defaults(), access);
    auto shown = std::make_unique<BehaviorSettingsSection>(
        BehaviorSettingsSection::Services{&launch, mounter.get(), &blocking, notifications.get(), &defaults()});
    EXPECT_TRUE(shown->toggle(Row::blockAtStartup)->isChecked());
    EXPECT_EQ(shown->startupBlockStatus().kind, StartupStatusKind::noRules);
    // Three identifiers move the line from noRules to ruleCount, and the text counts them.
    blocking.startupBlockRulesDidChange({QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3")});
    EXPECT_EQ(shown->startupBlockStatus().kind, StartupStatusKind::ruleCount);
    EXPECT_EQ(shown->startupBlockStatus().text, QStringLiteral("3 disks have a startup rule."));
    EXPECT_EQ(shown->startupBlockStatus().symbol, QStringLiteral("checkmark.circle.fill"));
    EXPECT_TRUE(shown->statusSpinner()->isHidden());
}

TEST_F(BehaviorSection, CancelledAdministratorPromptFlipsStartupBlockingBack)
{
    // Every read of the fstab now fails the way it does when the password prompt is dismissed;
    // this has to be set before the click that starts the update.
    access->failEveryRead(FstabError{FstabError::adminPromptCancelled, QStringLiteral("cancelled")});
    auto section = makeSection();
    QCheckBox *toggle = section->toggle(Row::blockAtStartup);
    EXPECT_EQ(toggle->text(), QStringLiteral("Also Block at Startup (Requires Admin Password)"));
    toggle->click();
    // The switch shows the new choice while the update is still running and turns back once it has
    // failed.
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(store.isUpdatingStartupRules());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 10000));
    EXPECT_FALSE(toggle->isChecked());
    // The fallback is true, so this passes only if false has really been stored; an absent key
    // would fail it.
    EXPECT_FALSE(defaults().boolValue(PersistenceManager::blockAtStartupKey, true));
}

TEST_F(BehaviorSection, LoginItemWaitingForApprovalOrFailing)
{
    auto section = makeSection();
    EXPECT_FALSE(section->isShown(Row::loginItemApproval));
    loginItem.current = LoginItem::Status::requiresApproval;
    // The status was changed behind the manager's back, and it takes notice when told to read it
    // again.
    launch.refreshStatus();
    ASSERT_TRUE(section->isShown(Row::loginItemApproval));
    EXPECT_EQ(section->warningText(Row::loginItemApproval)->text(),
              QStringLiteral("Allow Larkspire among the desktop’s autostart applications to start it at login."));
    EXPECT_EQ(section->warningButton(Row::loginItemApproval)->text(), QStringLiteral("Open Autostart Folder"));
    // Waiting for approval counts as on: the user has asked for it, and the row below says what is
    // still to be done.
    EXPECT_TRUE(section->toggle(Row::startAtLogin)->isChecked());
    section->warningButton(Row::loginItemApproval)->click();
    EXPECT_EQ(loginItem.settingsOpened, 1);

    // Back to not registered, so that the next click is an attempt to register, which the refusal
    // then turns down.
    loginItem.current = LoginItem::Status::notRegistered;
    launch.refreshStatus();
    loginItem.refusal = QStringLiteral("Operation not permitted %1");
    section->toggle(Row::startAtLogin)->click();
    // Lets pending events run before the error row is looked for.
    QCoreApplication::processEvents();
    ASSERT_TRUE(section->isShown(Row::loginItemError));
    const QString text = section->warningText(Row::loginItemError)->text();
    EXPECT_FALSE(text.contains(QLatin1String("Login Item Error")));
    // The reason contains "%1" on purpose: it has to come through unchanged, not be taken for a
    // placeholder when the message is put together.
    EXPECT_TRUE(text.contains(QLatin1String("Operation not permitted %1"))) << text.toStdString();
    // The failed attempt leaves the status at notRegistered, and the switch has to show that
    // instead of the click.
    EXPECT_FALSE(section->toggle(Row::startAtLogin)->isChecked());
}

TEST_F(BehaviorSection, SwitchesActThroughTheirManagers)
{
    auto section = makeSection();
    section->toggle(Row::blockUSBAutoMount)->click();
    // The click has to reach both the running manager and the stored default; with one of them
    // missing, the setting would wait for a restart or be lost by it.
    EXPECT_TRUE(mounter->blockUSBAutoMount());
    EXPECT_TRUE(defaults().boolValue(DiskMounter::blockUSBAutoMountKey));
    section->toggle(Row::allowRequestedMounts)->click();
    EXPECT_TRUE(mounter->allowRequestedMounts());
    // The other direction: a change made on the manager has to show on the switch.
    mounter->setAllowRequestedMounts(false);
    EXPECT_FALSE(section->toggle(Row::allowRequestedMounts)->isChecked());
    section->toggle(Row::openFinderAfterMount)->click();
    EXPECT_TRUE(defaults().boolValue(QStringLiteral("openFinderAfterMount")));
}

TEST_F(BehaviorSection, GeneralTabStacksItsSectionsInOrderAndRereadsTheLoginItem)
{
    test::HandFedDriveManager drives(&store);
    KeepAliveManager keepAlive(test::quietKeepAliveOptions(&store, &defaults()));
    IdleUpdater updater;
    UpdaterController controller(updater);
    GeneralSettingsView::Services services;
    services.defaults = &defaults();
    services.launchManager = &launch;
    services.diskMounter = mounter.get();
    services.persistence = &store;
    services.notifications = notifications.get();
    services.keepAlive = &keepAlive;
    services.drives = &drives;
    services.updater = &controller;
    auto *status = new FullDiskAccessStatus([] { return true; });
    GeneralSettingsView view(services, status);
    // The view's constructor takes the status, so the status has to exist first and cannot be
    // created as the view's child. Giving it the parent now has the view delete it.
    status->setParent(&view);

    const QList<QWidget *> sections = view.sections();
    // A fatal check, as the indexes below reach up to 5.
    ASSERT_EQ(sections.size(), 6);
    EXPECT_EQ(sections[0], view.displaySection());
    EXPECT_EQ(sections[1], view.permissionsSection());
    EXPECT_EQ(sections[2], view.behaviorSection());
    EXPECT_EQ(sections[3], view.keepAliveSection());
    // The Shortcuts and Language section comes in between once it exists.
    EXPECT_EQ(sections[4], view.logsSection());
    EXPECT_EQ(sections[5], view.aboutSection());
    EXPECT_EQ(view.logsSection()->diagnosticsState(), DiagnosticsCopyState::idle);

    loginItem.current = LoginItem::Status::requiresApproval;
    // The tab has to pass the refresh on to the launch manager; the changed status alone would not
    // show in the row or the switch.
    view.refreshStatus();
    EXPECT_TRUE(view.behaviorSection()->isShown(Row::loginItemApproval));
    EXPECT_TRUE(view.behaviorSection()->toggle(Row::startAtLogin)->isChecked());
}
