#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/UUIDText.h"
#include "Views/Components/ActivityIndicator.h"
#include "Platform/SystemPaths.h"
#include "Views/Settings/EditNetworkShareSheet.h"
#include "Views/Settings/NetworkShareRow.h"
#include "Views/Settings/NetworkSharesSettingsView.h"
#include "support/InMemoryPasswordStore.h"
#include "support/ManualScheduler.h"
#include "support/QuietKeepAlive.h"
#include "support/ScriptedAlertPresenter.h"
#include "support/ScriptedServiceBrowser.h"
#include "support/ShareManagerTeardown.h"
#include "support/ShareRecords.h"
#include "support/TestWaiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

using namespace larkspire;
using test::savedShare;

namespace {

/// Runs Save and waits until the Keychain step has answered.
void saveAndWait(EditNetworkShareSheet &sheet)
{
    sheet.saveShare();
    // An ASSERT leaves only the function it stands in. After a timeout the failure is recorded,
    // but the calling test goes on with its next line.
    ASSERT_TRUE(test::spinUntil([&sheet] { return !sheet.isSaving(); }));
}

// The editor of a saved share reads its password in the background and keeps Save disabled until
// then. Wait here before changing fields, so that the late answer cannot come between the typing
// and the save.
void waitForPassword(EditNetworkShareSheet &sheet)
{
    ASSERT_TRUE(test::spinUntil([&sheet] { return !sheet.isLoadingPassword(); }));
}

/// A Secret Service that answers every call after 3 s, as a locked keyring
/// waiting on its unlock prompt does.
class SlowPasswordStore : public InMemoryPasswordStore {
public:
    // The overrides cover the calls the keychain code makes for loading, saving and deleting.
    // insert() and contains() are inherited as they are, so a test can prepare and inspect the
    // store without the delay.
    qint32 copySecret(const QString &service, const QString &account, QByteArray *secret) override
    {
        answerLate();
        return InMemoryPasswordStore::copySecret(service, account, secret);
    }
    qint32 update(const QString &service, const QString &account, const Attributes &attributes,
                  const QByteArray &secret) override
    {
        answerLate();
        return InMemoryPasswordStore::update(service, account, attributes, secret);
    }
    qint32 add(const QString &service, const QString &account, const Attributes &attributes,
               const QByteArray &secret) override
    {
        answerLate();
        return InMemoryPasswordStore::add(service, account, attributes, secret);
    }
    qint32 remove(const QString &service, const QString &account) override
    {
        answerLate();
        return InMemoryPasswordStore::remove(service, account);
    }

private:
    // Blocks the calling thread and no other. A store call made on the main thread would therefore
    // stop the event loop for about 3000 ms, which EventGapMeter then reports.
    static void answerLate() { QThread::sleep(3); }
};

/// A password store whose writes wait at a gate until the test opens it, as
/// one waiting on the keyring's unlock prompt does.
class GatedPasswordStore : public InMemoryPasswordStore {
public:
    // Writes alone are gated. copySecret() and remove() are inherited, so an editor can load its
    // password while the gate is still shut.
    qint32 update(const QString &service, const QString &account, const Attributes &attributes,
                  const QByteArray &secret) override
    {
        waitAtGate();
        return InMemoryPasswordStore::update(service, account, attributes, secret);
    }
    qint32 add(const QString &service, const QString &account, const Attributes &attributes,
               const QByteArray &secret) override
    {
        waitAtGate();
        return InMemoryPasswordStore::add(service, account, attributes, secret);
    }
    // The gate stays open once opened: later writes find m_open set and pass without waiting.
    void open()
    {
        std::lock_guard lock(m_gateMutex);
        // Set under the mutex, so a writer cannot check the flag, miss the change and then sleep
        // through the notification.
        m_open = true;
        m_opened.notify_all();
    }
    /// A write has reached the store.
    std::atomic<bool> reached{false};

private:
    void waitAtGate()
    {
        // Set before the wait, so a test can tell a write that is held inside the store from one
        // that never got there. It is atomic because the test reads it without taking the mutex.
        reached = true;
        std::unique_lock lock(m_gateMutex);
        // The predicate covers spurious wake-ups and a gate that was opened before this write
        // arrived.
        m_opened.wait(lock, [this] { return m_open; });
    }

    std::mutex m_gateMutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

/// The longest spell the main thread went without serving its 10 ms timer.
class EventGapMeter {
public:
    // Measures from construction on, so create it before the first action to be watched. The timer
    // needs the event loop of the thread that makes the meter.
    EventGapMeter()
    {
        m_clock.start();
        m_timer.setInterval(10);
        // restart() returns the milliseconds since the last tick and starts counting again. An
        // idle loop gives about 10; a main thread blocked for 3 s gives about 3000 at the next
        // tick, and the maximum keeps that value.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_timer.start();
    }
    // A gap still going on is not included, since it is counted when the timer next fires.
    qint64 longestGapMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Builds real persistence, keep-alive and mount managers over in-memory and scripted services.
// Tests change table, umountFails, alerts.choices and the file paths to steer them. The managers
// hold pointers to each other and to fixture members, so the order of creation and of teardown
// matters.
class SharesTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Code that asks the platform for a password store gets the same in-memory one as the
        // keychain member, so both routes see the same items.
        scope.platform().passwordStore = &passwords;
        // The store comes first, then keep-alive, then the mount manager, because each later
        // object receives pointers to the earlier ones.
        store = std::make_unique<PersistenceManager>(scope.defaults());
        keepAlive = std::make_unique<KeepAliveManager>(test::quietKeepAliveOptions(store.get(), &scope.defaults()));
        NetworkMountManager::Options options;
        options.store = store.get();
        options.defaults = &scope.defaults();
        // Takes the fixture's mutex for each read. A test that holds the mutex makes the mount
        // table appear slow to answer.
        options.readMountTable = [this]() -> std::optional<QList<MountedNetworkShare>> {
            std::lock_guard lock(mutex);
            return table;
        };
        // Treats each command as an umount. Success empties the whole table, however many mounts
        // it lists. With umountFails set and "/Volumes/Docs" as the last argument, it returns exit
        // code 1 and the text "umount: /Volumes/Docs: Resource busy".
        options.runCommand = [this](const QString &, const QStringList &arguments, double) {
            std::lock_guard lock(mutex);
            ProcessResult result;
            result.exitCode = umountFails ? 1 : 0;
            if (umountFails)
                result.stderr = QStringLiteral("umount: %1: Resource busy").arg(arguments.value(arguments.size() - 1));
            else
                table.clear();
            return result;
        };
        options.mounterOptions.keepAlive = keepAlive.get();
        manager = std::make_unique<NetworkMountManager>(options);
        // Lets the manager take in the empty table first, so that tests start from a known mount
        // status.
        refresh();
    }

