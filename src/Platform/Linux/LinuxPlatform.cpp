#include "Platform/Linux/LinuxPlatform.h"

#include "Platform/Linux/PosixProcessLauncher.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Workspace.h"
#include "Platform/SystemInfo.h"
#include "Utilities/Log.h"

#include "state/Folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

namespace larkspire {

LinuxPlatform::LinuxPlatform(const QString &simulatedRoot, const QString &defaultsFile, const QString &simmacProgram)
    : m_scope(simulatedRoot, defaultsFile)
{
    PosixProcessLauncher::installAsSystemDefault();
    m_scope.platform().passwordStore = &m_passwords;
    m_scope.platform().desktop = &m_desktop;
    m_scope.platform().networkMonitor = &m_networkMonitor;
    m_scope.platform().serviceBrowser = &m_serviceBrowser;
    // Linux has no DiskArbitration, NetFS or IOKit: storage always runs on the
    // simulated Mac when one is given.
    if (!simulatedRoot.isEmpty()) {
        m_storage = std::make_unique<SimulatedPlatform>(simulatedRoot, simmacProgram);
        m_storage->install(m_scope.platform());
    }
    if (QCoreApplication::instance()) {
        m_userNotifications = std::make_unique<DesktopNotifications>();
        m_scope.platform().userNotifications = m_userNotifications.get();
        m_hotKeys = std::make_unique<XcbHotKeys>();
        m_scope.platform().hotKeys = m_hotKeys.get();
        m_keyboardLayout = std::make_unique<XkbKeyboardLayout>(m_scope.notifications());
        m_scope.platform().keyboardLayout = m_keyboardLayout.get();
        m_power = std::make_unique<LogindPowerEvents>();
        m_scope.platform().power = m_power.get();
        m_powerState = std::make_unique<PowerProfilesState>(m_scope.notifications());
        m_powerState->start();
        m_scope.platform().powerState = m_powerState.get();
        m_motion = std::make_unique<PortalMotionPreference>();
        m_motion->start();
        m_scope.platform().motion = m_motion.get();
        // The machine's own sleep and wake reach the workspace's observers too.
        if (Workspace *workspace = m_scope.platform().workspace) {
            QObject::connect(m_power.get(), &PowerEvents::willSleep, m_power.get(), [workspace](quint64) {
                workspace->notificationCenter().post(Workspace::WillSleepNotification);
            });
            QObject::connect(m_power.get(), &PowerEvents::didWake, m_power.get(),
                             [workspace] { workspace->notificationCenter().post(Workspace::DidWakeNotification); });
        }
    }
    SystemInfo &info = m_scope.info();
    // The relaunch after a language change starts this executable again.
    if (QCoreApplication::instance())
        info.bundlePath = QCoreApplication::applicationFilePath();
    Log::setBundleIdentifier(info.bundleIdentifier);
    // The desktop side is this Linux system's; the storage side the simulated Mac.
    info.keyNotation = KeyNotation::desktopNames;
    info.simulatedMac = true;
    info.hostSystem = QSysInfo::prettyProductName();
    info.hostKernel = QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();

    DesktopFolderOpener::LocalPath localPath;
    if (!simulatedRoot.isEmpty())
        localPath = [folder = simmac::Folder(simulatedRoot)](const QString &macPath) { return folder.local(macPath); };
    m_folderOpener = std::make_unique<DesktopFolderOpener>(std::move(localPath));
    m_scope.platform().folderOpener = m_folderOpener.get();

    // The login item starts this very executable; the "settings page" is the
    // autostart folder shown in the file manager.
    m_loginItem = std::make_unique<XdgLoginItem>(
        XdgLoginItem::standardFolder(), info.bundlePath, info.bundleIdentifier,
        [this](const QString &folder) { m_desktop.openURL(QUrl::fromLocalFile(folder)); });
}

LinuxPlatform::~LinuxPlatform() = default;

QString LinuxPlatform::standardDefaultsFile(const QString &bundleIdentifier)
{
    // QStandardPaths follows XDG_CONFIG_HOME and falls back to ~/.config.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(bundleIdentifier + QStringLiteral(".plist"));
}

} // namespace larkspire
