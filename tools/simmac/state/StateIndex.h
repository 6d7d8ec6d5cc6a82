#pragma once

#include "state/SimState.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include <sys/stat.h>

namespace larkspire::simmac {

/// Which version of a state file: device, inode, size, modification and change
/// times. Every write through the store replaces the file (a new inode).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static FileIdentity of(const struct stat &st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }
    bool operator==(const FileIdentity &other) const;
};

/// Where each attached disk lies in one version of state.json, with the names
/// a tool's call can give it, and the rest of the state without any disk.
/// Every tool is a process of its own: one that asks about one medium reads
/// this small file and that disk's bytes instead of parsing the whole state,
/// so its cost does not grow with the number of disks. Kept in the folder's
/// run directory and made by the first process that parses a new version.
class StateIndex {
public:
    struct DiskSpan {
        qint64 offset = 0;
        qint64 length = 0;
        QByteArray names; // lower-cased, each between line feeds
    };

    FileIdentity identity;
    QByteArray rest; // compact JSON: the state's object without "disks" and "parked"
    QList<DiskSpan> disks;

    /// The index of `bytes` (state.json of version `identity`) parsed as
    /// `json` and `state`; none when the text's attached disks cannot be told
    /// apart by position (then callers read the whole state).
    static std::optional<StateIndex> make(const FileIdentity &identity, const QByteArray &bytes,
                                          const QJsonObject &json, const State &state);

    /// The index at `path` when it describes version `identity`.
    static std::optional<StateIndex> read(const QString &path, const FileIdentity &identity);
    /// True when the file at `path` describes version `identity` (its header only).
    static bool describes(const QString &path, const FileIdentity &identity);
    /// Writes the index atomically (a temporary file, then rename); false on failure.
    bool write(const QString &path) const;

    /// Positions of the attached disks that `identifier` may name as diskutil
    /// resolves it (a device identifier or node, a mount point, a volume,
    /// container or partition UUID): every disk it does name is among them.
    QList<int> candidates(const QString &identifier) const;

    /// The spans of the top-level "disks" array's elements in `bytes`; none
    /// when the text is not an object with one such array.
    static std::optional<QList<std::pair<qint64, qint64>>> diskSpans(const QByteArray &bytes);
};

} // namespace larkspire::simmac