    void TearDown() override
    {
        // Keychain calls still running must not meet the freed store.
        ASSERT_TRUE(Dispatch::waitForGlobalIdle());
        // The manager's callbacks use mutex and table, which are declared after it and would be
        // destroyed before it. Ending it here happens while all fixture members still exist.
        test::endShareManager(manager);
    }

    // Replaces the mount table and returns once the manager has read it, so views made afterwards
    // see the new state.
    void setTable(const QList<MountedNetworkShare> &mounts)
    {
        {
            // The inner block gives up the lock before the refresh. The table callback locks the
            // same mutex, so a refresh waited for under the lock could not finish.
            std::lock_guard lock(mutex);
            table = mounts;
        }
        refresh();
    }

    // Starts a status refresh and spins the event loop until its completion callback has run. The
    // callback writes to a local variable, so the wait must come before the return.
    void refresh()
    {
        bool done = false;
        manager->refreshMountStatus(false, [&done] { done = true; });
        ASSERT_TRUE(test::spinUntil([&done] { return done; }));
    }

    QString homePath() const { return home.path(); }

    NetworkShareRow::Services rowServices()
    {
        // The fields are filled by position, so their order must match that of the struct. The
        // callback at the end does nothing.
        return {manager.get(), keepAlive.get(), store.get(), &alerts, [](const QString &) {}};
    }

    // Hands the editor the fixture's keychain, browser and scheduler. Tests that need a different
    // keychain change that field in the returned copy before making the sheet.
    EditNetworkShareSheet::Services editorServices()
    {
        return {store.get(), manager.get(), keepAlive.get(), &keychain, &alerts, {}, homePath(), {&bonjour, &scheduler}};
    }

    // The file callbacks capture the fixture and not the paths, so a test may set exportPath or
    // importPath after making the tab. Requests to open the editor are recorded instead of showing
    // a dialog.
    std::unique_ptr<NetworkSharesSettingsView> makeTab()
    {
        NetworkSharesSettingsView::Services services;
        services.rows = rowServices();
        services.homeDirectory = homePath();
        // The message for the save panel is kept so that a test can check what the user would be
        // told.
        services.chooseExportFile = [this](QWidget *, const QString &message) {
            exportPanelMessages.append(message);
            return exportPath;
        };
        services.chooseImportFile = [this](QWidget *) { return importPath; };
        services.openEditor = [this](QWidget *, const std::optional<NetworkShare> &share) { editorOpened.append(share); };
        return std::make_unique<NetworkSharesSettingsView>(services);
    }

    QTemporaryDir home;
    PlatformScope scope;
    InMemoryPasswordStore passwords;
    // Takes the address of passwords, so it must stay declared after it.
    KeychainManager keychain{&passwords};
    // Members are destroyed in reverse order: manager, then keepAlive, then store, so none of the
    // three outlives one it was given a pointer to.
    std::unique_ptr<PersistenceManager> store;
    std::unique_ptr<KeepAliveManager> keepAlive;
    std::unique_ptr<NetworkMountManager> manager;
    ScriptedAlertPresenter alerts;
    test::ScriptedServiceBrowser bonjour;
    ManualScheduler scheduler;
    // Guards table and umountFails, which the manager's callbacks read. Tests also hold it on
    // purpose to freeze an unmount or a mount table read halfway.
    std::mutex mutex;
    QList<MountedNetworkShare> table;
    bool umountFails = false;
    std::optional<QString> exportPath;
    QStringList exportPanelMessages;
    std::optional<QString> importPath;
    QList<std::optional<NetworkShare>> editorOpened;
};

} // namespace

