// The share mounter against the simulated Mac: NetFS, mount_nfs, umount and the
// mount table are the simulated machine's.

#include "Managers/KeepAliveManager.h"
#include "Managers/LoginMountRetrier.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NetworkMountTable.h"
#include "Managers/NetworkShareMounter.h"
#include "Managers/PersistenceManager.h"
#include "Platform/NetFS.h"
#include "Platform/NotificationCenter.h"
#include "Platform/PasswordStore.h"
#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedNetFS.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Platform/Simulated/SimulatedWorkspace.h"
#include "Platform/SystemPaths.h"
#include "Platform/Workspace.h"
#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/Log.h"
#include "Utilities/MountTable.h"
#include "Utilities/UUIDText.h"
#include "support/InMemoryPasswordStore.h"
#include "support/ManualScheduler.h"
#include "support/QuietKeepAlive.h"
#include "support/RecordingNotifications.h"
#include "support/ShareManagerTeardown.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <utility>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// Stands between the mounter and the simulated NetFS: records every call,
/// can hold a call at a gate, or answer it itself.
class InterposedNetFS : public NetFS {
public:
    // The arguments of one call. An empty optional means that nothing was passed, which is
    // different from an empty text.
    struct Call {
        QUrl url;
        QString mountPath;
        std::optional<QString> user;
        std::optional<QString> password;
        QVariantMap openOptions;
    };

    explicit InterposedNetFS(NetFS &inner) : m_inner(inner) {}

    // Records the call and picks up its gate and hook under the lock, then runs the hook and waits
    // with the lock released. A status from the hook ends the call before the gate is waited on,
    // though the gate has already left the queue by then.
    int mountURLSync(const QUrl &url, const QString &mountPath, const std::optional<QString> &user,
                     const std::optional<QString> &password, const QVariantMap &openOptions,
                     const QVariantMap &mountOptions, QStringList *mountPoints) override
    {
        std::shared_ptr<test::Gate> gate;
        std::function<std::optional<int>()> hook;
        {
            // The mounter calls from a worker thread while the test reads calls() on the main
            // thread.
            std::lock_guard lock(m_mutex);
            m_calls.append({url, mountPath, user, password, openOptions});
            if (!m_gates.isEmpty())
                gate = m_gates.takeFirst();
            // Copied so that it can run without the lock; a hook may take its time or start a
            // mount of its own.
            hook = before;
        }
        if (hook) {
            if (const auto status = hook())
                return *status;
        }
        // Holding the worker here is what a hung server looks like to the mounter. The call is
        // already recorded, so a test can wait for it to show in calls().
        if (gate)
            gate->wait();
        return m_inner.mountURLSync(url, mountPath, user, password, openOptions, mountOptions, mountPoints);
    }

    // Queues a closed gate for a later call; gates are used up in the order they were queued, one
    // for each call. It must be asked for before the mount is requested, and the caller has to
    // open it.
    std::shared_ptr<test::Gate> holdNextCall()
    {
        auto gate = std::make_shared<test::Gate>();
        std::lock_guard lock(m_mutex);
        m_gates.append(gate);
        return gate;
    }
    QList<Call> calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

    /// Runs before the real call; a status it returns answers the call.
    std::function<std::optional<int>()> before;

private:
    // Not owned, so it must outlive this object; the fixture declares the simulated platform first
    // for that reason.
    NetFS &m_inner;
    mutable std::mutex m_mutex;
    QList<Call> m_calls;
    QList<std::shared_ptr<test::Gate>> m_gates;
};

// What a completion handler reported. `done` tells a request still under way from one that failed,
// and a failure without a message is one the user is not told about.
struct Answer {
    bool done = false;
    bool success = false;
    std::optional<QString> message;
};

// Builds a share with a fresh id on each call, so two shares with equal details still count as
// different ones. It is in no store until saved() puts it there.
NetworkShare mounterShare(const QString &name, ShareProtocol protocol, const QString &server, const QString &path,
                   const QString &user = {})
{
    NetworkShare s;
    s.id = QUuid::createUuid();
    s.name = name;
    s.server = server;
    s.sharePath = path;
    s.username = user;
    s.shareProtocol = protocol;
    s.keepMounted = true;
    return s;
}

class ShareMounterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << mac.error().toStdString();
        ASSERT_TRUE(home.isValid());
        // The simulated services go in first and the fixture's own replacements after them, so
        // that the recording NetFS, the temporary home and the in-memory passwords are the ones in
        // use.
        services.install(scope.platform());
        scope.platform().netFS = &netFS;
        scope.platform().paths = &paths;
        scope.platform().passwordStore = &passwords;
        // Reads the member at each call, so a test moves the wall clock by assigning `now`. Timers
        // follow `scheduler` instead, and the two do not move together.
        scope.platform().now = [this] { return now; };
        store = std::make_unique<PersistenceManager>(scope.defaults());

        keepAlive = std::make_unique<KeepAliveManager>(test::quietKeepAliveOptions(store.get(), &scope.defaults()));
        makeManager(kGenerousTimeout, kGenerousTimeout);
    }

    /// A call that must finish gets a bound a loaded machine keeps; only the
    /// tests of a time-out shorten it, and they hold the call so it never ends in time.
    static constexpr double kGenerousTimeout = 60;

    // Tests call this again, before they mount anything, to get a shorter time-out. The store and
    // the keep-alive manager stay the same across managers.
    void makeManager(double netFSTimeout, double nfsTimeout)
    {
        // The old manager is wound down before its replacement starts on the same store and mount
        // table.
        if (manager)
            test::endShareManager(manager);
        NetworkMountManager::Options options;
        options.store = store.get();
        // Counts the reads so that the debounce test can tell how many refreshes ran.
        options.readMountTable = [this] {
            ++tableReads;
            return MountTable::networkShares();
        };
        options.scheduler = &scheduler;
        options.mounterOptions.keepAlive = keepAlive.get();
        options.mounterOptions.netFSTimeout = netFSTimeout;
        options.mounterOptions.nfsTimeout = nfsTimeout;
        manager = std::make_unique<NetworkMountManager>(options);
    }

    void TearDown() override
    {
        // Gates are opened first: a worker still waiting at one would keep the shutdown and the
        // idle wait below from finishing.
        for (auto &gate : openedAtEnd)
            gate->open();
        test::endShareManager(manager);
        // A removed share's Keychain deletion must not meet the freed store.
        Dispatch::waitForGlobalIdle(5000);
    }

    // Stores the share and, when one is given, its password under the upper-case id. Without the
    // argument no password entry is made, which the mounter treats differently from a wrong
    // password.
    NetworkShare saved(NetworkShare s, const std::optional<QString> &password = {})
    {
        store->addNetworkShare(s);
        if (password)
            KeychainManager::shared().save(*password, UUIDText::upper(s.id), s.name,
                                           KeychainManager::ItemKind::networkShare);
        return s;
    }

    // Starts a mount and returns at once. The handler shares ownership of the answer, so a reply
    // that comes after the test has stopped waiting still has somewhere to go.
    std::shared_ptr<Answer> request(const NetworkShare &s, bool userInitiated)
    {
        auto answer = std::make_shared<Answer>();
        manager->mounter().mount(s, userInitiated, [answer](bool success, const std::optional<QString> &message) {
            // The mount itself runs on a worker; its result has to arrive on the main thread.
            EXPECT_TRUE(QThread::currentThread() == QCoreApplication::instance()->thread());
            answer->done = true;
            answer->success = success;
            answer->message = message;
        });
        return answer;
    }

    // Mounts and keeps the event loop turning until the answer is in. The bound of 120 s is twice
    // the generous time-out, so the mounter's own time-out would answer first.
    Answer mountNow(const NetworkShare &s, bool userInitiated)
    {
        auto answer = request(s, userInitiated);
        EXPECT_TRUE(test::spinUntil([answer] { return answer->done; }, 120000));
        return *answer;
    }

    // What the simulated machine has mounted, as opposed to what the manager publishes.
    QJsonArray networkMounts() const { return mac.state().value("networkMounts").toArray(); }

    QString mountPointOf(const NetworkShare &s) const { return manager->configuredMountPoint(s); }

    // Counts password reads, to show when a mount was refused before reaching the store.
    int keychainReads() const { return int(passwords.calls().count(QStringLiteral("copySecret"))); }

    // The order of these members matters: the scope, the services and the paths are built from
    // mac.root(), and netFS from a reference into services. Destruction runs backwards, so the
    // manager goes before the keep-alive manager and the store it points to.
    SimulatedMac mac;
    QTemporaryDir home;
    PlatformScope scope{mac.root()};
    SimulatedPlatform services{mac.root()};
    InterposedNetFS netFS{services.netFS()};
    SystemPaths paths{mac.root(), home.path()};
    InMemoryPasswordStore passwords;
    RecordingNotifications notifications;
    ManualScheduler scheduler;
    std::unique_ptr<PersistenceManager> store;
    std::unique_ptr<KeepAliveManager> keepAlive;
    std::unique_ptr<NetworkMountManager> manager;
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    // Gates that TearDown opens even if an assertion left the test early. Opening one a second
    // time is expected.
    QList<std::shared_ptr<test::Gate>> openedAtEnd;
    std::atomic<int> tableReads{0};
};

} // namespace

TEST_F(ShareMounterTest, MountsAnSmbShareWithThePasswordBesideTheURL)
{
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    // Leaves only this mount's entries for the password search below.
    Log::clearEntries();
    const Answer answer = mountNow(media, true);
    ASSERT_TRUE(answer.success) << answer.message.value_or("").toStdString();
    EXPECT_EQ(answer.message, std::nullopt);
    // The caller hears of it once the published state shows it.
    EXPECT_TRUE(manager->isMounted(media));
    // Without a custom mount point the folder is the share's name inside "larkspire" in the home
    // folder.
    EXPECT_EQ(manager->getMountPoint(media), home.path() + "/larkspire/Media");
    // A mount that works withdraws the notice of an earlier login failure.
    EXPECT_EQ(notifications.forgottenLoginFailures, QList<QUuid>{media.id});

    ASSERT_EQ(netFS.calls().size(), 1);
    const InterposedNetFS::Call call = netFS.calls().first();
    EXPECT_EQ(call.url.toString(), "smb://nas.local/Media");
    // A plain user name travels as an argument of its own and the URL stays free of it; a name
    // with a domain is handled differently, as the next test shows.
    EXPECT_EQ(call.user, QStringLiteral("alice"));
    EXPECT_EQ(call.password, QStringLiteral("wonderland"));
    EXPECT_EQ(call.mountPath, home.path() + "/larkspire/Media");
    EXPECT_EQ(call.openOptions, (QVariantMap{{"UIOption", "NoUI"}}));
    for (const LogEntry &entry : Log::entries())
        EXPECT_FALSE(entry.message.contains("wonderland")) << entry.message.toStdString();

    // Mounted already: success without contacting the server.
    EXPECT_TRUE(mountNow(media, false).success);
    // Still the one call from the first mount.
    EXPECT_EQ(netFS.calls().size(), 1);
}

TEST_F(ShareMounterTest, DomainUserGoesIntoTheURLAndTheRejectionIsReported)
{
    const NetworkShare media =
        saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "WORKGROUP\\alice"), "wonderland");
    const Answer answer = mountNow(media, true);
    EXPECT_FALSE(answer.success);
    ASSERT_EQ(netFS.calls().size(), 1); // a user name: no guest retry
    const InterposedNetFS::Call call = netFS.calls().first();
    EXPECT_EQ(call.url.userName(), "WORKGROUP;alice");
    EXPECT_TRUE(call.url.password().isEmpty());
    EXPECT_FALSE(call.url.toString().contains("wonderland"));
    EXPECT_EQ(call.user, std::nullopt);
    EXPECT_EQ(call.password, QStringLiteral("wonderland"));
    EXPECT_EQ(answer.message,
              QStringLiteral("Authentication failed for “Media”. Check the username and password.\n\nLarkspire tried "
                             "to sign in as “alice” in the domain “WORKGROUP”.\n\nError code: 80 (EAUTH)"));
    // Recorded so that keep-alive stops trying a password the server has refused.
    EXPECT_TRUE(keepAlive->isCredentialRejected(media.id));
    // Gives a queued notification the chance to arrive; without this the check below would pass
    // too early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(notifications.passwordRejections.isEmpty()); // the user saw the alert

    // A background mount of a rejected share reports it with a notification.
    const NetworkShare other = saved(mounterShare("Other", ShareProtocol::smb, "nas.local", "Media", "bob"), "nope");
    EXPECT_FALSE(mountNow(other, false).success);
    ASSERT_TRUE(test::spinUntil([this] { return notifications.passwordRejections.size() == 1; }));
    EXPECT_EQ(notifications.passwordRejections.first().first, other.id);
}

