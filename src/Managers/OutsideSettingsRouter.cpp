/*
 * Applies settings changed outside the running application to the objects that own them. The
 * constructor fills a table from settings key to a small function, which reads the stored value
 * again and calls the owner's setter; route() runs the one for the key that changed. A null owner
 * simply gets no entries. The functions keep plain pointers, so the owners and the defaults must
 * live as long as the router can receive changes.
 */
#include "Managers/OutsideSettingsRouter.h"

#include "Managers/DiskMounter.h"
#include "Managers/HotkeyManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NotificationManager.h"
#include "Managers/PersistenceManager.h"
#include "Managers/UpdaterController.h"
#include "Platform/Updater.h"
#include "Platform/UserDefaults.h"

namespace larkspire {

OutsideSettingsRouter::OutsideSettingsRouter(UserDefaults &defaults, Owners owners, QObject *parent)
    : QObject(parent)
{
    // Each value is read as its owner reads it at launch, so a restart would
    // give the same; each setter is the one the window's control calls.
    UserDefaults *d = &defaults;
    if (PersistenceManager *store = owners.store) {
        add(PersistenceManager::blockAtStartupKey, [store, d] {
            store->setBlockAtStartup(d->boolValue(PersistenceManager::blockAtStartupKey, false));
        });
        // Each function copies its key, because the loop variable is gone by the time a change
        // arrives.
        for (const QString &key : PersistenceManager::savedListKeys())
            add(key, [store, key] { store->followStoredList(key); });
    }
    if (DiskMounter *mounter = owners.mounter) {
        // Both setters write even an unchanged value: called only for a change.
        add(DiskMounter::blockUSBAutoMountKey, [mounter, d] {
            const bool on = d->boolValue(DiskMounter::blockUSBAutoMountKey, false);
            if (on != mounter->blockUSBAutoMount())
                mounter->setBlockUSBAutoMount(on);
        });
        add(DiskMounter::allowRequestedMountsKey, [mounter, d] {
            const bool on = d->boolValue(DiskMounter::allowRequestedMountsKey, false);
            if (on != mounter->allowRequestedMounts())
                mounter->setAllowRequestedMounts(on);
        });
    }
    if (NotificationManager *notifications = owners.notifications) {
        // No comparison is needed here, since setEnabled() itself returns early on an unchanged
        // value.
        add(NotificationManager::enabledKey, [notifications, d] {
            notifications->setEnabled(d->boolValue(NotificationManager::enabledKey, false));
        });
    }
    if (KeepAliveManager *keepAlive = owners.keepAlive) {
        // The fallback is true here, unlike the switches above: removing the key from outside
        // turns keep-alive on.
        add(KeepAliveManager::enabledKey,
            [keepAlive, d] { keepAlive->setEnabled(d->boolValue(KeepAliveManager::enabledKey, true)); });
        add(KeepAliveManager::retryIntervalKey,
            [keepAlive, d] { keepAlive->setRetryInterval(KeepAliveManager::storedRetryInterval(*d)); });
        add(KeepAliveManager::remountOnNetworkChangeKey, [keepAlive, d] {
            keepAlive->setRemountOnNetworkChange(d->boolValue(KeepAliveManager::remountOnNetworkChangeKey, true));
        });
        add(KeepAliveManager::remountOnWakeKey, [keepAlive, d] {
            keepAlive->setRemountOnWake(d->boolValue(KeepAliveManager::remountOnWakeKey, true));
        });
    }
    if (HotkeyManager *hotkeys = owners.hotkeys) {
        for (HotkeyAction action : HotkeyActions::allCases()) {
            const auto [keyCodeKey, modifiersKey] = HotkeyManager::storageKeys(action);
            // A shortcut is stored under two keys, so a change to either one reloads the whole
            // shortcut. If both change, it is reloaded twice.
            const auto follow = [hotkeys, action] { hotkeys->followStoredShortcut(action); };
            add(keyCodeKey, follow);
            add(modifiersKey, follow);
        }
    }
    Updater *updater = owners.updater;
    UpdaterController *controller = owners.updaterController;
    // The key's name comes from the updater, and an empty one means there is no setting to follow.
    if (updater && controller && !updater->automaticChecksSettingKey().isEmpty()) {
        const QString key = updater->automaticChecksSettingKey();
        add(key, [updater, controller, d, key] {
            const bool on = d->boolValue(key, false);
            // The updater reads its switch from the file already, but its
            // schedule follows only its setter; the controller mirrors it.
            updater->setAutomaticallyChecksForUpdates(on);
            controller->setAutomaticallyChecksForUpdates(on);
        });
    }
    // Connected last, when the table is complete. Having this as the receiver ends the connection
    // with the router.
    connect(&defaults, &UserDefaults::changedFromOutside, this, &OutsideSettingsRouter::route);
}

void OutsideSettingsRouter::add(const QString &key, std::function<void()> route)
{
    m_routes.insert(key, std::move(route));
}

void OutsideSettingsRouter::route(const QString &key)
{
    // A changed key that no owner registered is ignored.
    const auto it = m_routes.constFind(key);
    if (it != m_routes.cend())
        (*it)();
}

} // namespace larkspire
