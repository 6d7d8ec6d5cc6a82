// A saved list that another program changes in the settings file while the
// app runs is never lost: the store follows it, and a save of the list that
// comes before the change was noticed merges it in.
#include "Managers/OutsideSettingsRouter.h"
#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"
#include "support/FakeFstabAccess.h"
#include "support/ShareRecords.h"
#include "support/StoredVolumeSamples.h"
#include "support/TestWaiting.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

QVariantMap settingsFileValues(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto parsed = PropertyList::parse(file.readAll());
    return parsed ? parsed->toMap() : QVariantMap();
}

/// Another program's write: the file read, one key changed, written anew and
/// renamed over the old one. An invalid value removes the key.
void writeListFromOutside(const QString &path, const QString &key, const QVariant &value)
{
    QVariantMap values = settingsFileValues(path);
    if (value.isValid())
        values.insert(key, value);
    else
        values.remove(key);
    const QString fresh = path + QStringLiteral(".outside");
    QFile out(fresh);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(PropertyList::toXml(QVariant(values)));
    out.close();
    ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
}

/// Volume number `n` of the fixture: its own UUID, on disk D1.
Volume numberedVolume(int n)
{
    const QString uuid = QStringLiteral("%1-0000-4000-8000-000000000000").arg(n + 1, 8, 10, QLatin1Char('0'));
    return test::volume(uuid, test::D1, QStringLiteral("Volume %1").arg(n));
}

NetworkShare numberedShare(int n)
{
    NetworkShare share = test::savedShare(QStringLiteral("Share %1").arg(n), QStringLiteral("nas%1").arg(n),
                                          QStringLiteral("public"));
    share.id = QUuid(QStringLiteral("{%1-1111-4111-8111-111111111111}").arg(n + 1, 8, 10, QLatin1Char('0')));
    return share;
}

template <typename T>
QByteArray encoded(const QList<T> &records)
{
    QList<OrderedJsonObject> objects;
    for (const T &record : records)
        objects.append(record.toJson());
    return CodableDefaultsStore::encodeArray(objects);
}

/// One saved list: how the app adds a record, how another program does, and
/// the identities of the records the store and the file hold.
struct ListCase {
    QString key;
    std::function<void(PersistenceManager &, int)> appAdds;
    /// The stored value with record `n` appended.
    std::function<QVariant(const QVariant &, int)> outsideAdds;
    /// The stored value without record `n`.
    std::function<QVariant(const QVariant &, int)> outsideRemoves;
    std::function<QStringList(const PersistenceManager &)> held;
    std::function<QStringList(const QVariant &)> stored;
};

template <typename T>
ListCase outsideJsonList(const QString &key, std::function<void(PersistenceManager &, int)> appAdds,
                  std::function<T(int)> record, std::function<QList<T>(const PersistenceManager &)> list,
                  std::function<QString(const T &)> idOf)
{
    const auto decoded = [](const QVariant &value) {
        return CodableDefaultsStore::decodeLossyArray<T>(value.toByteArray()).values;
    };
    const auto ids = [idOf](const QList<T> &records) {
        QStringList out;
        for (const T &r : records)
            out.append(idOf(r));
        return out;
    };
    return {key,
            appAdds,
            [decoded, record](const QVariant &value, int n) {
                QList<T> records = decoded(value);
                records.append(record(n));
                return QVariant(encoded(records));
            },
            [decoded, record, idOf](const QVariant &value, int n) {
                QList<T> records = decoded(value);
                records.removeIf([&](const T &r) { return idOf(r) == idOf(record(n)); });
                return QVariant(encoded(records));
            },
            [list, ids](const PersistenceManager &store) { return ids(list(store)); },
            [decoded, ids](const QVariant &value) { return ids(decoded(value)); }};
}

ListCase outsideStringList(const QString &key, std::function<void(PersistenceManager &, int)> appAdds,
                    std::function<QStringList(const PersistenceManager &)> list)
{
    const auto entry = [](int n) { return *numberedVolume(n).compositeId(); };
    return {key,
            appAdds,
            [entry](const QVariant &value, int n) {
                return QVariant(UserDefaults::stringList(value).value_or(QStringList()) << entry(n));
            },
            [entry](const QVariant &value, int n) {
                QStringList ids = UserDefaults::stringList(value).value_or(QStringList());
                ids.removeAll(entry(n));
                return QVariant(ids);
            },
            list, [](const QVariant &value) { return UserDefaults::stringList(value).value_or(QStringList()); }};
}