// The footer and an import's result name the same protocols: every one a
// saved share may use, WebDAV included.
TEST_F(SharesTab, TheFooterAndAnImportNameTheSameProtocols)
{
    auto tab = makeTab();
    QTemporaryDir folder;
    // The path callback reads this member at the time of the import, so setting it after makeTab()
    // is early enough.
    importPath = folder.filePath(QStringLiteral("shares.json"));
    QFile file(*importPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "ftp" is not a protocol a share may use. The entry is turned down, and the import message
    // then has to list the protocols that are accepted.
    file.write(R"({"format":"larkspire.networkShares","version":1,"shares":[{"protocol":"ftp","server":"nas",)"
               R"("sharePath":"pub","name":"Old"}]})");
    // Closing flushes the buffered text to disk before the import opens the file by itself.
    file.close();
    tab->importSharesFromFile();
    ASSERT_TRUE(test::spinUntil([&tab] { return tab->fileImportsRunning() == 0; }));
    const QString message = tab->importMessage().value_or(QString());
    const QString footer = tab->footer()->text();
    const QString protocols = QStringLiteral("SMB, NFS, AFP or WebDAV");
    EXPECT_TRUE(message.contains(protocols)) << message.toStdString();
    EXPECT_TRUE(footer.contains(protocols)) << footer.toStdString();
    // Guards against a protocol added to ShareProtocols::all() without a mention in the footer:
    // its label would be missing and this loop would fail.
    for (ShareProtocol protocol : ShareProtocols::all())
        EXPECT_TRUE(footer.contains(ShareProtocols::label(protocol))) << footer.toStdString();
}

// Checks looks by comparison with the tab's own font and palette, so the result does not depend on
// the desktop theme's exact sizes or colours.
TEST_F(SharesTab, CaptionLinesAndTheEmptyStatesTintedBadge)
{
    auto tab = makeTab();
    const QFont body = tab->font();
    for (QLabel *caption : {tab->messageLine(), tab->footer()}) {
        EXPECT_LT(caption->font().pointSizeF(), body.pointSizeF());
        EXPECT_NE(caption->palette().color(QPalette::WindowText), tab->palette().color(QPalette::WindowText));
    }
    // The badge: a 72-point circle of faint blue with the symbol in the middle.
    const QLabel *badge = tab->emptyState()->findChild<QLabel *>(QStringLiteral("emptyBadge"));
    ASSERT_TRUE(badge);
    const QImage image = badge->pixmap().toImage();
    const qreal ratio = badge->pixmap().devicePixelRatio();
    // The pixmap is measured in device pixels: at a ratio of 2 the 72-point badge is 144 by 144.
    EXPECT_EQ(image.size(), QSize(72, 72) * ratio);
    // The corner is about 51 points from the centre, beyond the circle's radius of 36, so it must
    // stay fully transparent.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "outside the circle";
    // The point (6, 36) is 30 points left of the centre: inside the circle but clear of the
    // symbol. At a ratio of 2 this is pixel (12, 72).
    const QColor rim = image.pixelColor(int(6 * ratio), int(36 * ratio));
    EXPECT_GT(rim.alpha(), 0);
    // Alpha runs from 0 to 255, so a value below 64 is less than a quarter opaque.
    EXPECT_LT(rim.alpha(), 64) << "tinted, not filled";
    EXPECT_GT(rim.blue(), rim.red());
}

// The order of the badges is fixed, and badges that come and go must take their own place in it.
// AFP is used because it brings the "Deprecated" badge.
TEST_F(SharesTab, RowBadgesInOrder)
{
    NetworkShare share = savedShare(QStringLiteral("Old"), QStringLiteral("nas"), QStringLiteral("m"), ShareProtocol::afp);
    share.mountAtLogin = true;
    share.keepMounted = true;
    share.readOnly = true;
    NetworkShareRow row(share, rowServices(), {}, {});
    EXPECT_EQ(row.badgeTitles(), (QStringList{QStringLiteral("Auto-mount"), QStringLiteral("Keep Alive"),
                                              QStringLiteral("Read-only"), QStringLiteral("Deprecated")}));
    // The share is saved but not in the mount table, so there is nothing to open and the toggle
    // offers to mount.
    EXPECT_TRUE(row.openButton()->isHidden());
    EXPECT_EQ(row.mountToggle()->toolTip(), QStringLiteral("Mount Share"));

    // Keep-alive stopped for want of a saved password, then for a wrong one:
    // the badge says which, and goes when the share is edited.
    const auto stopped = [&](bool noSavedPassword) {
        // The last argument picks the reason, and with it the badge text: true gives "No Saved
        // Password", false gives "Password Rejected".
        keepAlive->rejectCredentials(share, false, noSavedPassword);
        // The rejection is not reported at once, so the titles are read only after the share's ID
        // is listed.
        EXPECT_TRUE(spinUntil([&] { return keepAlive->passwordRejectedShareIDs().contains(share.id); }));
        return row.badgeTitles();
    };
    // The password badge goes in front of "Deprecated", not at the end.
    EXPECT_EQ(stopped(true), (QStringList{QStringLiteral("Auto-mount"), QStringLiteral("Keep Alive"),
                                          QStringLiteral("Read-only"), QStringLiteral("No Saved Password"),
                                          QStringLiteral("Deprecated")}));
    keepAlive->shareWasEdited(share.id);
    // Waiting for the badge to go matters for the next step too: an ID still listed from the first
    // rejection would end the wait inside stopped() at once.
    EXPECT_TRUE(spinUntil([&] { return !row.badgeTitles().contains(QStringLiteral("No Saved Password")); }));
    EXPECT_TRUE(stopped(false).contains(QStringLiteral("Password Rejected")));

    // A server the last mount did not reach has its badge too, until a mount reaches it.
    manager->setServerUnreachable(share.id, true);
    EXPECT_TRUE(spinUntil([&] { return row.badgeTitles().contains(QStringLiteral("Server Unreachable")); }));
    // "Deprecated" and the password badge are still there, so this shows that the server badge
    // comes after both.
    EXPECT_EQ(row.badgeTitles().last(), QStringLiteral("Server Unreachable"));
    manager->setServerUnreachable(share.id, false);
    EXPECT_TRUE(spinUntil([&] { return !row.badgeTitles().contains(QStringLiteral("Server Unreachable")); }));
}

// Runs a failing unmount twice: first through the toggle, which gives a plain alert, then through
// Delete, which asks whether to remove the share all the same.
TEST_F(SharesTab, DeletingAMountedShareWhoseUnmountFailsOffersRemoveAnyway)
{
    const NetworkShare share = savedShare(QStringLiteral("Media"), QStringLiteral("nas"), QStringLiteral("media"));
    store->addNetworkShare(share);
    // Keychain items are filed under the share's ID in upper case. The same spelling is needed
    // when looking for the item after the deletion.
    passwords.insert(KeychainManager::service(), {UUIDText::upper(share.id), {}, "pw"});
    // The manager matches this entry to the share by its source and by the folder it would mount
    // the share at, so the share counts as mounted.
    setTable({test::mountedShare(QStringLiteral("//nas/media"), manager->configuredMountPoint(share))});
    ASSERT_TRUE(manager->mountedShareIDs().contains(share.id));

    auto tab = makeTab();
    ASSERT_EQ(tab->rows().size(), 1);
    NetworkShareRow *row = tab->rows().first();
    EXPECT_FALSE(row->openButton()->isHidden());
    EXPECT_EQ(row->mountToggle()->toolTip(), QStringLiteral("Unmount Share"));

    // While the unmount of the toggle runs, the toggle shows a small progress indicator.
    tab->show();
    {
        // With the mutex held the umount command cannot finish, so the busy state can be checked
        // without a race. The click itself has to return without waiting for the command.
        std::unique_lock held(mutex);
        row->mountToggle()->click();
        EXPECT_TRUE(row->mountProgress()->isVisible());
        EXPECT_FALSE(row->mountToggle()->isEnabled());
        EXPECT_FALSE(row->deleteButton()->isEnabled());
        EXPECT_TRUE(row->mountToggle()->icon().isNull());
        // Still under the lock, so the command started by the click cannot have read the old value
        // and succeeded.
        umountFails = true;
    }
    // The toggle is enabled again once the unmount has ended, whether it worked or not.
    ASSERT_TRUE(test::spinUntil([&row] { return row->mountToggle()->isEnabled(); }));
    EXPECT_FALSE(row->mountProgress()->isVisible());
    EXPECT_FALSE(row->mountToggle()->icon().isNull());
    // alerts.shown holds plain notices; questions with a choice of buttons go to alerts.asked.
    ASSERT_TRUE(test::spinUntil([this] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(alerts.shown[0].title, QStringLiteral("Unmount Failed"));

    alerts.choices = {0, 0}; // Delete Share, then Remove Anyway
    // umountFails is still set, so the unmount that Delete tries fails as well and leads to the
    // second question.
    row->deleteButton()->click();
    ASSERT_TRUE(test::spinUntil([this] { return alerts.asked.size() == 2; }));
    EXPECT_EQ(alerts.asked[0].title, QStringLiteral("Delete “Media”?"));
    EXPECT_EQ(alerts.asked[1].title, QStringLiteral("Unmount Failed"));
    // Compares the start only: after the blank line comes further text on the failure.
    EXPECT_TRUE(alerts.asked[1].message.startsWith(
        QStringLiteral("“Media” could not be unmounted, so it stays mounted. You can still remove it from Larkspire; "
                       "no files on the share are touched.\n\n")))
        << alerts.asked[1].message.toStdString();
    EXPECT_EQ(alerts.asked[1].buttons.first(), QStringLiteral("Remove Anyway"));
    // The saved list is already changed when the second question has been answered, while the
    // password is removed in the background and has to be waited for.
    EXPECT_TRUE(store->networkShares().isEmpty());
    EXPECT_TRUE(test::spinUntil(
        [this, &share] { return !passwords.contains(KeychainManager::service(), UUIDText::upper(share.id)); }));
    ASSERT_TRUE(test::spinUntil([&tab] { return tab->rows().isEmpty(); }));
    EXPECT_FALSE(tab->emptyState()->isHidden());
}

// Imports from an empty table, from two mounts, and from the same two again.
TEST_F(SharesTab, ImportMountedAddsNewSharesOrSaysWhy)
{
    auto tab = makeTab();
    // With no saved shares there is nothing to export.
    EXPECT_FALSE(tab->exportAction()->isEnabled());

    tab->importMountedShares();
    ASSERT_TRUE(test::spinUntil([&tab] { return !tab->isImporting(); }));
    EXPECT_EQ(tab->importMessage(), QStringLiteral("No mounted SMB, NFS or AFP shares were found."));

    setTable({test::mountedShare(QStringLiteral("//nas/Docs"), QStringLiteral("/Volumes/Docs")),
              test::mountedShare(QStringLiteral("//nas/Music"), QStringLiteral("/Volumes/Music"))});
    tab->show();
    {
        // The mount table waits: the button shows a small progress indicator meanwhile.
        std::unique_lock held(mutex);
        // The import waits for the table behind the held mutex, so the button's busy look can be
        // checked for as long as needed.
        tab->importMountedShares();
        EXPECT_TRUE(tab->isImporting());
        EXPECT_FALSE(tab->importMountedButton()->isEnabled());
        EXPECT_TRUE(tab->importProgress()->isVisible());
        // The text makes room for the progress indicator. The tooltip stays, so the button can
        // still be identified.
        EXPECT_TRUE(tab->importMountedButton()->text().isEmpty());
        EXPECT_EQ(tab->importMountedButton()->toolTip(),
                  QStringLiteral("Import SMB, NFS or AFP shares that are currently mounted"));
    }
    ASSERT_TRUE(test::spinUntil([&tab] { return !tab->isImporting(); }));
    EXPECT_FALSE(tab->importProgress()->isVisible());
    EXPECT_EQ(tab->importMountedButton()->text(), QStringLiteral("Import Mounted"));
    EXPECT_TRUE(tab->importMountedButton()->isEnabled());
    EXPECT_EQ(store->networkShares().size(), 2);
    EXPECT_EQ(tab->importMessage(), QStringLiteral("Shares imported: 2."));
    EXPECT_EQ(tab->rows().size(), 2);
    EXPECT_TRUE(tab->exportAction()->isEnabled());

    // A second run adds nothing.
    tab->importMountedShares();
    ASSERT_TRUE(test::spinUntil([&tab] { return !tab->isImporting(); }));
    // Both mounts are already saved, so importing them again must not make duplicates.
    EXPECT_EQ(store->networkShares().size(), 2);
}

// A dropped file or folder stands for the mounted share it lies on.
TEST_F(SharesTab, DroppedFoldersAddTheirShareOnce)
{
    setTable({test::mountedShare(QStringLiteral("//nas/Docs"), QStringLiteral("/Volumes/Docs"))});
    auto tab = makeTab();
    // No mount covers "/Volumes/Other/x", so the drop is refused and the message says why.
    EXPECT_FALSE(tab->importDroppedURLs({QUrl::fromLocalFile(QStringLiteral("/Volumes/Other/x"))}));
    EXPECT_EQ(tab->importMessage(), QStringLiteral("No mounted SMB, NFS or AFP shares were found."));
    // Both paths lie under the mount at "/Volumes/Docs", so the two dropped items give one share.
    EXPECT_TRUE(tab->importDroppedURLs({QUrl::fromLocalFile(QStringLiteral("/Volumes/Docs/a")),
                                        QUrl::fromLocalFile(QStringLiteral("/Volumes/Docs/b"))}));
    EXPECT_EQ(store->networkShares().size(), 1);
}

// Follows one share out to a file and back in, then offers two files that have to be refused.
TEST_F(SharesTab, ExportAndImportFiles)
{
    EXPECT_EQ(NetworkSharesSettingsView::exportFileName(), QStringLiteral("Larkspire Network Shares.json"));
    NetworkShare share = savedShare(QStringLiteral("Media"), QStringLiteral("nas"), QStringLiteral("media"));
    // The folder lies under the home folder, so that the export has a home path to shorten.
    share.customMountPoint = homePath() + QStringLiteral("/Mounts/Media");
    store->addNetworkShare(share);
    passwords.insert(KeychainManager::service(), {UUIDText::upper(share.id), {}, "secret-pw"});
    auto tab = makeTab();

    QTemporaryDir folder;
    exportPath = folder.filePath(NetworkSharesSettingsView::exportFileName());
    tab->exportShares();
    // The save panel tells where the passwords stay.
    EXPECT_EQ(exportPanelMessages,
              QStringList({QStringLiteral("Passwords are not exported. They stay in your keyring.")}));
    // The export has written its file by the time exportShares() returns, so it can be read
    // without a wait.
    QFile file(*exportPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    EXPECT_FALSE(data.contains("secret-pw"));
    // The ID is the key to the keychain item, and it stays out of the file just as the password
    // does.
    EXPECT_FALSE(data.contains(UUIDText::upper(share.id).toUtf8()));
    // The home folder is written as "~", so the path fits the home folder of whoever imports the
    // file.
    EXPECT_TRUE(data.contains("~/Mounts/Media"));
    EXPECT_EQ(tab->importMessage(), QStringLiteral("Exported 1 share."));

    // The same file again adds nothing.
    importPath = exportPath;
    tab->importSharesFromFile();
    // Read and planned off the main thread, applied on it.
    ASSERT_TRUE(test::spinUntil([&tab] { return tab->fileImportsRunning() == 0; }));
    EXPECT_EQ(store->networkShares().size(), 1);
    EXPECT_EQ(tab->importMessage(), QStringLiteral("Shares imported: 0. Shares skipped: 1. “Media” was not added: A "
                                                   "share with the same server and path is already saved."));

    // A foreign file and a newer version are refused with an alert.
    const QString foreign = folder.filePath(QStringLiteral("other.json"));
    QFile other(foreign);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // The format name is right but the version is 2, and the files this code accepts have version
    // 1. The import refuses the whole file rather than reading what it knows of it.
    other.write(R"({"format":"larkspire.networkShares","version":2,"shares":[]})");
    other.close();
    importPath = foreign;
    tab->importSharesFromFile();
    ASSERT_TRUE(test::spinUntil([&tab] { return tab->fileImportsRunning() == 0; }));
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].title, QStringLiteral("Could Not Import Shares"));
    EXPECT_EQ(alerts.shown[0].message,
              QStringLiteral("This file was exported by a newer version of Larkspire. Update Larkspire to import it."));
    // Writes new content to the same path. importPath still points there, so the next import reads
    // the new text.
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Valid JSON without the format entry, so it is refused for what it says and not for its
    // syntax.
    other.write(R"({"hello":1})");
    other.close();
    tab->importSharesFromFile();
    ASSERT_TRUE(test::spinUntil([&tab] { return tab->fileImportsRunning() == 0; }));
    ASSERT_EQ(alerts.shown.size(), 2);
    EXPECT_EQ(alerts.shown[1].message, QStringLiteral("This file is not a Larkspire network share export."));
    EXPECT_EQ(store->networkShares().size(), 1);
}

// A password typed into a field other than its own must not reach the saved record or a message.
// "pw" stands for the password in each case and is searched for in all output.
TEST_F(SharesTab, EditorCleansTypedInput)
{
    struct Case {
        const char *server;
        const char *user;
        const char *expectedServer;
        const char *expectedPath;
        const char *expectedUser;
    };
    for (const Case &c : {Case{R"(\\host\share)", "", "host", "share", ""},
                          Case{"smb://bob@host/share", "", "host", "share", "bob"},
                          Case{"bob:pw@host/share", "", "host", "share", "bob"},
                          // A password behind a percent sign, or typed into the user-name field.
                          Case{"smb://bob%3Apw@host/share", "", "host", "share", "bob"},
                          Case{"host/share", "bob:pw", "host", "share", "bob"},
                          Case{"host/share", "CORP;bob:pw@office", "host", "share", "CORP;bob"}}) {
        SCOPED_TRACE(c.server);
        // A new sheet for each case, so that a user name or protocol found in one address cannot
        // carry over to the next.
        EditNetworkShareSheet sheet(editorServices(), std::nullopt);
        sheet.serverField()->setText(QString::fromUtf8(c.server));
        sheet.usernameField()->setText(QString::fromUtf8(c.user));
        // A name with a password as well: what is saved, and any message, name
        // the cleaned share only.
        sheet.nameField()->setText(QStringLiteral("bob:pw@x"));
        const NetworkShare share = sheet.makeShare();
        EXPECT_EQ(share.server, QString::fromUtf8(c.expectedServer));
        EXPECT_EQ(share.sharePath, QString::fromUtf8(c.expectedPath));
        EXPECT_EQ(share.username, QString::fromUtf8(c.expectedUser));
        // "bob:pw@x" loses everything up to the "@", which leaves "x".
        EXPECT_EQ(share.name, QStringLiteral("x"));
        // A password belongs to a user name. The first case has none, so its password field stays
        // disabled.
        EXPECT_EQ(sheet.passwordField()->isEnabled(), !share.username.isEmpty());
        EXPECT_FALSE(QJsonDocument(share.toJson()).toJson().contains("pw"));
        EXPECT_FALSE(sheet.validationError().value_or(QString()).contains(QStringLiteral("pw")));
        EXPECT_FALSE(sheet.errorLabel()->text().contains(QStringLiteral("pw")));
    }

    EditNetworkShareSheet sheet(editorServices(), std::nullopt);
    // AFP is not offered for a new share.
    EXPECT_EQ(sheet.availableProtocols(),
              (QList<ShareProtocol>{ShareProtocol::smb, ShareProtocol::nfs, ShareProtocol::webdav}));
    sheet.serverField()->setText(QStringLiteral("  HTTPS://x"));
    EXPECT_EQ(sheet.shareProtocol(), ShareProtocol::webdav);
    EXPECT_TRUE(sheet.secureToggle()->isChecked());
    EXPECT_TRUE(sheet.plainHTTPWarning()->isHidden());
    // The scheme also sets the secure toggle back. Without encryption the warning must be visible.
    sheet.serverField()->setText(QStringLiteral("http://x"));
    EXPECT_FALSE(sheet.secureToggle()->isChecked());
    EXPECT_FALSE(sheet.plainHTTPWarning()->isHidden());

    // Soft mount and secure only count for their protocol; an empty name takes the last path component.
    sheet.serverField()->setText(QStringLiteral("nas"));
    sheet.setShareProtocol(ShareProtocol::smb);
    // The trailing slash of "a/b/" adds no empty component, so the name is taken from "b".
    sheet.pathField()->setText(QStringLiteral("a/b/"));
    NetworkShare smb = sheet.makeShare();
    EXPECT_FALSE(smb.softMount);
    EXPECT_TRUE(smb.secure);
    EXPECT_EQ(smb.name, QStringLiteral("b"));
    sheet.setShareProtocol(ShareProtocol::nfs);
    // Soft mount is on without having been set here, and it counts as soon as the protocol is NFS.
    EXPECT_TRUE(sheet.makeShare().softMount);

    const NetworkShare afp = savedShare(QStringLiteral("Old"), QStringLiteral("mac"), QStringLiteral("x"), ShareProtocol::afp);
    EditNetworkShareSheet editing(editorServices(), afp);
    // A share that already uses AFP must be able to keep it, so the editor lists all protocols
    // here, along with a warning.
    EXPECT_EQ(editing.availableProtocols(), ShareProtocols::all());
    EXPECT_FALSE(editing.afpWarning()->isHidden());
}

// Takes one share through its life in the editor: refused, failed, added, renamed and stripped of
// its password.
TEST_F(SharesTab, EditorValidatesAndSaves)
{
    const NetworkShare saved = savedShare(QStringLiteral("Media"), QStringLiteral("nas"), QStringLiteral("media"));
    store->addNetworkShare(saved);
    EditNetworkShareSheet sheet(editorServices(), std::nullopt);
    // Differs from the saved "nas" in case and in the ".local" ending, and still counts as the
    // same server. With the same path, this makes it a duplicate.
    sheet.serverField()->setText(QStringLiteral("NAS.local"));
    sheet.pathField()->setText(QStringLiteral("media"));
    EXPECT_EQ(sheet.validationError(), QStringLiteral("This share is already saved as “Media”."));
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    EXPECT_EQ(sheet.errorLabel()->text(), QStringLiteral("This share is already saved as “Media”."));
    // A port has 16 bits, so 70000 is above the highest possible value of 65535.
    sheet.serverField()->setText(QStringLiteral("nas:70000"));
    EXPECT_EQ(sheet.validationError(), QStringLiteral("The server port must be a number from 1 to 65535."));

    // A Keychain failure keeps the sheet open and the list unchanged.
    sheet.serverField()->setText(QStringLiteral("other"));
    sheet.nameField()->setText(QStringLiteral("Other"));
    sheet.usernameField()->setText(QStringLiteral("bob"));
    sheet.passwordField()->setText(QStringLiteral("pw"));
    ASSERT_TRUE(sheet.isValid());
    // Fails one call only. The first save meets the error and the second, with the same input,
    // goes through.
    passwords.failNextCall(-25293);
    saveAndWait(sheet);
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].title, QStringLiteral("Could Not Save Share"));
    EXPECT_EQ(alerts.shown[0].message,
              QStringLiteral("Larkspire could not save the password to the keyring (error -25293)."));
    // The password is stored before the share is, so a failure there leaves no share in the list
    // without its password.
    EXPECT_EQ(store->networkShares().size(), 1);
    EXPECT_TRUE(sheet.saveButton()->isEnabled());
    saveAndWait(sheet);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    ASSERT_EQ(store->networkShares().size(), 2);
    const NetworkShare added = store->networkShares().last();
    EXPECT_EQ(added.username, QStringLiteral("bob"));

    // Renaming with the same password relabels the item; a new server drops the adoption.
    EditNetworkShareSheet edit(editorServices(), added);
    waitForPassword(edit);
    EXPECT_EQ(edit.passwordField()->text(), QStringLiteral("pw"));
    edit.nameField()->setText(QStringLiteral("New"));
    saveAndWait(edit);
    PasswordStore::Attributes attributes;
    passwords.copyAttributes(KeychainManager::service(), UUIDText::upper(added.id), &attributes);
    // The label carries the share's name, so it has to follow a rename although the password is
    // unchanged.
    EXPECT_EQ(attributes.label, QStringLiteral("Larkspire \u2013 New"));
    EXPECT_EQ(store->networkShares().last().name, QStringLiteral("New"));

    EditNetworkShareSheet clear(editorServices(), store->networkShares().last());
    waitForPassword(clear);
    // Without a user name the password has no use, so saving also removes the stored item.
    clear.usernameField()->clear();
    saveAndWait(clear);
    EXPECT_FALSE(passwords.contains(KeychainManager::service(), UUIDText::upper(added.id)));
}

