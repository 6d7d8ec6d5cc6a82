#include "Managers/FstabRules.h"

namespace larkspire::FstabRules {

const QSet<QString> &startupBlockFileSystemTypes()
{
    static const QSet<QString> types{QStringLiteral("apfs"), QStringLiteral("hfs"), QStringLiteral("exfat"),
                                     QStringLiteral("msdos")};
    return types;
}

std::optional<QString> knownUnsupportedCustomMountPointFileSystem(const std::optional<QString> &contentType,
                                                                  const std::optional<QString> &mountedType)
{
    const QString ntfs = QStringLiteral("NTFS");
    if (mountedType && !mountedType->isEmpty()) {
        // What the kernel actually mounted wins over the partition's label.
        const QString lowered = mountedType->toLower();
        if (startupBlockFileSystemTypes().contains(lowered))
            return std::nullopt;
        if (lowered.contains(QLatin1String("ntfs")))
            return ntfs;
        return *mountedType;
    }
    if (contentType && contentType->toLower().contains(QLatin1String("ntfs")))
        return ntfs;
    return std::nullopt;
}

} // namespace larkspire::FstabRules
