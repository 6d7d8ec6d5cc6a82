// The custom-mount-point writer against its own reader: whatever the file held
// before, a written entry must read back as the folder, type and identifier given.
#include "Managers/FstabRules.h"

#include <QSet>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace larkspire;

namespace {

const QString uuid = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");

} // namespace

// Input: one byte picking the file system, then folder, identifier suffix and
// the earlier file contents separated by 0x01 bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QStringList types(FstabRules::startupBlockFileSystemTypes().begin(), FstabRules::startupBlockFileSystemTypes().end());
    std::sort(types.begin(), types.end());
    const QString type = types.at(data[0] % types.size());
    const QList<QByteArray> parts =
        QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)).split('\x01');
    // The folder comes normalised (absolute) and the identifier is "<disk>-<UUID>", as the app builds them.
    const QString folder = u'/' + QString::fromUtf8(parts.value(0));
    const QString identifier = QString::fromUtf8(parts.value(1)).trimmed() + u'-' + uuid;
    const QString before = QString::fromUtf8(parts.value(2));

    const FstabResult<QString> written = FstabRules::updatedFstabContents(before, uuid, identifier, folder, type);
    if (!written.ok())
        return 0;
    int own = 0;
    for (const FstabRules::CustomMountRule &rule : FstabRules::customMountRules(written.value())) {
        if (rule.volumeUUID != uuid)
            continue;
        ++own;
        if (rule.mountPoint != folder || rule.fileSystemType != type || rule.identifier != identifier)
            abort();
    }
    if (own != 1)
        abort();
    // Removing the volume's entries takes exactly the written rule away.
    const QString removed =
        FstabRules::removingManagedFstabEntries(uuid, {FstabRules::customMountMarker}, written.value());
    for (const FstabRules::CustomMountRule &rule : FstabRules::customMountRules(removed)) {
        if (rule.volumeUUID == uuid)
            abort();
    }
    return 0;
}