// The editor holds the share's mount folder to the folder rules before it
// stores anything: a link on the way is refused with a message, and a folder
// typed through ".." is saved resolved, as it will be checked and mounted.
TEST_F(SharesTab, EditorHoldsTheMountFolderToTheFolderRules)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // The link lies inside the home folder and leads out of it, so the typed path looks harmless
    // until the link is noticed.
    ASSERT_TRUE(QFile::link(elsewhere.path(), home.path() + "/link"));
    // The manager places "~" where the platform says the home folder is.
    scope.paths() = SystemPaths(QString(), home.path());
    EditNetworkShareSheet sheet(editorServices(), std::nullopt);
    sheet.serverField()->setText(QStringLiteral("nas"));
    sheet.pathField()->setText(QStringLiteral("media"));
    sheet.customMountPointField()->setText(QStringLiteral("~/link/media"));
    // The link is not part of the checks made while typing. It is found when saving.
    ASSERT_TRUE(sheet.isValid());
    saveAndWait(sheet);
    ASSERT_EQ(alerts.shown.size(), 1);
    EXPECT_EQ(alerts.shown[0].title, QStringLiteral("Could Not Save Share"));
    // Names the link itself in full, not the typed "~/link/media", so the user can see which part
    // of the path is at fault.
    EXPECT_EQ(alerts.shown[0].message,
              QStringLiteral("“%1” is a symbolic link. Choose the folder it points to, or another folder.")
                  .arg(home.path() + "/link"));
    EXPECT_TRUE(store->networkShares().isEmpty());

    // The blanks are cut off, "~" becomes the home folder and "x/.." cancels out, which leaves
    // "media" in the home folder. No folder "x" exists there, and none is needed.
    sheet.customMountPointField()->setText(QStringLiteral(" ~/x/../media "));
    EXPECT_EQ(sheet.makeShare().customMountPoint, home.path() + "/media");
    saveAndWait(sheet);
    ASSERT_EQ(store->networkShares().size(), 1);
    EXPECT_EQ(store->networkShares().first().customMountPoint, home.path() + "/media");
}

