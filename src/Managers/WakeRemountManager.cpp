#include "Managers/WakeRemountManager.h"

#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Platform/Workspace.h"
#include "Utilities/Log.h"

#include <atomic>

namespace larkspire {
namespace {
std::atomic<WakeRemountManager *> g_shared{nullptr};
}

WakeRemountManager::WakeRemountManager(UserDefaults &defaults, NotificationCenter *workspace, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_workspace(workspace)
{
    if (!m_workspace && Platform::isInstalled() && Platform::current().workspace)
        m_workspace = &Platform::current().workspace->notificationCenter();
}

WakeRemountManager::~WakeRemountManager()
{
    if (m_wakeToken && m_workspace)
        m_workspace->removeObserver(*m_wakeToken);
    WakeRemountManager *self = this;
    g_shared.compare_exchange_strong(self, nullptr);
}

WakeRemountManager &WakeRemountManager::shared()
{
    WakeRemountManager *manager = g_shared.load();
    if (!manager) {
        manager = new WakeRemountManager(UserDefaults::standard()); // lives for the rest of the process
        g_shared.store(manager);
    }
    return *manager;
}

WakeRemountManager *WakeRemountManager::setShared(WakeRemountManager *manager) { return g_shared.exchange(manager); }

bool WakeRemountManager::isEnabled() const
{
    const QVariant value = m_defaults.value(enabledKey);
    return value.typeId() == QMetaType::Bool ? value.toBool() : true;
}

bool WakeRemountManager::hasPlan() const { return m_defaults.contains(planKey); }

void WakeRemountManager::start()
{
    ++m_generation;
    m_isRunning = false;
    m_defaults.remove(planKey);
    if (m_wakeToken || !m_workspace)
        return;
    m_wakeToken = m_workspace->addObserver(Workspace::DidWakeNotification, this, [this](const Notification &) {
        // Workspace notifications may be posted off the main thread.
        QMetaObject::invokeMethod(this, [this] { handleWake(); }, Qt::AutoConnection);
    });
}

void WakeRemountManager::setWaitsForUnlock(std::function<bool()> test)
{
    m_waitsForUnlock = test ? std::move(test) : [] { return false; };
}

void WakeRemountManager::handleWake()
{
    if (!m_waitsForUnlock()) {
        run(QStringLiteral("System woke from sleep"));
        return;
    }
    Log::drive().notice("System woke from sleep with the screen locked. Remount waits for unlock.");
}

void WakeRemountManager::run(const QString &reason)
{
    if (m_isRunning)
        return;
    if (!hasPlan()) {
        m_defaults.remove(planKey);
        return;
    }
    // Only an earlier version could have left a plan this late; it stays for
    // the service that can carry it out.
    Log::drive().notice("%{public}s. Mounting again after wake is not available; the saved plan is kept.", {reason});
}

} // namespace larkspire