TEST_F(ShareMounterTest, RejectedCredentialsStopKeepAliveAndNotifyOnlyForBackgroundMounts)
{
    struct Case {
        int status;
        bool userInitiated;
        bool rejected;
    };
    // Status 80 is tried both ways to show that who asked decides about the notification and not
    // about the rejection. The last two statuses fail the mount without blaming the credentials.
    const Case cases[] = {
        {80, false, true},    {80, true, true},     {-5999, false, true}, {-5046, false, true},
        {-5045, true, true},  {13, false, false},   {2, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        const NetworkShare media =
            saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
        // The hook answers in place of NetFS, so no folder or server state of the simulated
        // machine affects the result.
        netFS.before = [status = c.status]() -> std::optional<int> { return status; };
        // Notifications add up over the cases, so each case looks at the difference.
        const int notices = notifications.passwordRejections.size();
        const Answer answer = mountNow(media, c.userInitiated);
        EXPECT_FALSE(answer.success);
        EXPECT_TRUE(answer.message.has_value());
        EXPECT_EQ(keepAlive->isCredentialRejected(media.id), c.rejected);
        QCoreApplication::processEvents();
        // A rejection in the background gives one notification. For 80 asked for by the user it is
        // 0, and for 13 in the background it is 0 as well.
        EXPECT_EQ(notifications.passwordRejections.size() - notices, c.rejected && !c.userInitiated ? 1 : 0);
        // The next case saves a new share with the same name and therefore the same mount folder.
        store->removeNetworkShare(media);
    }
}

TEST_F(ShareMounterTest, WithoutAUserNameTheMountIsRetriedOnceAsGuest)
{
    // A password saved for a share without a user name is never sent.
    const NetworkShare publicShare = saved(mounterShare("Public", ShareProtocol::smb, "nas.local", "Public"), "unused");
    const Answer answer = mountNow(publicShare, false);
    ASSERT_TRUE(answer.success) << answer.message.value_or("").toStdString();
    const QList<InterposedNetFS::Call> calls = netFS.calls();
    // The first call goes out without credentials and is refused, and the second asks for guest
    // access.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].password, std::nullopt);
    // The guest option is present on the retry alone; the user interface stays switched off on
    // both calls.
    EXPECT_EQ(calls[1].openOptions, (QVariantMap{{"UIOption", "NoUI"}, {"Guest", true}}));
    EXPECT_EQ(calls[1].user, std::nullopt);
    EXPECT_EQ(calls[1].password, std::nullopt);

    // No guest attempt after "no such share".
    const NetworkShare missing = saved(mounterShare("Missing", ShareProtocol::smb, "nas.local", "Nothing"));
    const Answer failed = mountNow(missing, true);
    EXPECT_FALSE(failed.success);
    // Two calls from the public share plus one: a share that does not exist is not tried again as
    // guest.
    EXPECT_EQ(netFS.calls().size(), 3);
    EXPECT_TRUE(failed.message->startsWith("The share “Nothing” was not found on the server “nas.local”."));
    EXPECT_FALSE(QFileInfo::exists(mountPointOf(missing))); // the folder it created is gone
}

TEST_F(ShareMounterTest, ConcurrentRequestsShareOneAttempt)
{
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    // Held so that the first attempt is still under way when the other requests arrive.
    const auto gate = netFS.holdNextCall();
    openedAtEnd << gate;
    QStringList order;
    auto first = request(media, false);
    auto second = request(media, true);
    // These two record the order of their replies; together with the two above they mix background
    // and user requests for the same share.
    manager->mounter().mount(media, false, [&order](bool, const std::optional<QString> &) { order << "a"; });
    manager->mounter().mount(media, true, [&order](bool, const std::optional<QString> &) { order << "b"; });
    // Waits until the shared attempt has reached NetFS, with all four requests already made.
    ASSERT_TRUE(test::spinUntil([this] { return netFS.calls().size() == 1; }));
    gate->open();
    ASSERT_TRUE(test::spinUntil([&] { return first->done && second->done && order.size() == 2; }, 60000));
    EXPECT_TRUE(first->success);
    EXPECT_TRUE(second->success);
    // Waiting handlers are called in the order in which they joined.
    EXPECT_EQ(order, (QStringList{"a", "b"}));
    // Checked once more after the replies, since a second attempt could have started when the
    // first ended.
    EXPECT_EQ(netFS.calls().size(), 1);
}

TEST_F(ShareMounterTest, SuppressedShareRefusesBackgroundMountsOnly)
{
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    keepAlive->suppress(media.id);
    // Baseline for showing that the refusal comes before the password is read.
    const int readsBefore = keychainReads();
    const Answer refused = mountNow(media, false);
    EXPECT_FALSE(refused.success);
    // No message, because the share is unmounted by the user's own wish and there is nothing to
    // report.
    EXPECT_EQ(refused.message, std::nullopt);
    EXPECT_TRUE(netFS.calls().isEmpty());
    EXPECT_EQ(keychainReads(), readsBefore);
    EXPECT_FALSE(QFileInfo::exists(mountPointOf(media)));

    // The user's own mount lifts the suppression first.
    EXPECT_TRUE(mountNow(media, true).success);
    // Lifted for good, so keep-alive may look after the share again.
    EXPECT_FALSE(keepAlive->isSuppressed(media.id));
}

TEST_F(ShareMounterTest, FolderChecks)
{
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    const QString folder = mountPointOf(media);
    // Made beforehand, so the mounter finds a folder that is not its own.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString blocked = QStringLiteral(
        "“Media” was not mounted at “%1” because that folder is not empty: mounting there would hide its files until "
        "the share is unmounted. Choose an empty folder as the mount point.");
    // A hidden file counts as content just like a visible one.
    for (const char *entry : {"notes.txt", ".hidden"}) {
        SCOPED_TRACE(entry);
        QFile file(folder + "/" + entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const Answer answer = mountNow(media, true);
        EXPECT_FALSE(answer.success);
        EXPECT_EQ(answer.message, blocked.arg(folder));
        // Removed so that the next entry is the only thing in the folder.
        QFile::remove(folder + "/" + entry);
    }
    EXPECT_TRUE(netFS.calls().isEmpty());

    // The file in which the Finder keeps its view settings is the exception: it does not make a
    // folder count as used.
    QFile dsStore(folder + "/.DS_Store");
    ASSERT_TRUE(dsStore.open(QIODevice::WriteOnly));
    dsStore.close();
    EXPECT_TRUE(mountNow(media, true).success);
}

TEST_F(ShareMounterTest, FolderTakenByAnotherShareNamesItWithoutItsPassword)
{
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    const QString folder = mountPointOf(media);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Written straight into the simulated mount table, so the foreign mount leaves no NetFS call
    // to be mistaken for the mounter's.
    ASSERT_TRUE(mac.editState([&folder](QJsonObject &state) {
        QJsonArray mounts = state.value("networkMounts").toArray();
        // The source carries a password on purpose. The message must name the other share with
        // "***" in its place.
        mounts.append(QJsonObject{{"source", "//bob:hunter2@other.local/Stuff"}, {"mountPoint", folder},
                                  {"fileSystem", "smbfs"}, {"readOnly", false}, {"server", "other"},
                                  {"share", "Stuff"}, {"mountSeq", 99}});
        state.insert("networkMounts", mounts);
    }));
    const Answer answer = mountNow(media, true);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.message, QStringLiteral("“Media” cannot be mounted at “%1” because another share "
                                             "(//bob:***@other.local/Stuff) is already mounted there.")
                                  .arg(folder));
    EXPECT_TRUE(netFS.calls().isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir()); // it existed before
}

