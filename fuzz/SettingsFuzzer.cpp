// The settings file readers (with a store and without) and the typed reads of every value in it;
// then the same bytes written by another program under a running settings store: its saved lists
// read from them, merged into the store's next saves and followed.
#include "Managers/LowSpaceRules.h"
#include "Managers/PersistenceManager.h"
#include "Platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace larkspire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/larkspire-settings-fuzz-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // A program beside the application reads one value without a store first.
    (void)UserDefaults::readValueOnly(path, QStringLiteral("AppleLanguages"));
    UserDefaults defaults(path);
    for (const QString &key : defaults.keys()) {
        (void)defaults.boolValue(key);
        (void)defaults.integerValue(key);
        (void)defaults.doubleValue(key);
        (void)defaults.stringValue(key);
        (void)defaults.stringListValue(key);
        (void)defaults.dataValue(key);
    }
    (void)LowSpaceRules::threshold(defaults);
    // A damaged file was moved aside; keep the folder from filling up.
    if (const auto copy = defaults.damagedCopy())
        QFile::remove(*copy);

    const QString runningPath = dir.filePath(QStringLiteral("running.plist"));
    QFile::remove(runningPath);
    UserDefaults running(runningPath);
    PersistenceManager store(running);
    store.setPinnedVolumeIDs({QStringLiteral("NONE-11111111-2222-3333-4444-555555555555")});
    {
        QFile file(runningPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    for (const QString &key : PersistenceManager::savedListKeys())
        (void)running.changeFromOutside(key);
    // Saves of whole lists merge what the file holds now.
    store.setPinnedVolumeIDs(store.pinnedVolumeIDs());
    store.setLowSpaceMutedVolumeIDs(store.lowSpaceMutedVolumeIDs());
    store.setCustomMountPoints(store.customMountPoints());
    // And every list followed as the file holds it.
    running.reload();
    for (const QString &key : PersistenceManager::savedListKeys())
        store.followStoredList(key);
    if (const auto copy = running.damagedCopy())
        QFile::remove(*copy);
    return 0;
}
