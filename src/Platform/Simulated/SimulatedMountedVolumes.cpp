/*
 * Converts each mounted file system of a fresh state view into a volume, after taking the same
 * "getfsstat" fault that mount-table reads take; an unreadable state gives an absent list, not an
 * empty one.
 */
#include "Platform/Simulated/SimulatedMountedVolumes.h"

#include "state/Faults.h"
#include "state/FileSystems.h"
#include "state/StateStore.h"

namespace larkspire {

std::optional<QList<MountedVolumes::Volume>> SimulatedMountedVolumes::mountedVolumes()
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
    QList<Volume> volumes;
    for (const MountedFileSystem &fs : view->mounted()) {
        Volume volume;
        volume.path = fs.mountPoint;
        // An empty name or UUID is not assigned, leaving that field at its default.
        if (!fs.name.isEmpty())
            volume.name = fs.name;
        if (!fs.uuid.isEmpty())
            volume.uuid = fs.uuid;
        volumes.append(volume);
    }
    return volumes;
}

} // namespace larkspire
