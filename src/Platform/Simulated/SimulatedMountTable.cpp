/*
 * Serves the mount table from the folder's state, read anew on each call. count() and read() both
 * go through entries() and turn its absent result into -1, which keeps a failed read apart from an
 * empty table's 0. Nothing is cached between them, so the table may change after a count().
 */
#include "Platform/Simulated/SimulatedMountTable.h"

#include "state/Faults.h"
#include "state/FileSystems.h"
#include "state/StateStore.h"

#include <algorithm>

namespace larkspire {

std::optional<QList<MountTableSource::Row>> SimulatedMountTable::entries() const
{
    using namespace simmac;
    const StateStore store{Folder(m_root)};
    if (const auto fault = Faults::take(store, QStringLiteral("getfsstat"), QString(), {})) {
        Faults::waitOut(store, *fault);
        if (fault->failText || fault->status != 0)
            return std::nullopt;
    }
    const auto view = store.view();
    if (!view)
        return std::nullopt;
    QList<Row> rows;
    for (const MountedFileSystem &fs : view->mounted())
        rows << Row{fs.source.toUtf8(), fs.mountPoint.toUtf8(), fs.type.toUtf8(), fs.readOnly};
    return rows;
}

int SimulatedMountTable::count()
{
    const auto rows = entries();
    return rows ? int(rows->size()) : -1;
}

int SimulatedMountTable::read(std::span<Row> buffer)
{
    const auto rows = entries();
    if (!rows)
        return -1;
    // With 5 rows and a buffer of 3, the first 3 are copied and 3 is returned.
    const std::size_t n = std::min(buffer.size(), std::size_t(rows->size()));
    for (std::size_t i = 0; i < n; ++i)
        buffer[i] = rows->at(qsizetype(i));
    return int(n);
}

} // namespace larkspire