// Connecting again to a share that is mounted at its folder under its own
// address (here counted as the saved copy's mount) says it is mounted already,
// not that another share holds the folder.
TEST_F(ShareMounterTest, ItsOwnAddressAtItsFolderIsCalledAlreadyMounted)
{
    // This copy is in the store, so a mount of this address can be assigned to it.
    saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    // Same name and so the same folder, but another id and not saved: to the manager it is a
    // different share.
    const NetworkShare again = mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice");
    const QString folder = mountPointOf(again);
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(mac.editState([&folder](QJsonObject &state) {
        QJsonArray mounts = state.value("networkMounts").toArray();
        mounts.append(QJsonObject{{"source", "//alice@nas.local/Media"}, {"mountPoint", folder},
                                  {"fileSystem", "smbfs"}, {"readOnly", false}, {"server", "nas"},
                                  {"share", "Media"}, {"mountSeq", 99}});
        state.insert("networkMounts", mounts);
    }));
    // The mount counts as the saved copy's once a refresh has read the table
    // with the saved shares of now.
    bool refreshed = false;
    manager->refreshMountStatus([&refreshed] { refreshed = true; });
    // The handler writes to a local variable, so the test must not go on before it has run.
    // Mounting earlier would meet a published state without this mount.
    ASSERT_TRUE(test::spinUntil([&refreshed] { return refreshed; }, 60000));
    const Answer answer = mountNow(again, true);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.message, QStringLiteral("“Media” is already mounted at “%1”.").arg(folder));
    EXPECT_TRUE(netFS.calls().isEmpty());
}

TEST_F(ShareMounterTest, HungNetFSCallIsAbandonedAndBlocksRetriesForAWhile)
{
    // Shortens the NetFS limit to 0.4 s; the gates below keep each call from ending within it.
    makeManager(0.4, kGenerousTimeout);
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    const auto firstGate = netFS.holdNextCall();
    openedAtEnd << firstGate;
    const Answer timedOut = mountNow(media, true);
    EXPECT_FALSE(timedOut.success);
    EXPECT_EQ(timedOut.message,
              QStringLiteral("Mounting “Media” timed out. Check that the server is reachable and try again."));
    EXPECT_TRUE(QFileInfo(mountPointOf(media)).isDir()); // the call may still mount there
    // The abandoned call leaves an entry with a token of its own. That entry is what blocks the
    // retries below.
    const auto firstStall = manager->mounter().stalledMount(media.id);
    ASSERT_TRUE(firstStall.has_value());

    const QString stillRunning =
        QStringLiteral("A previous connection attempt to “Media” is still in progress.");
    // The age of the entry is measured on this clock. At 149 s even the user's retry is still
    // turned away.
    now = now.addSecs(149);
    EXPECT_EQ(mountNow(media, true).message, stillRunning);
    now = now.addSecs(100);
    // At 149 + 100 = 249 s a background mount is still refused, although the user may retry from
    // 150 s on. The longer wait keeps automatic retries from piling up hung calls.
    EXPECT_EQ(mountNow(media, false).message, stillRunning);
    // The refused retries never reached NetFS.
    EXPECT_EQ(netFS.calls().size(), 1);

    // 150 s on, the user's retry passes; it hangs as well and replaces the entry.
    const auto secondGate = netFS.holdNextCall();
    openedAtEnd << secondGate;
    EXPECT_EQ(mountNow(media, true).message,
              QStringLiteral("Mounting “Media” timed out. Check that the server is reachable and try again."));
    const auto secondStall = manager->mounter().stalledMount(media.id);
    ASSERT_TRUE(secondStall.has_value());
    // The tokens differ, which lets a late return tell its own entry from a newer one.
    EXPECT_NE(secondStall->token, firstStall->token);

    // The first call's late return leaves the newer entry in place.
    firstGate->open();
    // The late mount did succeed, so the manager publishes the share as mounted although its
    // request was answered with a time-out.
    ASSERT_TRUE(test::spinUntil([this] { return manager->mountedShareIDs().size() == 1; }, 60000));
    // Clearing by share id alone would drop the second call's entry here and let a third attempt
    // start beside it.
    EXPECT_EQ(manager->mounter().stalledMount(media.id), secondStall);
    secondGate->open();
    // Once its own call returns, the remaining entry goes too.
    ASSERT_TRUE(test::spinUntil([&] { return !manager->mounter().stalledMount(media.id); }, 60000));
}

