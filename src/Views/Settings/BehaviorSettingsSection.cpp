/*
 * Builds the behaviour settings as a fixed stack of rows and keeps them in step with the managers
 * and stored defaults behind them. The add functions create the rows once and register them in
 * maps by Row; a reader per check box fetches its current value. A user's change is written to a
 * manager or the defaults. Change signals lead to update(), which takes a new state(), asks
 * BehaviorSettingsRules which rows stand, and refreshes boxes, hints, picker and status line.
 * update() looks rows up without a null check, so it may run only after they are built.
 */
#include "Views/Settings/FormToggle.h"
#include "Views/Settings/BehaviorSettingsSection.h"

#include "Managers/DiskMounter.h"
#include "Managers/LaunchAtLoginManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/PowerEvents.h"
#include "Platform/UserDefaults.h"
#include "Platform/UserNotifications.h"
#include "Utilities/AlertPresenting.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace larkspire {
namespace {

// Names under which the choices are stored. addDefaultsToggle() also uses its key as the object
// name, and state() reads some of them again, so a changed string loses the stored choice and the
// widget's name with it.
const QString ejectOnSleepKey = QStringLiteral("ejectOnSleepEnabled");
const QString unmountOnLockKey = QStringLiteral("unmountOnScreenLockEnabled");
const QString unmountSharesKey = QStringLiteral("unmountSharesWithDisksEnabled");
const QString remountOnWakeKey = QStringLiteral("remountOnWakeEnabled");
const QString lowSpaceEnabledKey = QStringLiteral("lowSpaceWarningEnabled");
const QString unexpectedRemovalKey = QStringLiteral("unexpectedRemovalWarningEnabled");
const QString openFinderKey = QStringLiteral("openFinderAfterMount");
const QString lowSpacePercentKey = QStringLiteral("lowSpaceWarningPercent");

QFont captionFont(const QWidget *widget)
{
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

} // namespace

// Everything in services except power and alerts must be non-null; those two are checked where
// they are used. Rows stand in the layout in the order of the calls below. update() only hides and
// shows them, so a new row must be added here at its place in the Row enum as well as in
// BehaviorSettingsRules::rows().
BehaviorSettingsSection::BehaviorSettingsSection(const Services &services, QWidget *parent)
    : SettingsSection(tr("Behavior"), QStringLiteral("gearshape"), parent), m_services(services)
{
    setObjectName(QStringLiteral("BehaviorSettingsSection"));
    LaunchAtLoginManager *launch = m_services.launchManager;
    DiskMounter *mounter = m_services.diskMounter;
    PersistenceManager *store = m_services.persistence;
    NotificationManager *notifications = m_services.notifications;

    QCheckBox *box = addToggle(Row::startAtLogin, tr("Start Larkspire at Login"), "arrow.right.circle");
    m_readers.insert(box, [launch] { return launch->isEnabled(); });
    connect(box, &QCheckBox::toggled, launch, &LaunchAtLoginManager::setIsEnabled);

    // The login item is an autostart entry of the desktop: the button shows its folder.
    addWarningRow(Row::loginItemApproval,
                  tr("Allow Larkspire among the desktop’s autostart applications to start it at login."),
                  tr("Open Autostart Folder"), [launch] { launch->openLoginItemsSettings(); });
    // The text is empty because update() fills it in whenever the manager holds an error.
    addWarningRow(Row::loginItemError, QString(), tr("Open Autostart Folder"),
                  [launch] { launch->openLoginItemsSettings(); });

    box = addToggle(Row::blockUSBAutoMount, tr("Block USB Auto-Mount"), "hand.raised.slash");
    m_readers.insert(box, [mounter] { return mounter->blockUSBAutoMount(); });
    connect(box, &QCheckBox::toggled, mounter, &DiskMounter::setBlockUSBAutoMount);

    box = addToggle(Row::allowRequestedMounts, tr("Allow Other Apps to Mount Blocked Disks"), "app.badge.checkmark",
                    tr("Blocked disks are only stopped from mounting automatically when plugged in or at login. "
                       "Apps such as backup tools can still mount them when needed."));
    m_readers.insert(box, [mounter] { return mounter->allowRequestedMounts(); });
    connect(box, &QCheckBox::toggled, mounter, &DiskMounter::setAllowRequestedMounts);

    box = addToggle(Row::blockAtStartup, tr("Also Block at Startup (Requires Admin Password)"), "power",
                    tr("Adds a system rule (/etc/fstab) for each blocked disk so macOS never mounts it at startup, "
                       "even before Larkspire opens. You can still mount it yourself. Rules are added while the "
                       "disk is connected."));
    m_readers.insert(box, [store] { return store->blockAtStartup(); });
    connect(box, &QCheckBox::toggled, this, [this, store](bool on) {
        // Not left to blockAtStartupChanged alone: if a refused change emits no signal, the box
        // would keep the state the user clicked.
        store->setBlockAtStartup(on);
        // The store may refuse or put the old value back: show what it holds.
        update();
    });

    addStatusLine();

    addDefaultsToggle(Row::openFinderAfterMount, tr("Open in File Manager after mounting"), "macwindow", openFinderKey,
                      false,
                      tr("Opens a file manager window when a volume or share you mount from the menu, with Mount All or "
                         "with a Shortcuts action is ready. Disks mounted automatically, by Keep Alive or after wake "
                         "do not open a window."));
    // The fallback false has to agree with the one in state(), as for the other switches read
    // there; otherwise the box and the rows that depend on it would disagree while nothing is
    // stored.
    addDefaultsToggle(Row::unmountOnSleep, tr("Unmount All Disks on Sleep"), "moon.zzz", ejectOnSleepKey, false,
                      tr("Unmounts every external disk before the computer sleeps. Protected volumes and volumes in use "
                         "stay mounted. Nothing is forced. Time Machine disks and disk images stay mounted."));
    addDefaultsToggle(Row::unmountOnScreenLock, tr("Unmount All Disks When the Screen Locks"), "lock",
                      unmountOnLockKey, false,
                      tr("Unmounts every removable disk when the screen locks, so no drive stays open while you are "
                         "away. Protected volumes, volumes kept mounted by Keep Alive and volumes in use stay "
                         "mounted. Nothing is forced. Time Machine disks and disk images stay mounted."));
    // The text names the cause that was seen (set in `update`); nothing to open.
    addWarningRow(Row::sleepAndLockNotFollowed, QString(), QString(), {});
    addDefaultsToggle(Row::unmountShares, tr("Also Unmount Network Shares"), "network", unmountSharesKey, false,
                      tr("Also unmounts your network shares when the computer sleeps or the screen locks, so none goes "
                         "stale across sleep or a Wi-Fi change. Shares kept mounted by Keep Alive and shares in use "
                         "stay mounted. Nothing is forced. Works with the two settings above."));
    addDefaultsToggle(Row::remountOnWake, tr("Mount Again on Wake"), "sunrise", remountOnWakeKey, true,
                      tr("Mounts the disks and shares that were unmounted before sleep or when the screen locked "
                         "again when the computer wakes up or you unlock it. Ones you unmounted yourself, disks that are "
                         "not connected and blocked disks stay unmounted."));

    box = addToggle(Row::notifications, tr("Notifications"), "bell.badge",
                    tr("Notifies you when Keep Alive cannot reconnect a mount and when it is back, when a blocked "
                       "disk could not be unmounted, when unmounting before sleep took too long, and when a volume "
                       "is unmounted because it was idle."));
    m_readers.insert(box, [notifications] { return notifications->isEnabled(); });
    connect(box, &QCheckBox::toggled, notifications, &NotificationManager::setEnabled);

    addDefaultsToggle(Row::unexpectedRemoval, tr("Notify when a disk is disconnected without ejecting"),
                      "externaldrive.badge.xmark", unexpectedRemovalKey, false,
                      tr("Tells you when a USB drive or memory card is pulled out while one of its volumes is still "
                         "mounted, so you can check that copies finished. Disk images, internal disks and Time "
                         "Machine volumes are not watched."));
    addDefaultsToggle(Row::lowSpaceWarning, tr("Warn when a volume is almost full"),
                      "externaldrive.badge.exclamationmark", lowSpaceEnabledKey, true,
                      tr("Marks a mounted volume that is nearly full, and with Notifications on tells you once each "
                         "time it is mounted. Nothing is unmounted or deleted."));
    addPercentPicker();
    // The text names the cause that was seen (set in `update`).
    addWarningRow(Row::notificationsDenied, QString(), tr("Open Notification Settings"),
                  [this] { openNotificationSettings(); });

    connect(launch, &LaunchAtLoginManager::isEnabledChanged, this, &BehaviorSettingsSection::update);
    connect(launch, &LaunchAtLoginManager::requiresApprovalChanged, this, &BehaviorSettingsSection::update);
    connect(launch, &LaunchAtLoginManager::lastErrorChanged, this, &BehaviorSettingsSection::update);
    connect(mounter, &DiskMounter::blockUSBAutoMountChanged, this, &BehaviorSettingsSection::update);
    connect(mounter, &DiskMounter::allowRequestedMountsChanged, this, &BehaviorSettingsSection::update);
    connect(store, &PersistenceManager::blockAtStartupChanged, this, &BehaviorSettingsSection::update);
    connect(store, &PersistenceManager::isUpdatingStartupRulesChanged, this, &BehaviorSettingsSection::update);
    connect(store, &PersistenceManager::startupRuleCountChanged, this, &BehaviorSettingsSection::update);
    connect(notifications, &NotificationManager::isEnabledChanged, this, &BehaviorSettingsSection::update);
    connect(notifications, &NotificationManager::isDeniedBySystemChanged, this, &BehaviorSettingsSection::update);
    // The stored switches and the percent picker only write their value. Rows that depend on them,
    // such as remountOnWake after the sleep switch, appear through this signal.
    connect(m_services.defaults, &UserDefaults::changed, this, &BehaviorSettingsSection::update);
    if (m_services.power)
        connect(m_services.power, &PowerEvents::notFollowedCauseChanged, this, &BehaviorSettingsSection::update);
    update();
}

// Enters the box in m_rows for visibility and in m_toggles for access by row, but connects nothing
// and adds no reader. The caller has to do both, or update() leaves the box unchecked whatever the
// value behind it is.
QCheckBox *BehaviorSettingsSection::addToggle(Row row, const QString &title, const char *symbol, const QString &help)
{
    auto *box = new FormToggle(title, QString::fromLatin1(symbol), this);
    box->setToolTip(help);
    rows()->addWidget(box);
    m_rows.insert(row, box);
    m_toggles.insert(row, box);
    return box;
}

// A toggle backed directly by the defaults, with no manager between. The fallback is the value
// shown while the key is missing. The lambdas hold a copy of the key and the bare defaults
// pointer, so the defaults must outlive the box's use.
QCheckBox *BehaviorSettingsSection::addDefaultsToggle(Row row, const QString &title, const char *symbol,
                                                      const QString &key, bool fallback, const QString &help)
{
    QCheckBox *box = addToggle(row, title, symbol, help);
    box->setObjectName(key);
    UserDefaults *defaults = m_services.defaults;
    m_readers.insert(box, [defaults, key, fallback] { return defaults->boolValue(key, fallback); });
    // Skips a write that would change nothing, but still stores a first choice equal to the
    // fallback: with fallback true, no key and on true, the values match but contains() is false,
    // so true is written.
    connect(box, &QCheckBox::toggled, this, [defaults, key, fallback](bool on) {
        if (defaults->boolValue(key, fallback) != on || !defaults->contains(key))
            defaults->setValue(key, on);
    });
    return box;
}

void BehaviorSettingsSection::openNotificationSettings()
{
    // The system page is tried first, even without an alert presenter; if that fails and alerts is
    // null, the click ends with nothing shown.
    if (m_services.notifications->openSystemNotificationSettings() || !m_services.alerts)
        return;
    // No settings page of this desktop is known: say where to look instead.
    QString message;
    if (m_services.notifications->denialCause() == UserNotifications::DenialCause::noServer) {
        //: Alert message: no notification server answers on the desktop
        message = tr("No notification service answers on this desktop. Start the desktop’s notification service "
                     "(such as the one of GNOME, KDE Plasma, dunst or mako), then turn Notifications off and on "
                     "again.");
    } else {
        //: Alert message: the desktop's notification settings could not be opened
        message = tr("Larkspire cannot open this desktop’s notification settings. Open the desktop’s settings and "
                     "allow notifications for Larkspire.");
    }
    //: Alert title: the desktop's notification settings could not be opened
    const QString title = tr("Could Not Open Notification Settings");
    m_services.alerts->present(AppAlert::basic(title, message));
}

// Builds a row of icon, wrapping text and, when the button text is not empty, a push button. The
// action must then be callable, since calling an empty std::function throws; without a button it
// is never used and may be empty, as for sleepAndLockNotFollowed. The label goes into
// m_warningTexts so that update() can change its text later.
void BehaviorSettingsSection::addWarningRow(Row row, const QString &text, const QString &button,
                                            std::function<void()> action)
{
    auto *widget = new QWidget(this);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *icon = new QLabel(widget);
    icon->setPixmap(SymbolIcon::symbol(QStringLiteral("exclamationmark.triangle.fill"), 14, SystemColors::orange(),
                                       devicePixelRatioF()));
    icon->setAccessibleName(QString());
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto *label = new QLabel(text, widget);
    label->setTextFormat(Qt::PlainText); // the login item's error text comes from outside
    label->setWordWrap(true);
    label->setFont(captionFont(label));
    layout->addWidget(label, 1, Qt::AlignVCenter);
    if (!button.isEmpty()) {
        auto *push = new QPushButton(button, widget);
        push->setAttribute(Qt::WA_MacSmallSize);
        connect(push, &QPushButton::clicked, this, [action] { action(); });
        layout->addWidget(push, 0, Qt::AlignVCenter);
        m_warningButtons.insert(row, push);
    }
    rows()->addWidget(widget);
    m_rows.insert(row, widget);
    m_warningTexts.insert(row, label);
}

// Creates the spinner, icon and text without content; update() decides which of them show. No
// reader is needed, as the line takes no input.
void BehaviorSettingsSection::addStatusLine()
{
    auto *widget = new QWidget(this);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_statusSpinner = new ActivityIndicator(ActivityIndicator::mini, widget);
    layout->addWidget(m_statusSpinner, 0, Qt::AlignVCenter);
    m_statusIcon = new QLabel(widget);
    m_statusIcon->setAccessibleName(QString());
    layout->addWidget(m_statusIcon, 0, Qt::AlignVCenter);
    m_statusText = new QLabel(widget);
    m_statusText->setWordWrap(true);
    m_statusText->setFont(captionFont(m_statusText));
    layout->addWidget(m_statusText, 1, Qt::AlignVCenter);
    rows()->addWidget(widget);
    m_rows.insert(Row::startupBlockStatus, widget);
}

void BehaviorSettingsSection::addPercentPicker()
{
    auto *widget = new QWidget(this);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(symbolLabel(tr("Almost full from"), QStringLiteral("gauge.with.dots.needle.67percent"), widget),
                      1);
    m_percent = new QComboBox(widget);
    // Each item carries the plain number as data, so storing and finding a value does not depend
    // on how the language writes it.
    for (int percent : BehaviorSettingsRules::lowSpacePercentChoices())
        //: A percentage in the almost-full picker; %1 is the number in the language's digits (French: "90 %")
        m_percent->addItem(tr("%1%").arg(QLocale().toString(percent)), percent);
    UserDefaults *defaults = m_services.defaults;
    // The activated signal comes only from the user's choice, not from setCurrentIndex(), so
    // update() can set the picker without a write back and needs no signal blocker.
    connect(m_percent, &QComboBox::activated, this, [this, defaults](int index) {
        defaults->setValue(lowSpacePercentKey, m_percent->itemData(index).toInt());
    });
    layout->addWidget(m_percent);
    rows()->addWidget(widget);
    m_rows.insert(Row::lowSpacePercent, widget);
}

// Reads everything anew at each call and keeps no copy. The fallbacks count while a key is
// missing: with empty defaults both unmount switches are off and the low-space warning is on.
BehaviorSettingsRules::State BehaviorSettingsSection::state() const
{
    const UserDefaults &defaults = *m_services.defaults;
    BehaviorSettingsRules::State state;
    state.requiresApproval = m_services.launchManager->requiresApproval();
    state.hasLoginItemError = m_services.launchManager->lastError().has_value();
    state.ejectOnSleepEnabled = defaults.boolValue(ejectOnSleepKey, false);
    state.unmountOnLockEnabled = defaults.boolValue(unmountOnLockKey, false);
    state.sleepAndLockNotFollowed =
        m_services.power && m_services.power->notFollowedCause() != PowerEvents::NotFollowedCause::none;
    state.notificationsEnabled = m_services.notifications->isEnabled();
    state.notificationsDeniedBySystem = m_services.notifications->isDeniedBySystem();
    state.lowSpaceEnabled = defaults.boolValue(lowSpaceEnabledKey, true);
    return state;
}

// isHidden() tells whether the row itself was hidden, so the answer holds even while the window is
// not on screen, where isVisible() would be false. A row that was never added has no widget and
// counts as not shown.
bool BehaviorSettingsSection::isShown(Row row) const
{
    const QWidget *widget = m_rows.value(row);
    return widget && !widget->isHidden();
}

// Hides QWidget::update(), so a plain update() in this class refreshes the settings and does not
// request a repaint. It only carries values from the managers and defaults to the widgets and
// writes nothing back.
void BehaviorSettingsSection::update()
{
    const BehaviorSettingsRules::State current = state();
    const QList<Row> shown = BehaviorSettingsRules::rows(current);
    // The list is used only for membership; positions come from the layout. startupBlockStatus is
    // always in it and gets its final visibility at the end of this function.
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        it.value()->setHidden(!shown.contains(it.key()));

    for (auto it = m_readers.cbegin(); it != m_readers.cend(); ++it) {
        const bool on = it.value()();
        if (it.key()->isChecked() != on) {
            // Blocked because toggled is wired to the setters: without it, showing a value would
            // store it again, and for a missing key would turn the fallback into a stored choice.
            QSignalBlocker blocker(it.key());
            it.key()->setChecked(on);
        }
    }
    // The row stays visible but can be clicked only while sleep or lock unmounting is on; its
    // stored value is untouched. Sleep off and lock on, for example, leaves it enabled.
    m_toggles.value(Row::unmountShares)->setEnabled(BehaviorSettingsRules::unmountSharesEnabled(current));

    // The hint names the cause that was seen.
    QString deniedHint;
    // The text is set even while the row is hidden. The second branch also runs when nothing is
    // denied, and the row is then absent.
    if (m_services.notifications->denialCause() == UserNotifications::DenialCause::noServer) {
        //: Behaviour settings hint: no notification server answers on the desktop
        deniedHint = tr("No notification service is running on this desktop, so Larkspire cannot show notifications.");
    } else {
        //: Behaviour settings hint: the desktop refuses the app's notifications
        deniedHint = tr("Notifications for Larkspire are turned off in the desktop’s notification settings.");
    }
    m_warningTexts.value(Row::notificationsDenied)->setText(deniedHint);

    QString notFollowedHint;
    // A null power service or no cause at all also ends in the second text, but then state() keeps
    // the row absent.
    if (m_services.power && m_services.power->notFollowedCause() == PowerEvents::NotFollowedCause::noSystemBus) {
        //: Behaviour settings hint under the sleep and screen-lock switches: no system D-Bus on this computer
        notFollowedHint = tr("No system bus answers on this computer, so Larkspire cannot tell when it goes to sleep "
                             "or the screen locks, and unmounts nothing then.");
    } else {
        //: Behaviour settings hint under the sleep and screen-lock switches: systemd-logind is not running
        notFollowedHint = tr("The login manager (logind) is not running, so Larkspire cannot tell when the computer "
                             "goes to sleep or the screen locks, and unmounts nothing then.");
    }
    m_warningTexts.value(Row::sleepAndLockNotFollowed)->setText(notFollowedHint);

    // The reference keeps the optional alive for the whole if statement, even when lastError()
    // returns it by value. Without an error the old text stays in the label, whose row is hidden
    // by then.
    if (const std::optional<QString> &error = m_services.launchManager->lastError())
        m_warningTexts.value(Row::loginItemError)->setText(BehaviorSettingsRules::loginItemErrorText(*error));

    // A stored value that is none of the choices selects none; it is not changed.
    const int percent = int(m_services.defaults->integerValue(lowSpacePercentKey, 90));
    // With nothing stored, 90 is looked up. findData() gives -1 for a number that is not listed,
    // and index -1 clears the selection.
    m_percent->setCurrentIndex(m_percent->findData(percent));

    const PersistenceManager &store = *m_services.persistence;
    m_status = BehaviorSettingsRules::startupBlockStatus(store.isUpdatingStartupRules(), store.blockAtStartup(),
                                                         store.startupRuleCount());
    using Kind = BehaviorSettingsRules::StartupBlockStatus::Kind;
    m_statusSpinner->setVisible(m_status.kind == Kind::updating);
    m_statusIcon->setVisible(!m_status.symbol.isEmpty());
    if (!m_status.symbol.isEmpty())
        m_statusIcon->setPixmap(SymbolIcon::symbol(m_status.symbol, 12, SystemColors::green(), devicePixelRatioF()));
    m_statusText->setText(m_status.text);
    QPalette palette = m_statusText->palette();
    palette.setColor(QPalette::WindowText,
                     m_status.kind == Kind::ruleCount ? SystemColors::green() : SystemColors::secondary(this));
    m_statusText->setPalette(palette);
    // Has to come after the loop over m_rows, which has just shown this row. Blocking off with no
    // job running gives none and hides it; blocking on with 0 rules gives noRules and leaves it
    // visible.
    m_rows.value(Row::startupBlockStatus)->setHidden(m_status.kind == Kind::none);
}

} // namespace larkspire
