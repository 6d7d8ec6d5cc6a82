/*
 * Keeps one process-wide pointer to the installed service set. The pointer is borrowed: install
 * neither copies nor deletes the set, so the set must outlive its time as the current one.
 * PlatformScope fills a set of its own, installs it and puts back the pointer it found when it
 * ends, so nested scopes must end in reverse order.
 */
#include "Platform/Platform.h"

#include "Platform/NotificationCenter.h"
#include "Platform/SystemInfo.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace larkspire {
namespace {
std::atomic<Platform *> g_platform{nullptr};
}

Platform &Platform::current()
{
    Platform *p = g_platform.load();
    if (!p) {
        std::fputs("larkspire: no platform installed\n", stderr);
        std::abort();
    }
    return *p;
}

bool Platform::isInstalled() { return g_platform.load() != nullptr; }

QString Platform::localPath(const QString &macPath)
{
    if (isInstalled() && current().paths)
        return current().paths->localPath(macPath);
    return macPath;
}

void Platform::install(Platform *platform) { g_platform.store(platform); }

PlatformScope::PlatformScope(const QString &simulatedRoot, const QString &defaultsFile)
    : m_previous(g_platform.load()),
      m_defaults(defaultsFile.isEmpty() ? std::make_unique<UserDefaults>() : std::make_unique<UserDefaults>(defaultsFile)),
      m_notifications(std::make_unique<NotificationCenter>()),
      m_paths(std::make_unique<SystemPaths>(simulatedRoot)),
      m_info(std::make_unique<SystemInfo>())
{
    m_platform.defaults = m_defaults.get();
    m_platform.notifications = m_notifications.get();
    m_platform.paths = m_paths.get();
    m_platform.info = m_info.get();
    // Installed last, so that current() never hands out a set whose four members are still null.
    Platform::install(&m_platform);
}

PlatformScope::~PlatformScope()
{
    Platform::install(m_previous);
}

} // namespace larkspire