TEST_F(ShareMounterTest, LateMountOfAShareTheUserUnmountedIsUndone)
{
    makeManager(0.4, kGenerousTimeout);
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    const auto gate = netFS.holdNextCall();
    openedAtEnd << gate;
    // The request is answered with a time-out while the NetFS call is still held at the gate.
    EXPECT_FALSE(mountNow(media, false).success);
    keepAlive->suppress(media.id); // the user unmounted it meanwhile
    gate->open();
    // The late mount appears and is unmounted again.
    ASSERT_TRUE(test::spinUntil([&] { return !manager->mounter().stalledMount(media.id); }, 60000));
    // The entry is cleared and the unmount may still be running on the pool, so the mount table is
    // read after the pool is idle.
    Dispatch::waitForGlobalIdle();
    EXPECT_TRUE(networkMounts().isEmpty());
}

TEST_F(ShareMounterTest, BackgroundMountOfAShareSuppressedMeanwhileIsUndone)
{
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    // Runs inside the NetFS call, after the check for suppression at the start has passed.
    // Returning no status lets the real mount go ahead, so there is something to undo.
    netFS.before = [this, id = media.id]() -> std::optional<int> {
        keepAlive->suppress(id);
        return std::nullopt;
    };
    const Answer answer = mountNow(media, false);
    EXPECT_FALSE(answer.success);
    // Undone without a message: the user asked for the share to be unmounted and needs no error
    // about it.
    EXPECT_EQ(answer.message, std::nullopt);
    EXPECT_TRUE(networkMounts().isEmpty());
    // The attempt made this folder, so undoing the mount removes it as well.
    EXPECT_FALSE(QFileInfo::exists(mountPointOf(media)));
    EXPECT_FALSE(manager->isMounted(media));
}

TEST_F(ShareMounterTest, ShareFoundMountedUnderAnotherNameIsAdopted)
{
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    // Someone mounts the same share by address at the share's folder just
    // before the mounter's call, which then answers "exists".
    netFS.before = [this, folder = mountPointOf(media)]() -> std::optional<int> {
        const QVariantMap options{{NetFS::MountAtMountDirKey, true}, {NetFS::MountFlagsKey, 0x200018}};
        // Goes to the simulated NetFS directly and not through the interposer, so the hook does
        // not call itself and the foreign mount is not recorded.
        const int status = services.netFS().mountURLSync(QUrl("smb://192.168.1.20/Media"), folder,
                                                         QStringLiteral("alice"), QStringLiteral("wonderland"),
                                                         {{NetFS::UIOptionKey, NetFS::NoUI}}, options, nullptr);
        EXPECT_EQ(status, 0);
        return 17;
    };
    const Answer answer = mountNow(media, true);
    ASSERT_TRUE(answer.success) << answer.message.value_or("").toStdString();
    EXPECT_TRUE(manager->isMounted(media));
    // The mount was made under an IP address, yet it counts as the saved share's and is not listed
    // a second time as a connection made by hand.
    EXPECT_TRUE(manager->manuallyConnectedShares().isEmpty());
    // The mounter adopted the existing mount instead of adding one on top.
    EXPECT_EQ(networkMounts().size(), 1);
}

TEST_F(ShareMounterTest, KeychainFailureRemovesOnlyTheFolderItCreated)
{
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
    // Fails the next call to the store and no later one, so each attempt has to arm it anew.
    passwords.failNextCall(-25293);
    Answer answer = mountNow(media, true);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.message,
              QStringLiteral("Larkspire could not read the saved password for “Media” from the password store."));
    // The attempt had made the folder before reading the password, and takes it away again on
    // failure.
    EXPECT_FALSE(QFileInfo::exists(mountPointOf(media)));
    EXPECT_TRUE(netFS.calls().isEmpty());

    // Now the folder is there before the attempt, so the same failure must leave it alone.
    ASSERT_TRUE(QDir().mkpath(mountPointOf(media)));
    passwords.failNextCall(-25293);
    answer = mountNow(media, true);
    EXPECT_FALSE(answer.success);
    EXPECT_TRUE(QFileInfo(mountPointOf(media)).isDir());
}

