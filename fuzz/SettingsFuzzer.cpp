// The settings file readers (with a store and without) and the typed reads of every value in it.
#include "Managers/LowSpaceRules.h"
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
    return 0;
}
