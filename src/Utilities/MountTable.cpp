/*
 * Reads the mount table through the platform's source and derives narrower views from it. entries
 * sizes a buffer, reads until the rows fit and converts their raw name fields to strings. The
 * other views work on such a list, and the networkShares overload without arguments obtains one
 * first. Nothing is cached between calls.
 */
#include "Utilities/MountTable.h"

#include "Platform/MountTableSource.h"
#include "Platform/Platform.h"

#include <limits>
#include <vector>

namespace larkspire {
namespace {

// Room for mounts made between counting and reading.
constexpr int kSpareRecords = 8;

MountTableSource *installedSource()
{
    return Platform::isInstalled() ? Platform::current().mountTable : nullptr;
}

std::optional<ShareProtocol> protocolOf(const QString &fileSystemType)
{
    // Makes the comparison ignore case. A type outside the four below gives no protocol, and
    // networkShares then skips the row.
    const QString type = fileSystemType.toLower();
    if (type == QLatin1String("smbfs"))
        return ShareProtocol::smb;
    if (type == QLatin1String("nfs"))
        return ShareProtocol::nfs;
    if (type == QLatin1String("afpfs"))
        return ShareProtocol::afp;
    if (type == QLatin1String("webdav"))
        return ShareProtocol::webdav;
    return std::nullopt;
}

} // namespace

QString MountTable::string(const QByteArray &characters)
{
    const qsizetype nul = characters.indexOf('\0');
    return QString::fromUtf8(nul >= 0 ? characters.left(nul) : characters);
}

std::optional<QList<MountEntry>> MountTable::entries()
{
    MountTableSource *source = installedSource();
    if (!source)
        return std::nullopt;
    int count = source->count();
    if (count < 0)
        return std::nullopt;
    for (;;) {
        // Keeps the addition below from overflowing an int.
        if (count > std::numeric_limits<int>::max() - kSpareRecords)
            return std::nullopt;
        std::vector<MountTableSource::Row> buffer(std::size_t(count + kSpareRecords));
        const int answer = source->read(buffer);
        if (answer < 0)
            return std::nullopt;
        // A completely full buffer also counts as too small, since it cannot show whether more
        // rows were waiting. With a count of 5 the buffer has 13 rows: an answer of 12 is
        // accepted, while 13 leads to another read with room for 21.
        if (std::size_t(answer) >= buffer.size()) {
            // The table grew past the spare room: rows may be missing, read again.
            count = answer;
            continue;
        }
        QList<MountEntry> result;
        result.reserve(answer);
        for (int i = 0; i < answer; ++i) {
            const MountTableSource::Row &row = buffer[std::size_t(i)];
            result.append(MountEntry{string(row.source), string(row.mountPoint), string(row.fileSystemType),
                                     row.isReadOnly});
        }
        return result;
    }
}

QSet<QString> MountTable::readOnlyMountPoints(const QList<MountEntry> &entries)
{
    QSet<QString> points;
    for (const MountEntry &e : entries)
        if (e.isReadOnly)
            points.insert(e.mountPoint);
    return points;
}

QHash<QString, QString> MountTable::fileSystemTypes(const QList<MountEntry> &entries)
{
    QHash<QString, QString> types;
    // insert replaces the value of a key already present, so the result depends on the entries
    // keeping the table's order.
    for (const MountEntry &e : entries)
        types.insert(e.mountPoint, e.fileSystemType);
    return types;
}

QList<MountedNetworkShare> MountTable::networkShares(const QList<MountEntry> &entries)
{
    QList<MountedNetworkShare> shares;
    for (const MountEntry &e : entries) {
        const std::optional<ShareProtocol> shareProtocol = protocolOf(e.fileSystemType);
        // A row without a source or a mount point is dropped even when its type is a network one.
        if (!shareProtocol || e.source.isEmpty() || e.mountPoint.isEmpty())
            continue;
        MountedNetworkShare share;
        share.source = e.source;
        share.mountPoint = e.mountPoint;
        share.shareProtocol = *shareProtocol;
        share.isReadOnly = e.isReadOnly;
        shares.append(share);
    }
    return shares;
}

std::optional<QList<MountedNetworkShare>> MountTable::networkShares()
{
    const std::optional<QList<MountEntry>> all = entries();
    // Passes a failed read on as absent, so that it does not look like a table without shares.
    if (!all)
        return std::nullopt;
    return networkShares(*all);
}

} // namespace larkspire
