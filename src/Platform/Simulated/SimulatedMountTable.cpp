#include "Platform/Simulated/SimulatedMountTable.h"

#include "state/Faults.h"
#include "state/FileSystems.h"
#include "state/StateStore.h"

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
    const auto state = store.read();
    if (!state)
        return std::nullopt;
    QList<Row> rows;
    for (const MountedFileSystem &fs : FileSystems::mounted(*state))
        rows << Row{fs.source, fs.mountPoint, fs.type, fs.readOnly};
    return rows;
}

} // namespace larkspire