QList<ListCase> everyList()
{
    using Info = ManagedVolumeInfo;
    const auto info = [](int n) {
        const Volume v = numberedVolume(n);
        return Info{*v.stableVolumeUUID(), test::D1, v.name};
    };
    const auto infoID = [](const Info &i) { return i.id(); };
    return {
        outsideJsonList<Info>(PersistenceManager::protectedVolumesKey,
                       [](PersistenceManager &s, int n) { s.protect(numberedVolume(n)); }, info,
                       [](const PersistenceManager &s) { return s.protectedVolumes(); }, infoID),
        outsideJsonList<Info>(PersistenceManager::ignoredVolumesKey,
                       [](PersistenceManager &s, int n) { s.ignore(numberedVolume(n)); }, info,
                       [](const PersistenceManager &s) { return s.ignoredVolumes(); }, infoID),
        outsideJsonList<Info>(PersistenceManager::blockedVolumesKey,
                       [](PersistenceManager &s, int n) { s.block(numberedVolume(n)); }, info,
                       [](const PersistenceManager &s) { return s.blockedVolumes(); }, infoID),
        outsideJsonList<Info>(PersistenceManager::keepAliveVolumesKey,
                       [](PersistenceManager &s, int n) { s.setKeepAlive(true, numberedVolume(n)); }, info,
                       [](const PersistenceManager &s) { return s.keepAliveVolumes(); }, infoID),
        outsideJsonList<NetworkShare>(
            PersistenceManager::networkSharesKey,
            [](PersistenceManager &s, int n) { s.addNetworkShare(numberedShare(n)); }, numberedShare,
            [](const PersistenceManager &s) { return s.networkShares(); },
            [](const NetworkShare &share) { return share.id.toString(); }),
        outsideJsonList<VolumeCustomMountPoint>(
            PersistenceManager::customMountPointsKey,
            [](PersistenceManager &s, int n) {
                const Volume v = numberedVolume(n);
                s.setCustomMountPoints(QList<VolumeCustomMountPoint>(s.customMountPoints())
                                       << VolumeCustomMountPoint{*v.stableVolumeUUID(), test::D1, v.name,
                                                                 QStringLiteral("/Volumes/M%1").arg(n), {}});
            },
            [](int n) {
                const Volume v = numberedVolume(n);
                return VolumeCustomMountPoint{*v.stableVolumeUUID(), test::D1, v.name,
                                              QStringLiteral("/Volumes/M%1").arg(n), {}};
            },
            [](const PersistenceManager &s) { return s.customMountPoints(); },
            [](const VolumeCustomMountPoint &p) { return p.id(); }),
        outsideJsonList<IdleUnmountVolume>(
            PersistenceManager::idleUnmountVolumesKey,
            [](PersistenceManager &s, int n) { s.setIdleUnmountMinutes(5, numberedVolume(n)); },
            [](int n) {
                const Volume v = numberedVolume(n);
                return IdleUnmountVolume{*v.stableVolumeUUID(), test::D1, v.name, 5};
            },
            [](const PersistenceManager &s) { return s.idleUnmountVolumes(); },
            [](const IdleUnmountVolume &v) { return v.id(); }),
        outsideStringList(PersistenceManager::pinnedVolumeIDsKey,
                   [](PersistenceManager &s, int n) { s.setPinned(true, numberedVolume(n)); },
                   [](const PersistenceManager &s) { return s.pinnedVolumeIDs(); }),
        outsideStringList(PersistenceManager::lowSpaceMutedVolumeIDsKey,
                   [](PersistenceManager &s, int n) { s.setLowSpaceMuted(true, numberedVolume(n)); },
                   [](const PersistenceManager &s) { return s.lowSpaceMutedVolumeIDs(); }),
    };
}

QStringList idsOf(const ListCase &list, std::initializer_list<int> numbers)
{
    // The identities of numbered records as the list names them: added by the
    // app into an empty store, one at a time.
    UserDefaults scratch;
    PersistenceManager store(scratch, std::make_shared<test::FakeFstabAccess>());
    for (int n : numbers)
        list.appAdds(store, n);
    return list.held(store);
}

class OutsideListsTest : public ::testing::Test {
protected:
    QTemporaryDir root;
    PlatformScope scope{root.path()};
    QTemporaryDir home;
    QString path = home.filePath(QStringLiteral("settings.plist"));
};

} // namespace

