#include "Platform/Simulated/SimulatedPlatform.h"

#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedDiskArbitration.h"
#include "Platform/Simulated/SimulatedIORegistry.h"
#include "Platform/Simulated/SimulatedMountTable.h"
#include "Platform/Simulated/SimulatedMountedVolumes.h"
#include "Platform/Simulated/SimulatedNetFS.h"
#include "Platform/Simulated/SimulatedStatFS.h"
#include "Platform/Simulated/SimulatedWorkspace.h"
#include "state/StateStore.h"
#include "state/StateView.h"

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

void SimulatedPlatform::install(Platform &platform)
{
    platform.diskArbitration = m_diskArbitration.get();
    platform.netFS = m_netFS.get();
    platform.mountTable = m_mountTable.get();
    platform.statfs = m_statfs.get();
    platform.ioRegistry = m_ioRegistry.get();
    platform.workspace = m_workspace.get();
    platform.mountedVolumes = m_mountedVolumes.get();
}

} // namespace larkspire
