#include "Managers/NetworkMountManager.h"

#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "support/InMemoryPasswordStore.h"
#include "support/RecordingNotifications.h"
#include "support/TestWaiting.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <mutex>

using namespace larkspire;

namespace {

const QDateTime kNetworkStart = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

/// A kernel mount table the test edits; a call can be held at a gate.
class FakeTable {
public:
    std::optional<QList<MountedNetworkShare>> read()
    {
        std::shared_ptr<test::Gate> gate;
        std::optional<QList<MountedNetworkShare>> answer;
        {
            std::lock_guard lock(m_mutex);
            ++m_reads;
            answer = m_table;
            if (!m_gates.isEmpty())
                gate = m_gates.takeFirst();
        }
        if (gate)
            gate->wait();
        return answer;
    }
    void set(std::optional<QList<MountedNetworkShare>> table)
    {
        std::lock_guard lock(m_mutex);
        m_table = std::move(table);
    }
    /// The next read waits until the returned gate opens.
    std::shared_ptr<test::Gate> holdNextRead()
    {
        auto gate = std::make_shared<test::Gate>();
        std::lock_guard lock(m_mutex);
        m_gates.append(gate);
        return gate;
    }
    int reads() const
    {
        std::lock_guard lock(m_mutex);
        return m_reads;
    }

private:
    mutable std::mutex m_mutex;
    std::optional<QList<MountedNetworkShare>> m_table = QList<MountedNetworkShare>{};
    QList<std::shared_ptr<test::Gate>> m_gates;
    int m_reads = 0;
};

/// Capacity answers by path, and the paths read.
class FakeUsage {
public:
    FileSystemUsage::Outcome read(const QString &path)
    {
        std::lock_guard lock(m_mutex);
        m_readPaths.append(path);
        return m_answers.value(path, FileSystemUsage::Outcome::failed());
    }
    void answer(const QString &path, FileSystemUsage::Outcome outcome)
    {
        std::lock_guard lock(m_mutex);
        m_answers.insert(path, outcome);
    }
    QStringList takeReadPaths()
    {
        std::lock_guard lock(m_mutex);
        QStringList paths = m_readPaths;
        m_readPaths.clear();
        paths.sort();
        return paths;
    }

private:
    std::mutex m_mutex;
    QHash<QString, FileSystemUsage::Outcome> m_answers;
    QStringList m_readPaths;
};

NetworkShare managerShare(const QString &name, const QString &server, const QString &path)
{
    NetworkShare s;
    s.id = QUuid::createUuid();
    s.name = name;
    s.server = server;
    s.sharePath = path;
    return s;
}

MountedNetworkShare mount(const QString &source, const QString &mountPoint, bool readOnly = false)
{
    return MountedNetworkShare{source, mountPoint, ShareProtocol::smb, readOnly};
}

class ShareManagerTest : public ::testing::Test {
protected:
    ShareManagerTest()
    {
        scope.platform().passwordStore = &passwords;
        store = std::make_unique<PersistenceManager>(scope.defaults());
    }

    std::unique_ptr<NetworkMountManager> makeManager()
    {
        NetworkMountManager::Options options;
        options.store = store.get();
        options.readMountTable = [this] { return table.read(); };
        options.readUsage = [this](const QString &path, double timeout) {
            EXPECT_EQ(timeout, 2.0);
            return usage.read(path);
        };
        options.now = [this] { return now; };
        auto manager = std::make_unique<NetworkMountManager>(options);
        settle();
        return manager;
    }

    void TearDown() override
    {
        // Reads already on the pool use this fixture's fakes: let them end.
        settle();
    }

