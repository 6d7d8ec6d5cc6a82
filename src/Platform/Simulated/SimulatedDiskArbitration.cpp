/*
 * Opens a session on the simulated Mac's folder only when a regular file state.json is there;
 * otherwise returns null.
 */
#include "Platform/Simulated/SimulatedDiskArbitration.h"

#include "Platform/Simulated/SimulatedDASession.h"

#include <QFileInfo>

namespace larkspire {

std::unique_ptr<DASession> SimulatedDiskArbitration::createSession()
{
    if (!QFileInfo(m_root + QStringLiteral("/state.json")).isFile())
        return nullptr;
    return std::make_unique<SimulatedDASession>(m_root);
}

} // namespace larkspire
