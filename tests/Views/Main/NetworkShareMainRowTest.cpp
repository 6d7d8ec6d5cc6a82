/*
 * Drives NetworkShareMainRow as a live widget in two settings: on a share manager fed from
 * in-memory answers, and on the shares of a simulated Mac. In the first, a test edits the mount
 * table, refreshes the manager and reads what the row then shows, while the row's calls to the
 * desktop land in a DesktopLog. The manager's callbacks and the test's setters share the table,
 * the capacities and the umount answer under one mutex. Failures are read from the drive manager's
 * user action error, which has to be cleared before a second alert can be told from the first. A
 * plain test in between checks the alert builders without a widget.
 */
#include "Views/Main/NetworkShareMainRow.h"

#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Views/Components/AccessibleControl.h"
#include "Views/Components/CircularProgressRing.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/ReconnectStatusLine.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Components/StatusBadge.h"
#include "Views/Components/SystemColors.h"
#include "support/PopoverTestManagers.h"
#include "support/QuietKeepAlive.h"
#include "support/ShareManagerTeardown.h"
#include "support/SharesOnSimulatedMac.h"
#include "support/TestWaiting.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>
#include <mutex>

using namespace larkspire;
using test::spinUntil;

namespace {

/// What the row handed to the desktop, by operation.
struct DesktopLog {
    QStringList revealed;
    QStringList copied;
    QStringList terminals;
};

// The three callbacks keep a reference to the log and the managers are stored as raw pointers, so
// the log and the managers have to outlive the row that gets these services. The fixtures hold
// both as members and the rows are locals of the test body, which gives that order.
std::shared_ptr<PopoverServices> recordingServices(DesktopLog &log, NetworkMountManager *shares,
                                                   KeepAliveManager *keepAlive, DriveManager *drives)
{
    auto services = std::make_shared<PopoverServices>();
    services->revealInFileManager = [&log](const QString &path) { log.revealed << path; };
    services->copyPath = [&log](const QString &path) { log.copied << path; };
    services->openInTerminal = [&log](const QString &path) { log.terminals << path; };
    services->shares = shares;
    services->keepAlive = keepAlive;
    services->driveManager = drives;
    return services;
}

// The caller owns the menu that makeContextMenu returns, so it is freed here once its texts are
// copied. The pointer is used unchecked: a row with nothing to offer has to return an empty menu,
// which gives an empty list.
QStringList menuTitles(NetworkShareMainRow &row)
{
    std::unique_ptr<QMenu> menu(row.makeContextMenu(nullptr));
    QStringList titles;
    for (QAction *action : menu->actions())
        titles << action->text();
    return titles;
}

// Builds its own menu and triggers the first action whose text equals the title, while the menu is
// still alive. True means the title was found; QAction::trigger does nothing on a disabled action,
// so the effect has to be checked separately.
bool triggerMenuItem(NetworkShareMainRow &row, const QString &title)
{
    std::unique_ptr<QMenu> menu(row.makeContextMenu(nullptr));
    for (QAction *action : menu->actions()) {
        if (action->text() == title) {
            action->trigger();
            return true;
        }
    }
    return false;
}

// Keeps the order in which the row hands out its badges, so a comparison with a list also checks
// which badge comes first.
QStringList badgeTexts(const NetworkShareMainRow &row)
{
    QStringList texts;
    for (StatusBadge *badge : row.visibleBadges())
        texts << badge->text();
    return texts;
}

/// A share manager on a mount table, capacities and umount answers the test
/// sets, with a keep-alive service that counts its sweeps and a hand-fed
/// inventory (installed as the shared one) that receives the alerts.
class ShareRowTest : public ::testing::Test {
protected:
    // The hand-fed inventory becomes the shared one before the managers exist, and keep-alive is
    // built before the share manager because the mounter options take its pointer. The closing
    // settle lets start-up work finish before a test touches the table.
    void SetUp() override
    {
        m_previousDrives = DriveManager::setShared(&m.drives);
        KeepAliveManager::Options keepAliveOptions = test::quietKeepAliveOptions(&m.persistence, &m.defaults());
        keepAliveOptions.sweepAction = [this] { ++sweeps; };
        keepAlive = std::make_unique<KeepAliveManager>(keepAliveOptions);

        NetworkMountManager::Options options;
        options.store = &m.persistence;
        options.defaults = &m.defaults();
        // The callbacks lock the mutex because the manager may run them on a worker thread while
        // the test thread changes the same members.
        options.readMountTable = [this]() -> std::optional<QList<MountedNetworkShare>> {
            std::lock_guard lock(m_mutex);
            return m_table;
        };
        options.readUsage = [this](const QString &path, double) {
            std::lock_guard lock(m_mutex);
            // A folder without a stored capacity answers with a failure. That is how a test gets a
            // share that is mounted but has no usage to show.
            return m_usage.value(path, FileSystemUsage::Outcome::failed());
        };
        // The program name is ignored and just the arguments are logged, so umounts() counts
        // whatever command the manager runs through this hook.
        options.runCommand = [this](const QString &, const QStringList &arguments, double) {
            std::lock_guard lock(m_mutex);
            m_umounts.append(arguments);
            return m_umountAnswer;
        };
        options.mounterOptions.keepAlive = keepAlive.get();
        manager = std::make_unique<NetworkMountManager>(options);
        settle();
    }