TEST_F(ShareMounterTest, WithoutAPasswordStoreAGuestShareMountsAndANamedOneSaysWhy)
{
    // No Secret Service runs on this desktop.
    const NetworkShare guest = saved(mounterShare("Public", ShareProtocol::smb, "nas.local", "Public"));
    const NetworkShare named = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"));
    // Taken away after the shares are saved; from here on the platform has no store at all.
    scope.platform().passwordStore = nullptr;

    const Answer guestAnswer = mountNow(guest, false);
    ASSERT_TRUE(guestAnswer.success) << guestAnswer.message.value_or("").toStdString();
    EXPECT_TRUE(manager->isMounted(guest));

    struct Case {
        const char *what;
        std::optional<qint32> status; // none: no store at all
        const char *says;
    };
    // The first two rows differ inside and must read the same to the user: a missing store and one
    // that reports itself as not available. A locked store gets its own wording.
    const Case cases[] = {{"no store", std::nullopt, "no password store is running"},
                          {"store gone", KeychainStatus::notAvailable, "no password store is running"},
                          {"locked", KeychainStatus::interactionNotAllowed, "the password store is locked"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without a status there is no store; with one, the store is present and its next call
        // fails with that status.
        scope.platform().passwordStore = c.status ? &passwords : nullptr;
        if (c.status)
            passwords.failNextCall(*c.status);
        const int calls = int(netFS.calls().size());
        const Answer answer = mountNow(named, true);
        EXPECT_FALSE(answer.success);
        ASSERT_TRUE(answer.message);
        EXPECT_TRUE(answer.message->contains(QLatin1String(c.says))) << qPrintable(*answer.message);
        // This desktop has no Keychain, so neither that word nor a raw status code may reach the
        // user.
        for (const char *macWord : {"Keychain", "-25291", "-25308", "error"})
            EXPECT_FALSE(answer.message->contains(QLatin1String(macWord))) << qPrintable(*answer.message);
        EXPECT_EQ(netFS.calls().size(), calls); // nothing sent without the password
        // An unreadable store says nothing about the password, and a mount started by the user
        // must not put the share on hold for it.
        EXPECT_FALSE(keepAlive->isCredentialRejected(named.id));
    }
}

TEST_F(ShareMounterTest, WithoutAPasswordStoreBackgroundMountsSaySoAndWaitForOne)
{
    struct Case {
        const char *what;
        bool keepMounted;
        bool mountAtLogin;
    };
    const Case cases[] = {{"kept mounted", true, false}, {"mounted at login", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The record is shared by both cases, and each expects exactly one entry.
        notifications.missingStores.clear();
        NetworkShare share = mounterShare(c.what, ShareProtocol::smb, "nas.local", "Media", "alice");
        share.keepMounted = c.keepMounted;
        share.mountAtLogin = c.mountAtLogin;
        // The password is saved while the store is still there, so what is missing later is the
        // store and not the password.
        share = saved(share, "wonderland");
        // The store has gone (or never started) since the password was saved.
        scope.platform().passwordStore = nullptr;

        if (c.mountAtLogin) {
            // The login case goes through the manager's own start-up path, which reports through
            // no handler. The test watches the set of shares being mounted instead.
            manager->mountAllAutoShares();
            ASSERT_TRUE(test::spinUntil([&] { return !manager->loginMounts().mountingIDs().contains(share.id); }));
            // The login retries wait for the store instead of counting down.
            EXPECT_FALSE(manager->loginMounts().hasTimer());
            EXPECT_TRUE(manager->loginMounts().gaveUpIDs().isEmpty());
        } else {
            const Answer answer = mountNow(share, false);
            EXPECT_FALSE(answer.success);
            ASSERT_TRUE(answer.message);
            EXPECT_TRUE(answer.message->contains(QLatin1String("no password store is running")))
                << qPrintable(*answer.message);
        }
        // Not retried until the store is back, and said once, as it is.
        EXPECT_TRUE(keepAlive->isCredentialRejected(share.id));
        ASSERT_TRUE(test::spinUntil([&] { return notifications.missingStores.size() == 1; }));
        EXPECT_EQ(notifications.missingStores.first().first, share.id);
        EXPECT_TRUE(notifications.missingPasswords.isEmpty());
        EXPECT_TRUE(notifications.passwordRejections.isEmpty());
        // This set is filled a little after the rejection is recorded, so it is waited for.
        ASSERT_TRUE(test::spinUntil([&] { return keepAlive->passwordStoreMissingShareIDs().contains(share.id); }));
        // A share waiting for the store is also counted among those without a password; the store
        // set tells the reason.
        EXPECT_TRUE(keepAlive->passwordMissingShareIDs().contains(share.id));
        EXPECT_TRUE(netFS.calls().isEmpty());
        // The result does not matter here. The second attempt must not repeat the notification.
        mountNow(share, false);
        EXPECT_EQ(notifications.missingStores.size(), 1);

        // Still no store: the check leaves it waiting.
        keepAlive->checkPasswordStoreIsBack();
        // The check runs on the pool and reports back through the event loop. Both are drained,
        // with several rounds because one event may queue another, before the share is expected to
        // be unchanged.
        Dispatch::waitForGlobalIdle(5000);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(keepAlive->isCredentialRejected(share.id));
        // The store is back: the share is let go and reconnected again.
        scope.platform().passwordStore = &passwords;
        // The same check as before, now with a store to find; this is what lifts the hold.
        keepAlive->checkPasswordStoreIsBack();
        ASSERT_TRUE(test::spinUntil([&] { return !keepAlive->isCredentialRejected(share.id); }));
        EXPECT_TRUE(test::spinUntil([&] { return keepAlive->passwordStoreMissingShareIDs().isEmpty(); }));
        store->removeNetworkShare(share);
    }
}

TEST_F(ShareMounterTest, AMissingSavedPasswordIsNotReportedAsARejectedOne)
{
    // A user name, but no password saved for it: the server refuses the name alone.
    const NetworkShare media = saved(mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice"));
    const QString missing = QStringLiteral("No saved password was found for “Media”, and the server did not accept "
                                           "the user name without one. Enter the password in Settings → Network "
                                           "Shares and connect again.");
    // The mount is attempted even though no password was found, since a server might accept the
    // name alone.
    const Answer background = mountNow(media, false);
    EXPECT_FALSE(background.success);
    EXPECT_EQ(background.message, missing);
    ASSERT_EQ(netFS.calls().size(), 1);
    // Passed as absent and not as an empty text, so no password is made up for the server to
    // judge.
    EXPECT_EQ(netFS.calls().first().password, std::nullopt);
    // Not reconnected until the share is edited, and said as it is.
    EXPECT_TRUE(keepAlive->isCredentialRejected(media.id));
    ASSERT_TRUE(test::spinUntil([this] { return notifications.missingPasswords.size() == 1; }));
    EXPECT_EQ(notifications.missingPasswords.first().first, media.id);
    // The two notices exclude each other: a password that was never saved cannot have been
    // rejected.
    EXPECT_TRUE(notifications.passwordRejections.isEmpty());

    const Answer byHand = mountNow(media, true);
    EXPECT_EQ(byHand.message, missing);

    // A saved password the server refuses is still a rejected one.
    KeychainManager::shared().save("wrong", UUIDText::upper(media.id), media.name,
                                   KeychainManager::ItemKind::networkShare);
    // Takes off the hold from the missing password, so that the background mount is tried with the
    // new one.
    keepAlive->resume(media.id);
    const Answer rejected = mountNow(media, false);
    EXPECT_FALSE(rejected.success);
    EXPECT_TRUE(rejected.message->startsWith("Authentication failed for “Media”.")) << qPrintable(*rejected.message);
    ASSERT_TRUE(test::spinUntil([this] { return notifications.passwordRejections.size() == 1; }));
    // Still the one from the first background mount: neither the mount by hand nor the rejection
    // added to it.
    EXPECT_EQ(notifications.missingPasswords.size(), 1);
}

TEST_F(ShareMounterTest, NfsSharesMountThroughMountNfs)
{
    // The path ends in a slash on purpose; the mounted source must come out as
    // "files.local:/export/media" without it.
    NetworkShare data = mounterShare("Data", ShareProtocol::nfs, "files.local", "/export/media/");
    data.readOnly = true;
    data = saved(data);
    const Answer answer = mountNow(data, true);
    ASSERT_TRUE(answer.success) << answer.message.value_or("").toStdString();
    // NFS bypasses NetFS altogether, so the interposer sees nothing.
    EXPECT_TRUE(netFS.calls().isEmpty());
    ASSERT_EQ(networkMounts().size(), 1);
    EXPECT_EQ(networkMounts().first().toObject().value("source"), "files.local:/export/media");
    EXPECT_EQ(networkMounts().first().toObject().value("readOnly"), true);
    // The manager publishes the read-only state, which is checked apart from the mount table's own
    // flag.
    EXPECT_TRUE(manager->readOnlyShareIDs().contains(data.id));
}

TEST_F(ShareMounterTest, NfsServerThatCouldPassForAnOptionNeverReachesMountNfs)
{
    // The first text would be read as an option on the command line of mount_nfs, and the second
    // holds a space, which no host name may contain. Both have to be refused before the command is
    // started.
    for (const char *server : {"-oexec=/tmp/x", "files.local extra"}) {
        SCOPED_TRACE(server);
        const NetworkShare hostile = saved(mounterShare("Data", ShareProtocol::nfs, QString::fromUtf8(server), "export"));
        const Answer answer = mountNow(hostile, true);
        EXPECT_FALSE(answer.success);
        EXPECT_EQ(answer.message,
                  QStringLiteral("“Data” was not mounted: its server address “%1” is not a valid host name or IP "
                                 "address. Correct it in the share’s settings.")
                      .arg(QString::fromUtf8(server)));
        // The address is checked early enough that no mount folder is left behind.
        EXPECT_FALSE(QFileInfo::exists(mountPointOf(hostile)));
        store->removeNetworkShare(hostile);
    }
    EXPECT_TRUE(networkMounts().isEmpty());
}

/// Every path under `root`, to see that nothing was created.
QStringList treeOf(const QString &root)
{
    QStringList paths;
    // Hidden entries are included so that a stray dot file would be noticed. Links are listed and
    // not followed, so what lies behind them stays out of the result.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    // The iterator promises no order, and the lists are compared as a whole.
    paths.sort();
    return paths;
}

TEST_F(ShareMounterTest, ANameThatIsNoSingleFolderFailsAndCreatesNothing)
{
    // The parent folder exists before the first listing, so its creation cannot hide or cause a
    // difference.
    ASSERT_TRUE(QDir().mkpath(home.path() + "/larkspire"));
    const QStringList before = treeOf(home.path());
    // The last name has a null character in the middle. The explicit length of 3 keeps it, while a
    // plain C string would end after the "x".
    for (const QString &name : {QString(""), QString("."), QString(".."), QString("../x"), QString("a/b"),
                                QString("../../../x"), QString::fromUtf8("x\0y", 3)}) {
        SCOPED_TRACE(qPrintable(name));
        const NetworkShare hostile = saved(mounterShare(name, ShareProtocol::smb, "nas.local", "Media", "alice"), "wonderland");
        const Answer answer = mountNow(hostile, true);
        EXPECT_FALSE(answer.success);
        EXPECT_EQ(answer.message,
                  QStringLiteral("“%1” was not mounted: its name cannot be used as the name of its mount folder (it is "
                                 "empty, “.” or “..”, or holds “/”). Rename the share or give it a custom mount point.")
                      .arg(name));
        store->removeNetworkShare(hostile);
    }
    // Compares the complete home folder and not just the expected places, since a name such as
    // "../x" would put its folder elsewhere.
    EXPECT_EQ(treeOf(home.path()), before);
    EXPECT_TRUE(netFS.calls().isEmpty());
    EXPECT_TRUE(networkMounts().isEmpty());

    // A custom mount point makes the name irrelevant.
    NetworkShare custom = mounterShare("../x", ShareProtocol::smb, "nas.local", "Media", "alice");
    // The same kind of name that was refused above now passes, because it no longer takes part in
    // the folder's path.
    custom.customMountPoint = home.path() + "/media";
    EXPECT_TRUE(mountNow(saved(custom, "wonderland"), true).success);
}

TEST_F(ShareMounterTest, AnInvalidSmbServerIsReportedAsAnAddressProblem)
{
    const NetworkShare bad = saved(mounterShare("Media", ShareProtocol::smb, "nas local!", "Media", "alice"), "wonderland");
    const Answer answer = mountNow(bad, true);
    EXPECT_FALSE(answer.success);
    // The user is told about the address, in the words also used for NFS, and not about a failed
    // connection.
    EXPECT_EQ(answer.message, QStringLiteral("“Media” was not mounted: its server address “nas local!” is not a valid "
                                             "host name or IP address. Correct it in the share’s settings."));
    EXPECT_TRUE(netFS.calls().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(mountPointOf(bad)));
}

TEST_F(ShareMounterTest, MountNfsTimeOutRemovesTheCreatedFolder)
{
    // One second for mount_nfs, while the NetFS limit stays generous: the two time-outs are set
    // apart from each other.
    makeManager(kGenerousTimeout, 1);
    const NetworkShare data = saved(mounterShare("Data", ShareProtocol::nfs, "files.local", "export/media"));
    // Far beyond the time-out, however slow the machine: the mount cannot win the race.
    ASSERT_TRUE(mac.control("fault", {"mount_nfs", "--delay", "120000"}).succeeded());
    const Answer answer = mountNow(data, true);
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.message,
              QStringLiteral("Mounting “Data” timed out. Check that the server is reachable and try again."));
    // Unlike after a NetFS time-out, which leaves the folder for a call that may still mount
    // there, the folder is removed here.
    EXPECT_FALSE(QFileInfo::exists(mountPointOf(data)));
}

TEST_F(ShareMounterTest, WorkspaceEventsAreDebounced)
{
    // The new manager reads the table once by itself. Waiting for that read gives the counts below
    // a fixed start.
    ASSERT_TRUE(test::spinUntil([this] { return tableReads.load() == 1; }));
    // Work on the pool may post to the main thread, and handling that may start new work, hence
    // idle, events and idle again.
    const auto settle = [] {
        Dispatch::waitForGlobalIdle();
        QCoreApplication::processEvents();
        Dispatch::waitForGlobalIdle();
    };
    settle();

    NotificationCenter &center = services.workspace().notificationCenter();
    // The events come at 0, 200 and 400 ms, so a delay of 500 ms restarted by each of them ends at
    // 900 ms.
    for (const QString &name : {Workspace::DidMountNotification, Workspace::DidUnmountNotification,
                                Workspace::DidWakeNotification}) {
        if (name != Workspace::DidMountNotification)
            scheduler.advance(200);
        center.post(name);
        QCoreApplication::processEvents();
    }
    // Half a second after the last event, not after the first.
    scheduler.advance(499);
    settle();
    EXPECT_EQ(tableReads.load(), 1);
    // The 900th millisecond sets off the read.
    scheduler.advance(1);
    ASSERT_TRUE(test::spinUntil([this] { return tableReads.load() == 2; }, 60000));
    scheduler.advance(10000);
    settle();
    // The three events led to a single read, and ten more seconds bring no further one.
    EXPECT_EQ(tableReads.load(), 2);
}

namespace {

/// A password store that runs a step while the mounter reads the password:
/// after the folder checks and the folders made, just before the mount.
class SteppingPasswordStore : public InMemoryPasswordStore {
public:
    qint32 copySecret(const QString &service, const QString &account, QByteArray *secret) override
    {
        // The step is taken out before it is called, so it runs for one read and a later read goes
        // straight to the store.
        if (step)
            std::exchange(step, {})();
        return InMemoryPasswordStore::copySecret(service, account, secret);
    }
    std::function<void()> step;
};

} // namespace

// A share's mount folder is held to the folder rules, a volume's own: a stored
// folder through ".." is refused as it stands, a symbolic link or a file on the
// way is refused, a relative folder is refused as not absolute (never placed in
// the home folder), and a folder swapped for a link after the checks and the
// folders made is caught by the check right before the mount. Each time: a
// message, nothing made outside the allowed folders, nothing mounted.
TEST_F(ShareMounterTest, AShareFolderThroughDotsALinkOrAFileOrARelativeOneIsRefusedBeforeAnythingIsMade)
{
    // Lies outside the home folder. Anything found in it afterwards went through a link.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // A local store, so it must not be destroyed while work on the pool may still use it; the end
    // of the test sees to that.
    SteppingPasswordStore stepping;
    scope.platform().passwordStore = &stepping;
    ASSERT_TRUE(QDir().mkpath(home.path() + "/mnt"));
    // This link is there from the start and is caught by the first checks, while "swap" below
    // turns into one later.
    ASSERT_TRUE(QFile::link(elsewhere.path(), home.path() + "/link"));
    QFile afile(home.path() + "/afile");
    ASSERT_TRUE(afile.open(QIODevice::WriteOnly));
    afile.close();
    const QString dots = QStringLiteral("“%1” passes through “.” or “..”. Enter the folder’s full path without them.");
    const QString link = QStringLiteral("“%1” is a symbolic link. Choose the folder it points to, or another folder.");

    // One refused folder and its message. `swap` is set when the folder passes the first checks
    // and is changed while the password is read.
    struct Case {
        QString folder;
        QString message;
        std::function<void()> swap;
    };
    // The messages quote the path as stored, with its ".." still in it; a leading "~" is replaced
    // by the home folder first. For links and files they name the part of the path at fault, such
    // as "link", and not the whole of "link/sub".
    const QList<Case> cases = {
        {home.path() + "/mnt/../../larkspire-escape", dots.arg(home.path() + "/mnt/../../larkspire-escape"), {}},
        {"~/x/../../y", dots.arg(home.path() + "/x/../../y"), {}},
        {home.path() + "/link/sub", link.arg(home.path() + "/link"), {}},
        {home.path() + "/afile/sub",
         QStringLiteral("“%1” is a file, not a folder, so the mount point cannot lie inside it. Choose another folder.")
             .arg(home.path() + "/afile"),
         {}},
        {QStringLiteral("relative/r9"), QStringLiteral("The mount point must be a full path starting with “/”."), {}},
        {home.path() + "/swap/sub", link.arg(home.path() + "/swap"), [&] {
             // Made by this attempt, then swapped for a link to elsewhere.
             ASSERT_TRUE(QDir(home.path() + "/swap").removeRecursively());
             ASSERT_TRUE(QFile::link(elsewhere.path(), home.path() + "/swap"));
         }},
    };
    // Listed after "mnt", the link and the file are made, so that these belong to the expected
    // state.
    const QStringList homeBefore = treeOf(home.path());
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.folder));
        NetworkShare share = mounterShare("Media", ShareProtocol::smb, "nas.local", "Media", "alice");
        share.customMountPoint = c.folder;
        share = saved(share, "wonderland");
        // Shows whether the attempt got as far as reading the password.
        bool stepped = false;
        stepping.step = [&] {
            stepped = true;
            if (c.swap)
                c.swap();
        };
        const Answer answer = mountNow(share, true);
        EXPECT_FALSE(answer.success);
        EXPECT_EQ(answer.message, c.message);
        EXPECT_EQ(stepped, bool(c.swap)); // refused before the password was read, or right after
        // Removes the link itself and not the folder it points to; in the other cases there is
        // nothing to remove.
        QFile::remove(home.path() + "/swap");
        store->removeNetworkShare(share);
    }
    // Nothing made outside the allowed folders, nothing left inside them.
    EXPECT_EQ(treeOf(elsewhere.path()), QStringList());
    // From "mnt", two steps up lead to the parent of the home folder, so this is where the first
    // case would have ended up.
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(home.path() + "/../larkspire-escape")));
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(home.path() + "/../y")));
    EXPECT_EQ(treeOf(home.path()), homeBefore);
    // The swapped folder was found before the NetFS call too, although its password had already
    // been read.
    EXPECT_TRUE(netFS.calls().isEmpty());
    EXPECT_TRUE(networkMounts().isEmpty());
    // The removals' password deletions run on the pool against this store.
    ASSERT_TRUE(Dispatch::waitForGlobalIdle(10000));
    // Put back while the local store still exists, since TearDown runs after it is gone.
    scope.platform().passwordStore = &passwords;
}