// Fills in each field before picking a server, so that one overwritten by mistake would show.
TEST_F(SharesTab, BrowseNetworkFillsServerAndProtocolOnly)
{
    EditNetworkShareSheet sheet(editorServices(), std::nullopt);
    EXPECT_EQ(sheet.browseButton()->text(), QStringLiteral("Browse Network…"));
    EXPECT_EQ(sheet.browseButton()->toolTip(), QStringLiteral("Find servers on this network"));
    sheet.setShareProtocol(ShareProtocol::webdav);
    EXPECT_TRUE(sheet.browseButton()->isHidden()) << "no Bonjour browsing for WebDAV";
    sheet.setShareProtocol(ShareProtocol::smb);
    EXPECT_FALSE(sheet.browseButton()->isHidden());

    sheet.nameField()->setText(QStringLiteral("Films"));
    sheet.serverField()->setText(QStringLiteral("old-server"));
    sheet.pathField()->setText(QStringLiteral("movies"));
    sheet.usernameField()->setText(QStringLiteral("bob"));
    sheet.passwordField()->setText(QStringLiteral("pw"));

    sheet.browseButton()->click();
    NetworkServicePickerSheet *picker = sheet.serverPicker();
    ASSERT_NE(picker, nullptr);
    // The picker runs two browses at a time, and both have to end when it closes.
    EXPECT_EQ(bonjour.runningBrowses(), 2);
    bonjour.announce(QStringLiteral("_nfs._tcp"), QStringLiteral("Archive"));
    // The answer has a trailing dot, as full DNS names do, which the shown address drops. The port
    // is not the usual NFS port 2049, so it must stay in the address for the mount to reach the
    // server.
    ASSERT_TRUE(bonjour.answer(QStringLiteral("Archive"), QStringLiteral("archive.local."), 2050));
    ASSERT_EQ(picker->rows().size(), 1);
    // Read before the click, since the click closes the picker and its rows go with it.
    const QString shown = picker->rows()[0]->findChild<QLabel *>(QStringLiteral("detail"))->text();
    picker->rows()[0]->click();

    // The server field receives the address the row showed.
    EXPECT_EQ(shown, QStringLiteral("archive.local:2050 · NFS"));
    EXPECT_EQ(sheet.serverField()->text(), QStringLiteral("archive.local:2050"));
    // The sheet was set to SMB. The picked service is an NFS one, so the protocol follows it.
    EXPECT_EQ(sheet.shareProtocol(), ShareProtocol::nfs);
    EXPECT_EQ(sheet.nameField()->text(), QStringLiteral("Films"));
    EXPECT_EQ(sheet.pathField()->text(), QStringLiteral("movies"));
    EXPECT_EQ(sheet.usernameField()->text(), QStringLiteral("bob"));
    EXPECT_EQ(sheet.passwordField()->text(), QStringLiteral("pw"));
    EXPECT_EQ(bonjour.runningBrowses(), 0);
    // The picker goes away in a later event, so its end is waited for.
    EXPECT_TRUE(test::spinUntil([&sheet] { return sheet.serverPicker() == nullptr; })) << "the picker closed";
}