    // Undoes SetUp in reverse: the share manager goes first because it was given the keep-alive
    // pointer. The previous inventory is put back last, before the member m, and the inventory in
    // it, is destroyed with the fixture.
    void TearDown() override
    {
        test::endShareManager(manager);
        keepAlive.reset();
        DriveManager::setShared(m_previousDrives);
    }

    // Background work can post events to the main thread, and those can start more background
    // work. Three rounds of waiting and then processing events follow such a chain a few hops
    // deep; a single round could stop between two of them.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            Dispatch::waitForGlobalIdle();
            QCoreApplication::processEvents();
        }
    }

    // The share path is the lower-cased name, so “Media” is saved as “media” on the server “nas”.
    // mountInTable builds its table source from the same path, which is what lets the manager
    // recognise the share.
    NetworkShare addShare(const QString &name, ShareProtocol protocol = ShareProtocol::smb)
    {
        NetworkShare share;
        share.id = QUuid::createUuid();
        share.name = name;
        share.server = QStringLiteral("nas");
        share.sharePath = name.toLower();
        share.shareProtocol = protocol;
        m.persistence.addNetworkShare(share);
        return share;
    }

    /// Lists the share as mounted at `folder` (with a capacity when given) and refreshes.
    void mountInTable(const NetworkShare &share, const QString &folder, bool readOnly = false,
                      std::optional<FileSystemUsage::Outcome> usage = std::nullopt)
    {
        {
            // The lock ends with this block, before refresh. The refresh makes the manager call
            // readMountTable, which takes the same non-recursive mutex, so holding it any longer
            // would leave the two waiting on each other.
            std::lock_guard lock(m_mutex);
            // For a share added as “Media” the source reads “//nas/media”.
            m_table.append(MountedNetworkShare{QStringLiteral("//nas/") + share.sharePath, folder, share.shareProtocol,
                                               readOnly});
            if (usage)
                m_usage.insert(folder, *usage);
        }
        refresh();
    }

    // Empties the table but leaves the stored capacities, so a share listed again at the same
    // folder would get its earlier figures back.
    void clearTable()
    {
        {
            std::lock_guard lock(m_mutex);
            m_table.clear();
        }
        refresh();
    }

    // Waits for the completion callback and then lets the follow-up work reach the rows. The
    // assertion returns from this helper alone: after a timeout the test is marked as failed, yet
    // its body carries on.
    void refresh()
    {
        bool done = false;
        manager->refreshMountStatus(true, [&done] { done = true; });
        ASSERT_TRUE(spinUntil([&done] { return done; }));
        settle();
    }

    // The answer holds for the commands that follow until it is replaced, so one call makes both a
    // plain unmount and the forced one after it fail.
    void answerUmount(const ProcessResult &result)
    {
        std::lock_guard lock(m_mutex);
        m_umountAnswer = result;
    }

    // Returns a copy made under the lock, so a test can look through it while the manager goes on
    // adding commands.
    QList<QStringList> umounts() const
    {
        std::lock_guard lock(m_mutex);
        return m_umounts;
    }

    std::unique_ptr<NetworkShareMainRow> makeRow(const NetworkShare &share, bool isManual = false)
    {
        auto row = std::make_unique<NetworkShareMainRow>(
            share, isManual, m.defaults(), recordingServices(desktop, manager.get(), keepAlive.get(), &m.drives));
        row->resize(350, row->sizeHint().height());
        // A child widget reports isVisible() as true only when its parents are shown too. Without
        // this the checks on the ring and the countdown would see false whatever the row had
        // decided.
        row->show();
        return row;
    }

    test::PopoverTestManagers m;
    std::unique_ptr<KeepAliveManager> keepAlive;
    std::unique_ptr<NetworkMountManager> manager;
    DesktopLog desktop;
    // Atomic because the sweep action may run away from the test thread. Tests compare it with an
    // earlier reading instead of expecting a fixed total.
    std::atomic<int> sweeps{0};

