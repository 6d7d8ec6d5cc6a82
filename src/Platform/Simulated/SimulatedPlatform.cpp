#include "Platform/Simulated/SimulatedPlatform.h"

#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedDiskArbitration.h"
#include "Platform/Simulated/SimulatedIORegistry.h"
#include "Platform/Simulated/SimulatedMountTable.h"
#include "Platform/Simulated/SimulatedMountedVolumes.h"
#include "Platform/Simulated/SimulatedNetFS.h"
#include "Platform/Simulated/SimulatedStatFS.h"
#include "Platform/Simulated/SimulatedWorkspace.h"
#include "Utilities/Log.h"
#include "state/StateStore.h"
#include "state/StateView.h"

#include <QCoreApplication>
#include <QDir>

namespace larkspire {

SimulatedPlatform::SimulatedPlatform(const QString &root)
    : m_root(root),
      m_diskArbitration(std::make_unique<SimulatedDiskArbitration>(root)),
      m_netFS(std::make_unique<SimulatedNetFS>(root)),
      m_mountTable(std::make_unique<SimulatedMountTable>(root)),
      m_statfs(std::make_unique<SimulatedStatFS>(root)),
      m_ioRegistry(std::make_unique<SimulatedIORegistry>(root)),
      m_workspace(std::make_unique<SimulatedWorkspace>(root)),
      m_mountedVolumes(std::make_unique<SimulatedMountedVolumes>(root))
{
}

SimulatedPlatform::~SimulatedPlatform() = default;

std::optional<int> SimulatedPlatform::systemVersion(const QString &root)
{
    const simmac::StateStore store{simmac::Folder(root)};
    if (const std::shared_ptr<const simmac::StateView> view = store.viewWithoutDisks())
        return view->state().systemVersion;
    return std::nullopt;
}

std::optional<QString> SimulatedPlatform::machineFault(const QString &root)
{
    const simmac::Folder folder(root);
    const simmac::StateStore store{folder};
    QString error;
    if (store.view(&error))
        return std::nullopt;
    // The parser's own words (English, about offsets and tokens) stay in the
    // log; the user learns which file it is and how to get the machine back.
    Log::drive().error("The simulated Mac cannot be read: %{public}s", {error});
    //: Refresh error; %1 is the machine file, %2 the simulated Mac's folder. Keep “simmac init %2” as it is: it is a command.
    return QCoreApplication::translate("SimulatedPlatform",
                                       "The simulated Mac’s machine file “%1” is damaged or missing, so no disks can "
                                       "be shown. To set the machine up anew, quit Larkspire, remove the folder “%2” "
                                       "and run “simmac init %2”; for the default folder, starting Larkspire again "
                                       "does the same.")
        .arg(folder.stateFile(), QDir(root).absolutePath());
}

void SimulatedPlatform::install(Platform &platform)
{
    platform.storageFault = [root = m_root] { return machineFault(root); };
    platform.diskArbitration = m_diskArbitration.get();
    platform.netFS = m_netFS.get();
    platform.mountTable = m_mountTable.get();
    platform.statfs = m_statfs.get();
    platform.ioRegistry = m_ioRegistry.get();
    platform.workspace = m_workspace.get();
    platform.mountedVolumes = m_mountedVolumes.get();
}

} // namespace larkspire
