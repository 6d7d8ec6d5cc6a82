#include "App/CompositionRoot.h"

#include "App/LarkspireApp.h"
#include "App/SimulatedMacFolder.h"
#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/SystemInfo.h"
#include "Utilities/Log.h"
#include "Views/Components/AdminPasswordDialog.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace larkspire {
namespace {
const QString demoMachine = QStringLiteral("demo");
// Seeding copies a small machine description; a run this long has hung.
constexpr int seedTimeoutMs = 60'000;
} // namespace

CompositionRoot::CompositionRoot(LaunchOptions options, QString simmacBuiltPath)
    : m_options(std::move(options)), m_simmacBuiltPath(std::move(simmacBuiltPath))
{
}

CompositionRoot::~CompositionRoot()
{
    // The interface goes first: it may still reach the platform while closing.
    m_app.reset();
    m_platform.reset();
}

bool CompositionRoot::start(QString *error)
{
    if (!m_options.simulatedRoot.isEmpty()) {
        const QFileInfo given(m_options.simulatedRoot);
        if (!given.isDir()) {
            *error = QStringLiteral("No simulated Mac folder at %1").arg(m_options.simulatedRoot);
            return false;
        }
        m_simulatedRoot = m_options.simulatedRoot;
        if (!SimulatedMacFolder::isSeeded(m_simulatedRoot))
            Log::app().notice("The simulated Mac folder %{public}s holds no machine yet", {m_simulatedRoot});
    } else {
        m_simulatedRoot = SimulatedMacFolder::defaultLocation();
        if (m_simulatedRoot.isEmpty()) {
            *error = QStringLiteral("No data folder for the simulated Mac (is HOME set?)");
            return false;
        }
        const QString simmac =
            SimulatedMacFolder::simmacExecutable(m_simmacBuiltPath, QCoreApplication::applicationDirPath());
        SimulatedMacFolder::prepare(m_simulatedRoot, simmac, demoMachine, seedTimeoutMs);
    }

    const QString defaultsFile = LinuxPlatform::standardDefaultsFile(SystemInfo{}.bundleIdentifier);
    if (defaultsFile.isEmpty())
        Log::persistence().error("No config folder; settings are kept until the application quits");
    m_platform = std::make_unique<LinuxPlatform>(m_simulatedRoot, defaultsFile);
    Log::app().notice("Running on the simulated Mac in %{public}s", {m_simulatedRoot});

    // The privileged shell's sudo route (macOS 27 and later) asks through it.
    AdminPasswordDialog::installAsPasswordDialog();
    m_app = std::make_unique<LarkspireApp>();
    m_app->start(m_options.showPopover);
    return true;
}

} // namespace larkspire
