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
namespace {

/// `word` as a POSIX shell reads it back unchanged: as it is when it holds
/// only characters the shell takes literally, else in single quotes.
QString shellWord(const QString &word)
{
    bool plain = !word.isEmpty();
    for (const QChar c : word) {
        plain = plain && ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                          c == u'/' || c == u'.' || c == u'_' || c == u'-' || c == u'+' || c == u',' || c == u':');
    }
    if (plain)
        return word;
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

SimulatedPlatform::SimulatedPlatform(const QString &root, const QString &simmacProgram)
    : m_root(root), m_simmacProgram(simmacProgram),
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

QString SimulatedPlatform::initCommand(const QString &root, const QString &simmacProgram)
{
    // Without a known program, its name: what an installed one is called.
    const QString program = simmacProgram.isEmpty() ? QStringLiteral("simmac") : simmacProgram;
    return shellWord(program) + QStringLiteral(" init ") + shellWord(QDir(root).absolutePath());
}

std::optional<QString> SimulatedPlatform::machineFault(const QString &root, const QString &simmacProgram)
{
    const simmac::Folder folder(root);
    const simmac::StateStore store{folder};
    QString error;
    if (store.view(&error))
        return std::nullopt;
    // The parser's own words (English, about offsets and tokens) stay in the
    // log; the user learns which file it is and how to get the machine back.
    Log::drive().error("The simulated Mac cannot be read: %{public}s", {error});
    // The tool is named by its path: from a build tree it is on no PATH.
    //: Refresh error; %1 is the machine file, %2 the simulated Mac's folder, %3 the command that sets the machine up anew (to be typed in a terminal as it stands).
    return QCoreApplication::translate("SimulatedPlatform",
                                       "The simulated Mac’s machine file “%1” is damaged or missing, so no disks can "
                                       "be shown. To set the machine up anew, quit Larkspire, remove the folder “%2” "
                                       "and run “%3” in a terminal; for the default folder, starting Larkspire again "
                                       "does the same.")
        .arg(folder.stateFile(), QDir(root).absolutePath(), initCommand(root, simmacProgram));
}

void SimulatedPlatform::install(Platform &platform)
{
    platform.storageFault = [root = m_root, simmac = m_simmacProgram] { return machineFault(root, simmac); };
    platform.diskArbitration = m_diskArbitration.get();
    platform.netFS = m_netFS.get();
    platform.mountTable = m_mountTable.get();
    platform.statfs = m_statfs.get();
    platform.ioRegistry = m_ioRegistry.get();
    platform.workspace = m_workspace.get();
    platform.mountedVolumes = m_mountedVolumes.get();
}

} // namespace larkspire