private:
    DriveManager *m_previousDrives = nullptr;
    mutable std::mutex m_mutex;
    QList<MountedNetworkShare> m_table;
    QHash<QString, FileSystemUsage::Outcome> m_usage;
    ProcessResult m_umountAnswer{QString(), QString(), 0};
    QList<QStringList> m_umounts;
};

// A non-zero exit code marks the failure and the text on stderr says why. The row's alert depends
// on that text: “Resource busy” leads to the offer to force the unmount.
ProcessResult failedUmount(const QString &text)
{
    ProcessResult result;
    result.stderr = text;
    result.exitCode = 1;
    return result;
}

} // namespace

// The share is saved but absent from the mount table, so there is no folder to act on: the click
// reveals nothing and the menu is empty.
TEST_F(ShareRowTest, SavedShareNotMountedShowsAHollowDotAndOffersOnlyMount)
{
    const NetworkShare share = addShare(QStringLiteral("<b>x</b>"));
    auto row = makeRow(share);

    // The dot has three states: true is filled, false is hollow, and no value means that the ring
    // stands in its place.
    EXPECT_EQ(row->statusDotFilled(), std::optional<bool>(false));
    EXPECT_FALSE(row->ring()->isVisible());
    EXPECT_EQ(row->statusLabel()->text(), QStringLiteral("Not Mounted"));
    EXPECT_EQ(row->actionButton()->text(), QStringLiteral("Mount"));
    // The colour is read from the Active group by name, so the result does not depend on whether
    // the test window has the focus.
    EXPECT_EQ(row->actionButton()->palette().color(QPalette::Active, QPalette::ButtonText), SystemColors::blue());
    EXPECT_TRUE(row->actionButton()->isEnabled());
    // The name is outside text: its brackets show as they are.
    EXPECT_EQ(row->nameLabel()->displayedText(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(row->actionButton()->accessibleName(), QStringLiteral("Mount “<b>x</b>”"));
    EXPECT_TRUE(badgeTexts(*row).isEmpty());

    QTest::mouseClick(row->clickArea(), Qt::LeftButton);
    EXPECT_TRUE(desktop.revealed.isEmpty());
    EXPECT_TRUE(menuTitles(*row).isEmpty());
    // A right click on a row with an empty menu opens nothing.
    Q_EMIT row->clickArea()->customContextMenuRequested(QPoint(4, 4));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// Follows one share from mounted, through gone, to reconnecting. Its capacity is never set, so the
// row keeps the dot and the plain status text instead of the ring.
TEST_F(ShareRowTest, MountedWithoutCapacityOffersTheFolderAndReconnectingOffersReconnectNow)
{
    const NetworkShare share = addShare(QStringLiteral("Media"));
    auto row = makeRow(share);
    const QString folder = QStringLiteral("/Volumes/Media");
    mountInTable(share, folder);

    EXPECT_EQ(row->statusDotFilled(), std::optional<bool>(true));
    EXPECT_EQ(row->statusLabel()->text(), QStringLiteral("Mounted"));
    EXPECT_EQ(row->actionButton()->text(), QStringLiteral("Eject"));
    EXPECT_EQ(row->actionButton()->palette().color(QPalette::Active, QPalette::ButtonText), SystemColors::red());
    EXPECT_EQ(menuTitles(*row),
              (QStringList{QStringLiteral("Open in File Manager"), QStringLiteral("Copy Path"), QStringLiteral("Open in Terminal")}));
    // The titles are collected once for the loop, and triggerMenuItem then builds a new menu for
    // each of them.
    for (const QString &title : menuTitles(*row))
        EXPECT_TRUE(triggerMenuItem(*row, title));
    QTest::mouseClick(row->clickArea(), Qt::LeftButton);
    // The folder is there twice: once from “Open in File Manager” and once from the left click on
    // the row. The other two items ran once.
    EXPECT_EQ(desktop.revealed, (QStringList{folder, folder}));
    EXPECT_EQ(desktop.copied, QStringList{folder});
    EXPECT_EQ(desktop.terminals, QStringList{folder});
    EXPECT_FALSE(row->countdown()->isVisible());

    // Keep-alive reconnects it once it went.
    clearTable();
    // The mark is set after the table was cleared because being mounted outranks reconnecting: on
    // a share still in the table it would not show.
    keepAlive->markReconnecting(share.id);
    ASSERT_TRUE(spinUntil([&] { return row->statusLabel()->text() == QStringLiteral("Reconnecting…"); }));
    EXPECT_EQ(row->statusDotFilled(), std::optional<bool>(false));
    EXPECT_TRUE(row->countdown()->isVisible());
    EXPECT_EQ(row->actionButton()->text(), QStringLiteral("Mount"));
    EXPECT_EQ(menuTitles(*row), QStringList{QStringLiteral("Reconnect Now")});
    const int before = sweeps;
    ASSERT_TRUE(triggerMenuItem(*row, QStringLiteral("Reconnect Now")));
    ASSERT_TRUE(spinUntil([&] { return sweeps > before; }));
    // The countdown's own link reconnects the same way.
    QTest::mouseClick(row->countdown()->reconnectButton(), Qt::LeftButton);
    // The menu item took the count to at least before + 1, so going past that shows that the link
    // started a sweep of its own.
    ASSERT_TRUE(spinUntil([&] { return sweeps > before + 1; }));
}

// This share is neither saved nor listed in the mount table. The manual flag passed to makeRow is
// enough to show it as mounted.
TEST_F(ShareRowTest, HandConnectedShareIsAlwaysMountedAndNeverReconnecting)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = QStringLiteral("Scratch");
    share.shareProtocol = ShareProtocol::afp;
    auto row = makeRow(share, true);
    keepAlive->markReconnecting(share.id);
    // Gives the reconnecting mark time to reach the row. Without the wait the checks below could
    // pass just because the news had not arrived.
    settle();
    EXPECT_EQ(row->statusLabel()->text(), QStringLiteral("Mounted"));
    EXPECT_EQ(row->actionButton()->text(), QStringLiteral("Eject"));
    EXPECT_FALSE(row->countdown()->isVisible());
    EXPECT_FALSE(menuTitles(*row).contains(QStringLiteral("Reconnect Now")));
    // The badge comes from the AFP protocol set above.
    EXPECT_EQ(badgeTexts(*row), QStringList{QStringLiteral("Deprecated")});
}

// Puts a writable and a read-only share side by side under the same warning threshold, to show
// that the read-only one keeps the plain colour steps.
TEST_F(ShareRowTest, CapacityShowsTheRingAndTheAlmostFullBadgeExceptOnReadOnlyShares)
{
    const NetworkShare media = addShare(QStringLiteral("Media"));
    const NetworkShare archive = addShare(QStringLiteral("Archive"), ShareProtocol::afp);
    auto mediaRow = makeRow(media);
    auto archiveRow = makeRow(archive);
    // 89.6 % used with warnings at 90 %: it already counts.
    mountInTable(media, QStringLiteral("/Volumes/Media"), false,
                 FileSystemUsage::Outcome::usage(1'000'000'000'000, 104'000'000'000));
    mountInTable(archive, QStringLiteral("/Volumes/Archive"), true,
                 FileSystemUsage::Outcome::usage(1'000'000'000'000, 50'000'000'000));
    // Capacities arrive after the mount status, so both rings are awaited before their colours and
    // figures are read.
    ASSERT_TRUE(spinUntil([&] { return mediaRow->ring()->isVisible() && archiveRow->ring()->isVisible(); }));

    EXPECT_EQ(mediaRow->statusDotFilled(), std::nullopt);
    EXPECT_EQ(mediaRow->ring()->color(), SystemColors::orange());
    // 104 of 1000 GB are free, so (1000 − 104) / 1000 = 0.896 is used. The ring keeps the exact
    // fraction, while the badge text below rounds it to 90%.
    EXPECT_NEAR(mediaRow->ring()->progress(), 0.896, 1e-9);
    EXPECT_EQ(badgeTexts(*mediaRow), QStringList{QStringLiteral("Almost Full")});
    const StatusBadge *almostFull = mediaRow->visibleBadges().first();
    EXPECT_EQ(almostFull->accessibleName(), QStringLiteral("Almost full: 90% used, 104 GB free"));
    EXPECT_TRUE(almostFull->toolTip().contains(QStringLiteral("90% used")));
    // The line keeps its figures whole when it wraps: read it without the joining signs.
    QString usage = mediaRow->statusLabel()->text();
    usage.replace(QChar(0x00A0), u' ').remove(QChar(0x2060));
    EXPECT_TRUE(usage.contains(QStringLiteral("104 GB")));

    // Read-only: no warning, the plain steps (95 % is red), "Deprecated" before "Read-only".
    EXPECT_EQ(badgeTexts(*archiveRow), (QStringList{QStringLiteral("Deprecated"), QStringLiteral("Read-only")}));
    EXPECT_EQ(archiveRow->ring()->color(), SystemColors::red());

    // Warnings switched off: the plain steps for the writable share too.
    m.defaults().setValue(QStringLiteral("lowSpaceWarningEnabled"), false);
    // The badge going away is the sign that the row has taken in the new setting.
    ASSERT_TRUE(spinUntil([&] { return badgeTexts(*mediaRow).isEmpty(); }));
    // The colour is orange with and without warnings: 89.6 % lies between the plain steps for
    // orange and red. The badge is what tells the two cases apart.
    EXPECT_EQ(mediaRow->ring()->color(), SystemColors::orange());
}

// Goes through the whole failure path: one unmount in spite of two presses, an alert that offers
// force, and a forced attempt whose failure ends in a basic alert.
TEST_F(ShareRowTest, TwoPressesStartOneUnmountAndAForceableFailureOffersForceOnce)
{
    const NetworkShare share = addShare(QStringLiteral("Media"));
    auto row = makeRow(share);
    mountInTable(share, QStringLiteral("/Volumes/Media"));
    answerUmount(failedUmount(QStringLiteral("umount: unmount(/Volumes/Media): Resource busy")));

    QTest::mouseClick(row->actionButton(), Qt::LeftButton);
    // Checked straight after the click, before events are processed again: the row has to turn
    // busy at once to keep a second press out.
    EXPECT_TRUE(row->isWorking());
    EXPECT_FALSE(row->actionButton()->isEnabled());
    EXPECT_EQ(AccessibleControl::value(row->actionButton()), QStringLiteral("Busy"));
    // Calls the row directly because a click on the disabled button would be dropped by Qt. This
    // way the row's own guard against a second start is what gets tested.
    row->toggleMount();
    ASSERT_TRUE(spinUntil([&] { return m.drives.userActionError().has_value(); }));
    EXPECT_FALSE(row->isWorking());
    EXPECT_TRUE(row->actionButton()->isEnabled());
    EXPECT_EQ(umounts().size(), 1);

    // A copy, because the force pointer below refers into it. It stays valid when the manager's
    // own alert is cleared before the action runs.
    const AppAlert alert = *m.drives.userActionError();
    EXPECT_EQ(alert.title, QStringLiteral("Unmount Failed"));
    EXPECT_EQ(alert.message, QStringLiteral("“Media” is busy: a file on it is still in use."));
    const auto *force = std::get_if<AppAlertKind::ForceUnmount>(&alert.kind.value);
    ASSERT_NE(force, nullptr);

    // The forced unmount fails too: told once more, with no further choice.
    m.drives.setUserActionError(std::nullopt);
    force->action();
    EXPECT_TRUE(row->isWorking());
    // The first alert was cleared before the action ran, so a value here has to come from the
    // forced attempt.
    ASSERT_TRUE(spinUntil([&] { return m.drives.userActionError().has_value(); }));
    ASSERT_EQ(umounts().size(), 2);
    EXPECT_TRUE(umounts().last().contains(QStringLiteral("-f")));
    EXPECT_EQ(m.drives.userActionError()->title, QStringLiteral("Unmount Failed"));
    // A basic alert carries no action, which ends the chain: a failed forced unmount does not
    // offer force again.
    EXPECT_TRUE(m.drives.userActionError()->kind.isBasic());
    EXPECT_FALSE(row->isWorking());
}

// No alert comes without something to say: success, a missing message and an empty message all
// give no value. A message on a failed operation becomes the alert's text.
TEST(NetworkShareRowAlerts, MountAndUnmountOutcomes)
{
    EXPECT_EQ(NetworkShareRowRules::mountAlert(true, std::nullopt), std::nullopt);
    EXPECT_EQ(NetworkShareRowRules::mountAlert(false, std::nullopt), std::nullopt);
    EXPECT_EQ(NetworkShareRowRules::mountAlert(false, QString()), std::nullopt);
    const auto failed = NetworkShareRowRules::mountAlert(false, QStringLiteral("The server refused."));
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->title, QStringLiteral("Mount Failed"));
    EXPECT_EQ(failed->message, QStringLiteral("The server refused."));
    EXPECT_TRUE(failed->kind.isBasic());

    int forced = 0;
    // The flag after the message says whether force can help. With true the alert carries the
    // callback, with false it is a basic one and the callback goes unused.
    const AppAlert forceable =
        NetworkShareRowRules::unmountFailureAlert({QStringLiteral("busy"), true}, [&forced] { ++forced; });
    const auto *force = std::get_if<AppAlertKind::ForceUnmount>(&forceable.kind.value);
    ASSERT_NE(force, nullptr);
    force->action();
    EXPECT_EQ(forced, 1);
    EXPECT_TRUE(NetworkShareRowRules::unmountFailureAlert({QStringLiteral("gone"), false}, [] {}).kind.isBasic());

    EXPECT_EQ(NetworkShareRowRules::forcedUnmountAlert(true, std::nullopt), std::nullopt);
    EXPECT_EQ(NetworkShareRowRules::forcedUnmountAlert(false, std::nullopt), std::nullopt);
    const auto again = NetworkShareRowRules::forcedUnmountAlert(false, QStringLiteral("still busy"));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->title, QStringLiteral("Unmount Failed"));
    EXPECT_TRUE(again->kind.isBasic());
}

namespace {

/// The row on a simulated Mac's real shares.
class ShareRowOnSimulatedMac : public test::SharesOnSimulatedMac {
protected:
    // The base has to be set up first, since the inventory is built on its store.
    void SetUp() override
    {
        test::SharesOnSimulatedMac::SetUp();
        drives = std::make_unique<test::HandFedDriveManager>(store.get());
        m_previousDrives = DriveManager::setShared(drives.get());
    }
    // The base is torn down while the hand-fed inventory is still the shared one. The previous
    // inventory is then put back before this one is destroyed, so the shared pointer does not name
    // a freed object.
    void TearDown() override
    {
        test::SharesOnSimulatedMac::TearDown();
        DriveManager::setShared(m_previousDrives);
        drives.reset();
    }

    std::unique_ptr<test::HandFedDriveManager> drives;
    DesktopLog desktop;

private:
    DriveManager *m_previousDrives = nullptr;
};

} // namespace

// The same button is pressed twice: what it does follows from the mount state, so the first press
// mounts and the second ejects.
TEST_F(ShareRowOnSimulatedMac, MountFromTheRowOpensTheFolderWhenAskedAndEjectTakesItAway)
{
    scope->defaults().setValue(NetworkMountManager::openFinderAfterMountKey, true);
    const NetworkShare share = saved(QStringLiteral("Public"), QStringLiteral("Public"));
    NetworkShareMainRow row(share, false, scope->defaults(),
                            recordingServices(desktop, manager.get(), keepAlive.get(), drives.get()));
    row.show();
    QTest::mouseClick(row.actionButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !row.isWorking(); }, 30000));
    // The alert's message is added to the failure output, so a mount that did not work says why.
    ASSERT_TRUE(manager->isMounted(share)) << qPrintable(drives->userActionError() ? drives->userActionError()->message
                                                                                   : QString());
    EXPECT_EQ(row.actionButton()->text(), QStringLiteral("Eject"));
    // Asked for by the popover: the folder opens.
    ASSERT_TRUE(spinUntil([&] { return !openedURLs().isEmpty(); }));
    // The slash at the end matters: QUrl treats the address with it and the one without it as
    // different.
    EXPECT_EQ(openedURLs().first(), QUrl::fromLocalFile(manager->getMountPoint(share) + QLatin1Char('/')));
    EXPECT_FALSE(drives->userActionError().has_value());

    QTest::mouseClick(row.actionButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !row.isWorking(); }, 30000));
    EXPECT_FALSE(manager->isMounted(share));
    EXPECT_EQ(row.actionButton()->text(), QStringLiteral("Mount"));
    EXPECT_FALSE(drives->userActionError().has_value());
}