    /// Lets every background read and main-thread hop finish.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            Dispatch::waitForGlobalIdle();
            QCoreApplication::processEvents();
        }
    }

    void refresh(NetworkMountManager &manager, bool readUsage = true)
    {
        bool done = false;
        manager.refreshMountStatus(readUsage, [&done] { done = true; });
        ASSERT_TRUE(test::spinUntil([&done] { return done; }));
        settle();
    }

    QTemporaryDir root;
    PlatformScope scope{root.path()};
    InMemoryPasswordStore passwords;
    RecordingNotifications notifications;
    std::unique_ptr<PersistenceManager> store;
    FakeTable table;
    FakeUsage usage;
    QDateTime now = kNetworkStart;
};

} // namespace

TEST_F(ShareManagerTest, PublishesSavedAndHandMountedShares)
{
    const NetworkShare media = managerShare("Media", "nas", "media");
    store->addNetworkShare(media);
    table.set(QList<MountedNetworkShare>{mount("//nas/media", "/Users/me/larkspire/Media", true),
                                         mount("//other/Media", "/Volumes/Media")});
    auto manager = makeManager();

    EXPECT_EQ(manager->mountedShareIDs(), QSet<QUuid>{media.id});
    EXPECT_TRUE(manager->isMounted(media));
    EXPECT_EQ(manager->getMountPoint(media), "/Users/me/larkspire/Media");
    ASSERT_EQ(manager->manuallyConnectedShares().size(), 1);
    const NetworkShare docs = manager->manuallyConnectedShares().first();
    EXPECT_EQ(docs.name, "Media");
    EXPECT_EQ(manager->readOnlyShareIDs(), QSet<QUuid>{media.id});
    EXPECT_EQ(manager->mountPointsByShareID().size(), 2);

    std::optional<QList<NetworkShare>> discovered;
    manager->discoverManuallyMountedShares([&discovered](const QList<NetworkShare> &shares) { discovered = shares; });
    ASSERT_TRUE(test::spinUntil([&discovered] { return discovered.has_value(); }));
    EXPECT_EQ(*discovered, QList<NetworkShare>{docs});

    // The same table again publishes nothing new but still completes.
    int changes = 0;
    for (auto signal : {&NetworkMountManager::mountedShareIDsChanged, &NetworkMountManager::readOnlyShareIDsChanged,
                        &NetworkMountManager::manuallyConnectedSharesChanged})
        QObject::connect(manager.get(), signal, [&changes] { ++changes; });
    refresh(*manager);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(manager->manuallyConnectedShares().first().id, docs.id);

    // Hand-mounted share lookup by file: inside, the folder itself, not a sibling.
    struct Case {
        const char *path;
        bool found;
    };
    for (const Case &c : {Case{"/Volumes/Media/a/b.txt", true}, Case{"/Volumes/Media", true},
                          Case{"/Volumes/Media/", true}, Case{"/Volumes/Media2", false}, Case{"/Volumes/Media2/x", false},
                          Case{"/Users/me/larkspire/Media/x", false}}) {
        SCOPED_TRACE(c.path);
        const auto found = manager->manuallyMountedShare(QUrl::fromLocalFile(QString::fromUtf8(c.path)));
        EXPECT_EQ(found.has_value(), c.found);
        if (found) {
            EXPECT_EQ(found->id, docs.id);
        }
    }
}

TEST_F(ShareManagerTest, OnlyTheNewestResultIsPublishedAndEveryCompletionRuns)
{
    auto manager = makeManager();
    const NetworkShare media = managerShare("Media", "nas", "media");
    store->addNetworkShare(media);

    const auto gate = table.holdNextRead(); // ticket 2 (1 was the first refresh)
    QStringList order;
    manager->refreshMountStatus(true, [&order] { order << "old"; });
    ASSERT_TRUE(test::spinUntil([this] { return table.reads() == 2; }));
    table.set(QList<MountedNetworkShare>{mount("//nas/media", "/Volumes/media")});
    manager->refreshMountStatus(true, [&order] { order << "new"; });
    ASSERT_TRUE(test::spinUntil([&order] { return order == QStringList{"new"}; }));
    EXPECT_EQ(manager->mountedShareIDs(), QSet<QUuid>{media.id});

    gate->open(); // the older read answers with the empty table
    ASSERT_TRUE(test::spinUntil([&order] { return order.size() == 2; }));
    EXPECT_EQ(order, (QStringList{"new", "old"}));
    EXPECT_EQ(manager->mountedShareIDs(), QSet<QUuid>{media.id});
}

