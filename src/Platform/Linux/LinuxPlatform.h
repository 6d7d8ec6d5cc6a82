#pragma once

#include "Platform/Linux/DesktopNotifications.h"
#include "Platform/Linux/ClipboardPasteboard.h"
#include "Platform/Linux/DNSSDServiceBrowser.h"
#include "Platform/Linux/LinuxDesktopServices.h"
#include "Platform/Linux/LogindPowerEvents.h"
#include "Platform/Linux/NetworkChangeMonitor.h"
#include "Platform/Linux/PortalMotionPreference.h"
#include "Platform/Linux/PowerProfilesState.h"
#include "Platform/Linux/SecretPasswordStore.h"
#include "Platform/Linux/XcbHotKeys.h"
#include "Platform/Linux/XdgLoginItem.h"
#include "Platform/Linux/XkbKeyboardLayout.h"
#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Platform/Linux/DesktopFolderOpener.h"

#include <QString>
#include <memory>

namespace larkspire {

/// The platform set the running application uses on Linux: the desktop's own
/// services where Linux has them, and the simulated Mac in `simulatedRoot` for
/// storage. Built once by the composition root and installed for its lifetime.
class LinuxPlatform {
public:
    /// `defaultsFile` empty: settings kept in memory only. `simmacProgram`: the
    /// simulated Mac's tool, which the way back from a damaged machine names.
    LinuxPlatform(const QString &simulatedRoot, const QString &defaultsFile, const QString &simmacProgram = {});
    ~LinuxPlatform();
    LinuxPlatform(const LinuxPlatform &) = delete;
    LinuxPlatform &operator=(const LinuxPlatform &) = delete;

    Platform &platform() { return m_scope.platform(); }
    /// The desktop clipboard.
    Pasteboard &pasteboard() { return m_pasteboard; }
    /// The application's XDG autostart entry.
    LoginItem &loginItem() { return *m_loginItem; }

    /// "$XDG_CONFIG_HOME/<bundle identifier>.plist", the config folder defaulting
    /// to ~/.config. Empty when no config folder can be determined.
    static QString standardDefaultsFile(const QString &bundleIdentifier);

private:
    /// Opens mount points of the simulated Mac where they lie on this machine.
    std::unique_ptr<DesktopFolderOpener> m_folderOpener;
    PlatformScope m_scope;
    SecretPasswordStore m_passwords;
    LinuxDesktopServices m_desktop;
    /// Storage services of the simulated Mac; absent without a simulated folder.
    std::unique_ptr<SimulatedPlatform> m_storage;
    /// Sleep, wake and lock from logind (with an application object only). It
    /// posts to the workspace above, so it goes first.
    std::unique_ptr<LogindPowerEvents> m_power;
    /// Low Power Mode from power-profiles-daemon (with an application object only).
    std::unique_ptr<PowerProfilesState> m_powerState;
    std::unique_ptr<PortalMotionPreference> m_motion;
    /// The desktop's notification server (with an application object only).
    std::unique_ptr<DesktopNotifications> m_userNotifications;
    /// Network-path changes from the kernel; started by whoever observes them.
    NetworkChangeMonitor m_networkMonitor;
    /// Bonjour through avahi-daemon.
    DNSSDServiceBrowser m_serviceBrowser;
    ClipboardPasteboard m_pasteboard;
    /// Global hot keys and the keyboard layout of the X display (with an
    /// application object only).
    std::unique_ptr<XcbHotKeys> m_hotKeys;
    std::unique_ptr<XkbKeyboardLayout> m_keyboardLayout;
    std::unique_ptr<XdgLoginItem> m_loginItem;
};

} // namespace larkspire