// Loads, saves and deletes passwords against a store that takes 3 s for each call, and measures
// how long the main thread was ever blocked.
TEST_F(SharesTab, KeychainCallsOfEditorAndRemovalLeaveTheWindowAnswering)
{
    SlowPasswordStore slow;
    // A row's services contain no keychain, so deleting goes to the platform's store. The editor
    // gets its keychain through its services, so both have to be changed.
    scope.platform().passwordStore = &slow;
    KeychainManager slowKeychain{&slow};
    NetworkShare edited = savedShare(QStringLiteral("Media"), QStringLiteral("nas"), QStringLiteral("media"));
    edited.username = QStringLiteral("bob");
    const NetworkShare removed = savedShare(QStringLiteral("Old"), QStringLiteral("nas"), QStringLiteral("old"));
    store->addNetworkShare(edited);
    store->addNetworkShare(removed);
    slow.insert(KeychainManager::service(), {UUIDText::upper(edited.id), {}, "before"});
    slow.insert(KeychainManager::service(), {UUIDText::upper(removed.id), {}, "gone"});
    auto tab = makeTab();
    ASSERT_EQ(tab->rows().size(), 2);
    EventGapMeter meter;

    // Opening the editor and removing the other share both wait on the store.
    EditNetworkShareSheet::Services services = editorServices();
    services.keychain = &slowKeychain;
    auto *sheet = new EditNetworkShareSheet(services, edited, tab.get());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // The sheet deletes itself on closing. The guard turns null then, which lets the waits below
    // ask about it without touching a freed object.
    QPointer<EditNetworkShareSheet> guard(sheet);
    sheet->open();
    EXPECT_TRUE(sheet->isLoadingPassword());
    EXPECT_FALSE(sheet->passwordField()->isEnabled()) << "the field waits for its value";
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    alerts.choices = {0}; // Delete Share
    tab->rows().last()->deleteButton()->click();
    EXPECT_EQ(store->networkShares().size(), 1) << "the list changes at once";

    // The load and the removal take 3 s each and may have to wait for each other, so the limit is
    // raised to 20 s.
    ASSERT_TRUE(test::spinUntil([&guard] { return !guard->isLoadingPassword(); }, 20000));
    EXPECT_EQ(sheet->passwordField()->text(), QStringLiteral("before"));
    EXPECT_TRUE(sheet->passwordField()->isEnabled());
    EXPECT_TRUE(sheet->saveButton()->isEnabled());

    sheet->passwordField()->setText(QStringLiteral("after"));
    sheet->saveButton()->click();
    EXPECT_TRUE(sheet->isSaving());
    EXPECT_FALSE(sheet->saveButton()->isEnabled()) << "one save at a time";
    EXPECT_TRUE(sheet->cancelButton()->isEnabled()) << "Cancel always closes";
    ASSERT_TRUE(test::spinUntil([&guard] { return guard.isNull() || !guard->isVisible(); }, 20000));
    // A deleted sheet can no longer be asked for its result. In that case the stored password
    // checked below shows that the save worked.
    EXPECT_TRUE(guard.isNull() || guard->result() == QDialog::Accepted);
    ASSERT_TRUE(test::spinUntil(
        [&slow, &removed] { return !slow.contains(KeychainManager::service(), UUIDText::upper(removed.id)); }, 20000));

    QByteArray secret;
    // The qualified name skips the override and its 3 s sleep, which would otherwise block the
    // main thread in this test.
    EXPECT_EQ(slow.InMemoryPasswordStore::copySecret(KeychainManager::service(), UUIDText::upper(edited.id), &secret), KeychainStatus::success);
    EXPECT_EQ(secret, QByteArray("after"));
    // The password is not part of the share record, so changing it leaves the record equal to the
    // one first saved.
    EXPECT_EQ(store->networkShares(), QList<NetworkShare>{edited});
    EXPECT_TRUE(alerts.shown.isEmpty());
    // Each store call takes 3 s: a gap well under that shows none of them ran on
    // the main thread, while a loaded machine may hold the event loop a while.
    EXPECT_LT(meter.longestGapMs(), 1500) << "the window kept answering events";
    // The slow store and its keychain are locals and are gone before TearDown() runs, so
    // background calls must end here.
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
}