TEST_F(ShareManagerTest, UnreadableTableChangesNothing)
{
    const NetworkShare media = managerShare("Media", "nas", "media");
    store->addNetworkShare(media);
    table.set(QList<MountedNetworkShare>{mount("//nas/media", "/Volumes/media")});
    auto manager = makeManager();
    ASSERT_TRUE(manager->isMounted(media));

    Log::clearEntries();
    table.set(std::nullopt);
    refresh(*manager);
    EXPECT_TRUE(manager->isMounted(media));
    EXPECT_EQ(manager->getMountPoint(media), "/Volumes/media");
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged = logged || (entry.category == "network" && entry.level == LogLevel::Error
                            && entry.message == "Could not read the mount table (getfsstat failed).");
    EXPECT_TRUE(logged);

    // The folder to act on: the last known one, else the configured one.
    EXPECT_EQ(manager->liveMountPoint(media, QStringLiteral("/Volumes/x")), QStringLiteral("/Volumes/x"));
    EXPECT_EQ(manager->liveMountPoint(media, std::nullopt), manager->configuredMountPoint(media));
    table.set(QList<MountedNetworkShare>{});
    EXPECT_EQ(manager->liveMountPoint(media, QStringLiteral("/Volumes/media")), std::nullopt);
}

TEST_F(ShareManagerTest, MountPointsOfSharesThatAreNotMounted)
{
    auto manager = makeManager();
    NetworkShare media = managerShare("Media", "nas", "media");
    const QString home = scope.paths().homeDirectory();
    EXPECT_EQ(manager->getMountPoint(media), home + "/larkspire/Media");
    media.customMountPoint = QStringLiteral("~/Mounts/Media");
    EXPECT_EQ(manager->configuredMountPoint(media), home + "/Mounts/Media");
}

TEST_F(ShareManagerTest, CapacityIsReadWhenNewOrAMinuteOld)
{
    const NetworkShare a = managerShare("A", "nas", "a");
    const NetworkShare b = managerShare("B", "nas", "b");
    store->addNetworkShare(a);
    store->addNetworkShare(b);
    usage.answer("/Volumes/a", FileSystemUsage::Outcome::usage(1000, 400));
    usage.answer("/Volumes/b", FileSystemUsage::Outcome::usage(2000, 100));
    table.set(QList<MountedNetworkShare>{mount("//nas/a", "/Volumes/a")});
    auto manager = makeManager();
    EXPECT_EQ(usage.takeReadPaths(), QStringList{"/Volumes/a"});
    EXPECT_EQ(manager->usageByShareID().value(a.id), (ShareUsage{1000, 400}));
    ASSERT_EQ(notifications.refreshes.size(), 1);

    now = kNetworkStart.addSecs(30);
    refresh(*manager);
    EXPECT_TRUE(usage.takeReadPaths().isEmpty());

    now = kNetworkStart.addSecs(60);
    refresh(*manager);
    EXPECT_EQ(usage.takeReadPaths(), QStringList{"/Volumes/a"});

    // A newly mounted share is read at once, with all the others.
    now = kNetworkStart.addSecs(70);
    table.set(QList<MountedNetworkShare>{mount("//nas/a", "/Volumes/a"), mount("//nas/b", "/Volumes/b", true)});
    refresh(*manager);
    EXPECT_EQ(usage.takeReadPaths(), (QStringList{"/Volumes/a", "/Volumes/b"}));
    EXPECT_EQ(manager->usageByShareID().value(b.id), (ShareUsage{2000, 100}));
    const auto &handed = notifications.refreshes.last();
    EXPECT_EQ(handed.mountedShareIDs, (QSet<QUuid>{a.id, b.id}));
    EXPECT_EQ(handed.readOnlyShareIDs, QSet<QUuid>{b.id});

    // Without capacity: no read, however old the last one is.
    now = kNetworkStart.addSecs(500);
    refresh(*manager, false);
    EXPECT_TRUE(usage.takeReadPaths().isEmpty());

    // A time-out keeps the old figure; a share reporting no blocks loses it.
    usage.answer("/Volumes/a", FileSystemUsage::Outcome::timedOut());
    usage.answer("/Volumes/b", FileSystemUsage::Outcome::usage(0, 0));
    refresh(*manager);
    EXPECT_EQ(usage.takeReadPaths().size(), 2);
    EXPECT_EQ(manager->usageByShareID().value(a.id), (ShareUsage{1000, 400}));
    EXPECT_FALSE(manager->usageByShareID().contains(b.id));

    // Unmounting alone reads nothing and leaves the old entry until the next read.
    usage.answer("/Volumes/b", FileSystemUsage::Outcome::failed());
    table.set(QList<MountedNetworkShare>{mount("//nas/b", "/Volumes/b")});
    now = kNetworkStart.addSecs(510);
    refresh(*manager);
    EXPECT_TRUE(usage.takeReadPaths().isEmpty());
    EXPECT_TRUE(manager->usageByShareID().contains(a.id));
    now = kNetworkStart.addSecs(570);
    refresh(*manager);
    EXPECT_EQ(usage.takeReadPaths(), QStringList{"/Volumes/b"});
    EXPECT_TRUE(manager->usageByShareID().isEmpty());
}