// Each saved list: a record added from outside and not noticed yet (no event
// loop turned) survives the app's next save of that list; one added while the
// app follows the file shows at once and survives too; one removed from
// outside stays removed.
TEST_F(OutsideListsTest, ARecordAddedFromOutsideSurvivesTheAppsNextSaveOfEveryList)
{
    for (const ListCase &list : everyList()) {
        SCOPED_TRACE(list.key.toStdString());
        QFile::remove(path);
        UserDefaults defaults(path);
        PersistenceManager store(defaults, std::make_shared<test::FakeFstabAccess>());
        const auto file = [&] { return list.stored(settingsFileValues(path).value(list.key)); };

        list.appAdds(store, 0);
        writeListFromOutside(path, list.key, list.outsideAdds(settingsFileValues(path).value(list.key), 1));
        list.appAdds(store, 2);
        EXPECT_EQ(list.held(store), idsOf(list, {0, 1, 2})) << "merged at the save";
        EXPECT_EQ(file(), idsOf(list, {0, 1, 2}));

        // Followed while the app runs, as the application follows its file.
        OutsideSettingsRouter router(defaults, {&store});
        writeListFromOutside(path, list.key, list.outsideAdds(settingsFileValues(path).value(list.key), 3));
        EXPECT_TRUE(spinUntil([&] { return list.held(store) == idsOf(list, {0, 1, 2, 3}); }, 5000))
            << "followed";
        list.appAdds(store, 4);
        EXPECT_EQ(file(), idsOf(list, {0, 1, 2, 3, 4}));

        // Removed from outside, then a save before it was noticed: it stays removed.
        writeListFromOutside(path, list.key, list.outsideRemoves(settingsFileValues(path).value(list.key), 0));
        list.appAdds(store, 5);
        EXPECT_EQ(list.held(store), idsOf(list, {1, 2, 3, 4, 5}));
        EXPECT_EQ(file(), idsOf(list, {1, 2, 3, 4, 5}));
    }
}

// Outside writes that are no list, or that carry what the store must not
// keep: the list in use stays, nothing readable is lost, nothing secret stays.
TEST_F(OutsideListsTest, HostileWritesToTheSharesListLoseNothing)
{
    UserDefaults defaults(path);
    PersistenceManager store(defaults, std::make_shared<test::FakeFstabAccess>());
    OutsideSettingsRouter router(defaults, {&store});
    const QString key = PersistenceManager::networkSharesKey;
    store.addNetworkShare(numberedShare(0));
    store.addNetworkShare(numberedShare(1));
    const QList<NetworkShare> inUse = store.networkShares();
    const auto backups = [&] {
        int count = 0;
        for (const QString &k : defaults.keys())
            count += k.startsWith(key + QStringLiteral("_backup_")) ? 1 : 0;
        return count;
    };
    const auto logged = [](const QString &text) {
        for (const LogEntry &entry : Log::entries()) {
            if (entry.message.contains(text))
                return true;
        }
        return false;
    };
    Log::clearEntries();

    // Not JSON: kept aside, the list in use stays and is written again at its next save.
    writeListFromOutside(path, key, QByteArray("[{\"name\": broken"));
    ASSERT_TRUE(spinUntil([&] { return backups() == 1; }, 5000));
    EXPECT_EQ(store.networkShares(), inUse);
    store.addNetworkShare(numberedShare(2));
    EXPECT_EQ(CodableDefaultsStore::decodeLossyArray<NetworkShare>(settingsFileValues(path).value(key).toByteArray())
                  .values,
              store.networkShares());

    // A text where the list's data belongs.
    writeListFromOutside(path, key, QStringLiteral("shares"));
    ASSERT_TRUE(spinUntil([&] { return logged(QStringLiteral("into a value that is no list")); }, 5000));
    EXPECT_EQ(store.networkShares().size(), 3);

    // One damaged record among readable ones: the readable ones are followed.
    QByteArray mixed = encoded(QList<NetworkShare>{store.networkShares().first()});
    mixed.chop(1);
    mixed += ",5]";
    writeListFromOutside(path, key, mixed);
    EXPECT_TRUE(spinUntil([&] { return store.networkShares().size() == 1; }, 5000));
    EXPECT_EQ(store.networkShares().first().id, numberedShare(0).id);

    // A password typed into the server field from outside is followed
    // without it, and does not stay in the file.
    NetworkShare withPassword = numberedShare(9);
    withPassword.server = QStringLiteral("smb://alex:hunter2@nas9");
    writeListFromOutside(path, key, encoded(QList<NetworkShare>(store.networkShares()) << withPassword));
    ASSERT_TRUE(spinUntil([&] { return store.networkShares().size() == 2; }, 5000));
    EXPECT_EQ(store.networkShares().last().username, QStringLiteral("alex"));
    EXPECT_FALSE(store.networkShares().last().server.contains(QStringLiteral("hunter2")));
    EXPECT_TRUE(spinUntil([&] { return !settingsFileValues(path).value(key).toByteArray().contains("hunter2"); },
                          5000));

    // The list removed from the file: the file says there are none.
    writeListFromOutside(path, key, QVariant());
    EXPECT_TRUE(spinUntil([&] { return store.networkShares().isEmpty(); }, 5000));
}