// Cancels a save at two points: while it is still queued, when it has no effect, and after the
// store has taken it, when it is completed although the dialog was rejected.
TEST_F(SharesTab, CancelClosesTheEditorWhileASaveWaitsOnThePasswordStore)
{
    GatedPasswordStore gated;
    scope.platform().passwordStore = &gated;
    KeychainManager gatedKeychain{&gated};
    NetworkShare edited = savedShare(QStringLiteral("Media"), QStringLiteral("nas"), QStringLiteral("media"));
    edited.username = QStringLiteral("bob");
    store->addNetworkShare(edited);
    const QString account = UUIDText::upper(edited.id);
    gated.insert(KeychainManager::service(), {account, {}, "before"});
    EditNetworkShareSheet::Services services = editorServices();
    services.keychain = &gatedKeychain;
    const auto secret = [&] {
        QByteArray value;
        gated.InMemoryPasswordStore::copySecret(KeychainManager::service(), account, &value);
        return value;
    };
    // Ends with a save under way and Cancel still available, which is where both halves of the
    // test start.
    const auto editAndSave = [&](EditNetworkShareSheet &sheet) {
        sheet.nameField()->setText(QStringLiteral("Renamed"));
        sheet.passwordField()->setText(QStringLiteral("after"));
        sheet.saveButton()->click();
        ASSERT_TRUE(sheet.isSaving());
        ASSERT_TRUE(sheet.cancelButton()->isEnabled());
    };

    // A save not yet at the store (every slot of the pool is busy) is dropped.
    {
        EditNetworkShareSheet sheet(services, edited);
        sheet.open();
        waitForPassword(sheet);
        std::promise<void> release;
        // A shared future can be copied into each blocking task, so that a single set_value()
        // releases them all.
        const std::shared_future<void> released = release.get_future().share();
        std::atomic<int> busy{0};
        for (int i = 0; i < Dispatch::globalLimit(); ++i)
            Dispatch::global([released, &busy] {
                ++busy;
                released.wait();
            });
        // Waits until each slot is really taken. A save started earlier might find a free one and
        // reach the store.
        ASSERT_TRUE(test::spinUntil([&busy] { return busy == Dispatch::globalLimit(); }));
        editAndSave(sheet);
        // Escape rejects a dialog just as its Cancel button does.
        QTest::keyClick(&sheet, Qt::Key_Escape);
        EXPECT_FALSE(sheet.isVisible());
        EXPECT_EQ(sheet.result(), QDialog::Rejected);
        EXPECT_FALSE(sheet.isSaving());
        // Lets the pool go on to the queued save, which must notice that it was cancelled.
        release.set_value();
        ASSERT_TRUE(Dispatch::waitForGlobalIdle());
        // Results meant for the main thread are delivered here. Without this the checks below
        // could pass simply because a late change had not arrived yet.
        QCoreApplication::processEvents();
        // No write came as far as the gate, so the password and the share are both untouched.
        EXPECT_FALSE(gated.reached);
        EXPECT_EQ(secret(), QByteArray("before"));
        EXPECT_EQ(store->networkShares(), QList<NetworkShare>{edited});
    }

    // A save the store has taken ends as a save when the store answers.
    EditNetworkShareSheet sheet(services, edited);
    sheet.open();
    waitForPassword(sheet);
    editAndSave(sheet);
    // Makes sure the write is inside the store before Cancel, which is the difference from the
    // first half.
    ASSERT_TRUE(test::spinUntil([&gated] { return gated.reached.load(); }));
    sheet.cancelButton()->click();
    EXPECT_FALSE(sheet.isVisible()) << "closed while the store has not answered";
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    gated.open();
    // The new name is saved only after the store has answered, so the password and the record
    // change together even though the sheet has already closed.
    ASSERT_TRUE(test::spinUntil([this] { return store->networkShares().first().name == QStringLiteral("Renamed"); }));
    EXPECT_EQ(secret(), QByteArray("after"));
    EXPECT_TRUE(alerts.shown.isEmpty());
    // The late answer must not bring the closed sheet back.
    EXPECT_FALSE(sheet.isVisible());
}
