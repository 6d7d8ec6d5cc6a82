#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class UserDefaults;
class NotificationCenter;
class SystemPaths;
class FolderOpener;
class ProcessLauncher;
class MountTableSource;
class StatfsCall;
struct SystemInfo;
class PasswordStore;
class DiskArbitration;
class NetFS;
class IORegistry;
class MountedVolumes;
class Workspace;
class PowerEvents;
class PowerState;
class DesktopServices;
class NetworkChangeMonitoring;
class UserNotifications;
class ServiceBrowser;
class HotKeys;
class KeyboardLayoutProviding;
class MotionPreference;

/// The platform services the program uses, installed once by the composition
/// root (or by a test through PlatformScope). Members are added as services are
/// needed; a null member means the service is not available in this set-up.
struct Platform {
    UserDefaults *defaults = nullptr;
    NotificationCenter *notifications = nullptr;
    SystemPaths *paths = nullptr;
    SystemInfo *info = nullptr;
    /// Starts external commands; null: ProcessLauncher::systemDefault().
    ProcessLauncher *launcher = nullptr;
    /// Shows folders in the file manager; null: nothing is opened.
    FolderOpener *folderOpener = nullptr;
    /// Saved passwords (the Keychain); tests install an in-memory store.
    PasswordStore *passwordStore = nullptr;
    /// The kernel mount table; null: the table cannot be read.
    MountTableSource *mountTable = nullptr;
    /// Capacity of mounted file systems; null: every call fails.
    StatfsCall *statfs = nullptr;
    DiskArbitration *diskArbitration = nullptr;
    NetFS *netFS = nullptr;
    IORegistry *ioRegistry = nullptr;
    /// Mounted volumes with their names and UUIDs; null: none can be listed.
    MountedVolumes *mountedVolumes = nullptr;
    /// Mount, unmount, sleep and wake notifications.
    Workspace *workspace = nullptr;
    /// Sleep, wake and screen lock; null: none are delivered.
    PowerEvents *power = nullptr;
    /// Low Power Mode; null: never on.
    PowerState *powerState = nullptr;
    /// Links, the terminal and application icons of the user's desktop; null: none.
    DesktopServices *desktop = nullptr;
    /// Network-path changes; null: none are reported.
    NetworkChangeMonitoring *networkMonitor = nullptr;
    /// The desktop's notification centre; null: nothing is shown.
    UserNotifications *userNotifications = nullptr;
    /// Bonjour browsing and resolution; null: browsing fails at once.
    ServiceBrowser *serviceBrowser = nullptr;
    /// System-wide hot keys; null: none can be registered.
    HotKeys *hotKeys = nullptr;
    /// The active keyboard layout; null: shortcut labels are the US ones.
    KeyboardLayoutProviding *keyboardLayout = nullptr;
    /// The desktop's Reduce Motion; null: motion is not reduced.
    MotionPreference *motion = nullptr;
    /// Why the Mac's storage cannot be read at all, as the user is told it in the
    /// interface language, with the way back (the simulated Mac's machine file
    /// damaged or missing); null or nothing: no such cause. Reads files: never
    /// on the main thread.
    std::function<std::optional<QString>()> storageFault;
    /// The wall clock; tests replace it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

    /// The installed set. Aborts when none was installed (a programming error).
    static Platform &current();
    static bool isInstalled();
    static void install(Platform *platform);
    /// Where a Mac path is on this machine (inside the simulated folder for the paths only
    /// a Mac has); the path itself when no set or no path mapping is installed.
    static QString localPath(const QString &macPath);
};

/// Owns a complete in-memory platform set for a test or the app and installs it
/// for its lifetime, restoring the previous set afterwards.
class PlatformScope {
public:
    /// `simulatedRoot` empty: paths unmapped; defaults in memory unless a file is given.
    explicit PlatformScope(const QString &simulatedRoot = {}, const QString &defaultsFile = {});
    ~PlatformScope();
    PlatformScope(const PlatformScope &) = delete;
    PlatformScope &operator=(const PlatformScope &) = delete;

    Platform &platform() { return m_platform; }
    UserDefaults &defaults() { return *m_defaults; }
    NotificationCenter &notifications() { return *m_notifications; }
    SystemPaths &paths() { return *m_paths; }
    SystemInfo &info() { return *m_info; }

private:
    Platform m_platform;
    Platform *m_previous = nullptr;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<NotificationCenter> m_notifications;
    std::unique_ptr<SystemPaths> m_paths;
    std::unique_ptr<SystemInfo> m_info;
};

} // namespace larkspire
