#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// The file manager's list of mounted volumes with their names and UUIDs
/// (mountedVolumeURLs with the volume name and volume UUID keys).
class MountedVolumes {
public:
    /// One mounted volume as the file manager reports it.
    struct Volume {
        /// The mount point as the Mac sees it.
        QString path;
        /// Absent when the volume reports no name.
        std::optional<QString> name;
        /// The volume UUID text; absent when the file system has none.
        std::optional<QString> uuid;
        friend bool operator==(const Volume &, const Volume &) = default;
    };

    virtual ~MountedVolumes() = default;

    /// Every mounted volume in the system's order; absent when the list cannot be
    /// read. Reads no mounted file system, so it does not hang on a dead share.
    virtual std::optional<QList<Volume>> mountedVolumes() = 0;
};

} // namespace larkspire