TEST_F(ShareManagerTest, UnmountingAloneReadsNoCapacity)
{
    const NetworkShare a = managerShare("A", "nas", "a");
    const NetworkShare b = managerShare("B", "nas", "b");
    store->addNetworkShare(a);
    store->addNetworkShare(b);
    usage.answer("/Volumes/a", FileSystemUsage::Outcome::usage(1000, 400));
    usage.answer("/Volumes/b", FileSystemUsage::Outcome::usage(2000, 100));
    table.set(QList<MountedNetworkShare>{mount("//nas/a", "/Volumes/a"), mount("//nas/b", "/Volumes/b")});
    auto manager = makeManager();
    ASSERT_EQ(usage.takeReadPaths().size(), 2);

    now = kNetworkStart.addSecs(10);
    table.set(QList<MountedNetworkShare>{mount("//nas/b", "/Volumes/b")});
    refresh(*manager);
    EXPECT_TRUE(usage.takeReadPaths().isEmpty());
    EXPECT_TRUE(manager->usageByShareID().contains(a.id));

    // Mounting a again within the minute: not covered by the narrowed set, read at once.
    now = kNetworkStart.addSecs(20);
    table.set(QList<MountedNetworkShare>{mount("//nas/a", "/Volumes/a"), mount("//nas/b", "/Volumes/b")});
    refresh(*manager);
    EXPECT_EQ(usage.takeReadPaths().size(), 2);
}

TEST_F(ShareManagerTest, SavedNameWinsInTheNamesHandedOver)
{
    auto manager = makeManager();
    // A hand-mounted share that is later saved with its own id keeps that id.
    table.set(QList<MountedNetworkShare>{mount("//elsewhere/photos", "/Volumes/photos")});
    usage.answer("/Volumes/photos", FileSystemUsage::Outcome::usage(10, 5));
    refresh(*manager);
    ASSERT_EQ(manager->manuallyConnectedShares().size(), 1);
    NetworkShare imported = manager->manuallyConnectedShares().first();
    imported.name = QStringLiteral("My Photos");
    imported.server = QStringLiteral("nas"); // saved with another endpoint: the mount stays manual
    store->addNetworkShare(imported);
    now = kNetworkStart.addSecs(120);
    refresh(*manager);
    ASSERT_FALSE(notifications.refreshes.isEmpty());
    EXPECT_EQ(notifications.refreshes.last().names.value(imported.id), "My Photos");
}
