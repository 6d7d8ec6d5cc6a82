/*
 * Answers statfs from the simulated file system that contains the path, and passes paths outside
 * all of them to the host. Faults come first, so they can also hit host paths. Errors travel in
 * the result's error field.
 */
#include "Platform/Simulated/SimulatedStatFS.h"

#include "Platform/MacErrno.h"

#include "state/Faults.h"
#include "state/FileSystems.h"
#include "state/StateStore.h"

#include <QDir>
#include <QFileInfo>

namespace larkspire {

StatfsCall::Result SimulatedStatFS::statfs(const QString &path)
{
    using namespace simmac;
    const StateStore store{Folder(m_root)};
    StatfsCall::Result result;
    // Cleaning turns /Volumes/A/ into /Volumes/A for the look-up; a fault may name either
    // spelling.
    const QString clean = path.startsWith(u'/') ? QDir::cleanPath(path) : path;
    if (const auto fault = Faults::take(store, QStringLiteral("statfs"), QString(), {path, clean})) {
        Faults::waitOut(store, *fault);
        if (fault->status != 0 || fault->failText) {
            result.error = fault->status != 0 ? fault->status : MacErrno::inputOutput;
            return result;
        }
    }
    const auto view = store.view();
    if (!view) {
        result.error = MacErrno::inputOutput;
        return result;
    }
    const auto fs = view->containing(clean);
    // The host receives the path as given, not the cleaned one.
    if (!fs)
        return m_host.statfs(path);
    if (!QFileInfo::exists(Folder(m_root).local(clean))) {
        result.error = MacErrno::noSuchFile;
        return result;
    }
    result.blockSize = 4096;
    // Division rounds down: 10000 bytes count as 2 blocks.
    result.blocks = quint64(fs->total) / 4096;
    result.freeBlocks = quint64(fs->free) / 4096;
    result.availableBlocks = quint64(fs->free) / 4096;
    result.fileSystemTypeName = fs->type;
    result.mountedFrom = fs->source;
    result.mountedOn = fs->mountPoint;
    result.flags = fs->readOnly ? ReadOnlyFlag : 0;
    return result;
}

} // namespace larkspire
