/*
 * Works in two halves joined by the item list: `items` decides from the volume and its row state
 * what the menu offers, and `perform` carries out one chosen item against the environment.
 * `makeMenu` connects them by turning the list into Qt actions whose triggers call `perform` with
 * copies of the item, the volume and the environment. Most changes of saved settings run through
 * `storeAction`, which turns a refusal into an alert on the drive manager. No state is kept
 * between openings, so a changed volume shows only in a newly built menu.
 */
#include "Views/Main/VolumeContextMenu.h"

#include "Managers/DriveManager.h"
#include "Managers/EncryptedVolumeUnlocker.h"
#include "Managers/FstabRules.h"
#include "Managers/PersistenceManager.h"
#include "Managers/VolumeMenuRules.h"
#include "Utilities/SymbolicText.h"
#include "Views/Components/SymbolIcon.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPalette>

namespace larkspire {

namespace {

using VolumeContextMenu::Action;
using VolumeContextMenu::Item;

// Fills only the four common fields. Help, check mark, destructive flag, minutes and children keep
// their defaults, and callers that need them set them on the returned item.
Item item(Action action, QString title, QString symbol, bool enabled = true)
{
    Item made;
    made.action = action;
    made.title = std::move(title);
    made.symbol = std::move(symbol);
    made.isEnabled = enabled;
    return made;
}

// An item left at its defaults already is a divider, because `Action::divider` is the default
// action.
Item divider()
{
    return Item{};
}

// The alert goes out through the drive manager, which is why `storeAction` needs one even for
// changes that refresh nothing. The volume name is filled in after translation, so translations
// must keep the %1.
void showPersistenceError(DriveManager &drives, const Volume &volume)
{
    drives.setUserActionError(
        AppAlert::basic(QCoreApplication::translate("VolumeContextMenu", "Action Failed", "Alert title"),
                        QCoreApplication::translate(
                            "VolumeContextMenu",
                            "Could not save settings for “%1” because it does not have a unique identifier (UUID).",
                            "Persistence error message")
                            .arg(volume.name),
                        AppAlert::Style::warning));
}

/// A change of a saved list: a refusal shows the alert; `refresh` re-reads the
/// disk list after a change its flags depend on.
void storeAction(const VolumeContextMenu::Environment &environment, const Volume &volume, bool refresh,
                 const std::function<bool(PersistenceManager &)> &change)
{
    // Checked before the change runs: without a drive manager nothing is saved, rather than making
    // a change whose refusal could not be shown.
    if (!environment.persistence || !environment.driveManager)
        return;
    // A false answer counts as a refusal and also skips the refresh.
    if (!change(*environment.persistence)) {
        showPersistenceError(*environment.driveManager, volume);
        return;
    }
    if (refresh)
        environment.driveManager->refreshDrives(QoS::UserInitiated);
}

void unprotect(const VolumeContextMenu::Environment &environment, const Volume &volume)
{
    const std::optional<QString> uuid = volume.stableVolumeUUID();
    // A missing UUID, or one shared with another volume, cannot point to a single saved entry, so
    // nothing is removed and no alert appears.
    if (!uuid || volume.isDuplicateUUID || !environment.persistence)
        return;
    // Must be spelled exactly like `ManagedVolumeInfo::id()`, which it is compared with below.
    // Disk UUID A and volume UUID B give "A-B"; without a disk UUID the key is "NONE-B".
    const QString key = volume.diskUUID.value_or(QStringLiteral("NONE")) + u'-' + *uuid;
    for (const ManagedVolumeInfo &info : environment.persistence->protectedVolumes()) {
        if (info.id() == key) {
            // Only the first match is removed. The function returns straight afterwards, so the
            // loop never goes on over a list whose store has just changed.
            environment.persistence->unprotect(info);
            if (environment.driveManager)
                environment.driveManager->refreshDrives(QoS::UserInitiated);
            return;
        }
    }
}

} // namespace

// Keep-alive is tested first, so a volume that is both kept mounted and protected shows the
// keep-mounted reason.
QString VolumeContextMenu::idleUnmountTitle(bool isKeepAlive, bool isProtected)
{
    if (isKeepAlive)
        return QCoreApplication::translate("VolumeContextMenu", "Unmount When Idle (Off While Kept Mounted)",
                                           "Volume context menu: idle unmount unavailable for keep-alive volumes");
    if (isProtected)
        return QCoreApplication::translate("VolumeContextMenu", "Unmount When Idle (Off While Protected)",
                                           "Volume context menu: idle unmount unavailable for protected volumes");
    return QCoreApplication::translate("VolumeContextMenu", "Unmount When Idle",
                                       "Volume context menu: idle unmount submenu");
}

// The order of the appends is the order on screen. Items that make no sense for the volume are
// left out, while those blocked only for the moment, for example by a busy volume, are added
// disabled.
QList<Item> VolumeContextMenu::items(const Volume &volume, const VolumeRowState &state)
{
    const VolumeMenuRules rules(volume, state);
    QList<Item> items;
    if (rules.isReconnecting && !rules.isMounted)
        items.append(item(Action::reconnectNow, QCoreApplication::translate("VolumeContextMenu", "Reconnect Now"),
                          QStringLiteral("arrow.clockwise")));
    if (rules.isMounted) {
        items.append(item(Action::unmount, QCoreApplication::translate("VolumeContextMenu", "Unmount"),
                          QStringLiteral("minus.circle"), !rules.isBusy));
        items.append(item(Action::openInFinder, QCoreApplication::translate("VolumeContextMenu", "Open in File Manager"),
                          QStringLiteral("folder")));
        // A volume can count as mounted without a mount point; the two items that need a path are
        // then left out, while the file manager item above stays.
        if (rules.hasMountPoint) {
            items.append(item(Action::copyPath, QCoreApplication::translate("VolumeContextMenu", "Copy Path"),
                              QStringLiteral("doc.on.doc")));
            items.append(item(Action::openInTerminal,
                              QCoreApplication::translate("VolumeContextMenu", "Open in Terminal"),
                              QStringLiteral("terminal")));
        }
        // Verify and rename are limited to user volumes on external disks. A running verification
        // swaps the verify item for its cancel item, which stays enabled even while the volume is
        // busy, so it can still be stopped.
        if (rules.isExternalDisk && volume.category == DriveCategory::user) {
            if (rules.isVerifying) {
                items.append(item(Action::cancelVerify,
                                  QCoreApplication::translate("VolumeContextMenu", "Cancel Verify",
                                                              "Volume context menu: stop the running verification"),
                                  QStringLiteral("xmark.circle")));
            } else {
                items.append(item(Action::verify,
                                  QCoreApplication::translate("VolumeContextMenu", "Verify Volume",
                                                              "Volume context menu: verify volume action"),
                                  QStringLiteral("checkmark.shield"), !rules.isBusy));
            }
            if (!rules.isReadOnly && !rules.isProtected) {
                // A read-only or protected volume gets no rename item at all, but a busy or
                // verifying one gets it greyed out. During a verification the menu therefore holds
                // an enabled Cancel Verify and a disabled Rename.
                items.append(item(Action::rename,
                                  QCoreApplication::translate("VolumeContextMenu", "Rename Volume…",
                                                              "Volume context menu: rename volume action"),
                                  QStringLiteral("pencil"), !rules.isBusy && !rules.isVerifying));
            }
        }
        items.append(divider());
        if (rules.isProtected)
            items.append(item(Action::unprotect,
                              QCoreApplication::translate("VolumeContextMenu", "Unprotect from “Unmount All”"),
                              QStringLiteral("lock.open.fill")));
        else
            items.append(item(Action::protect,
                              QCoreApplication::translate("VolumeContextMenu", "Protect from “Unmount All”"),
                              QStringLiteral("lock.fill")));
    } else {
        items.append(item(Action::mount, QCoreApplication::translate("VolumeContextMenu", "Mount"),
                          QStringLiteral("plus.circle"), !rules.isBusy));
        items.append(item(Action::mountReadOnly, QCoreApplication::translate("VolumeContextMenu", "Mount Read-Only"),
                          QStringLiteral("lock.circle"), !rules.isBusy));
    }
    items.append(divider());
    if (rules.isPinned)
        items.append(item(Action::unpin, QCoreApplication::translate("VolumeContextMenu", "Unpin"),
                          QStringLiteral("pin.slash")));
    else
        items.append(
            item(Action::pin, QCoreApplication::translate("VolumeContextMenu", "Pin to Top"), QStringLiteral("pin")));
    // The mute setting is offered only to user volumes that have a composite ID; for others
    // neither form of the item appears.
    if (volume.category == DriveCategory::user && volume.compositeId()) {
        if (volume.isLowSpaceMuted)
            items.append(item(Action::warnAboutFreeSpace,
                              QCoreApplication::translate("VolumeContextMenu", "Warn About Free Space on This Volume"),
                              QStringLiteral("bell")));
        else
            items.append(
                item(Action::muteFreeSpaceWarning,
                     QCoreApplication::translate("VolumeContextMenu", "Don't Warn About Free Space on This Volume"),
                     QStringLiteral("bell.slash")));
    }
    if (rules.isKeepAlive)
        items.append(item(Action::disableKeepAlive,
                          QCoreApplication::translate("VolumeContextMenu", "Disable Keep Mounted"),
                          QStringLiteral("arrow.triangle.2.circlepath")));
    else
        items.append(item(Action::enableKeepAlive,
                          QCoreApplication::translate("VolumeContextMenu", "Keep Mounted (Auto-Reconnect)"),
                          QStringLiteral("arrow.triangle.2.circlepath")));
    if (rules.canUnmountWhenIdle) {
        // For a kept or protected volume the submenu stays visible but disabled, and its title
        // gives the reason. `perform` does nothing for this parent item; the work is done by its
        // children.
        Item submenu = item(Action::idleUnmountMenu, idleUnmountTitle(rules.isKeepAlive, rules.isProtected),
                            QStringLiteral("moon.zzz"), !rules.isKeepAlive && !rules.isProtected);
        for (const int minutes : PersistenceManager::idleUnmountChoices()) {
            // Compares against the stored minutes, so a choice is marked only on an exact match.
            // If 30 is stored and the choices hold 15, 30 and 60, only 30 gets the check mark and
            // the checked flag.
            const bool chosen = minutes == rules.idleUnmountMinutes;
            Item choice = item(Action::setIdleUnmount, VolumeMenuRules::idleUnmountChoiceTitle(minutes),
                               chosen ? QStringLiteral("checkmark") : QString());
            choice.isChecked = chosen;
            choice.minutes = minutes;
            submenu.children.append(choice);
        }
        items.append(submenu);
    }
    items.append(item(Action::block, QCoreApplication::translate("VolumeContextMenu", "Don't Auto-Mount This Volume"),
                      QStringLiteral("hand.raised")));
    if (rules.hasSavedPassword)
        items.append(item(Action::forgetSavedPassword,
                          QCoreApplication::translate("VolumeContextMenu", "Forget Saved Password",
                                                      "Volume context menu: delete the saved APFS password"),
                          QStringLiteral("key.slash")));
    //: Volume context menu custom mount point action
    const QString customTitle = SymbolicText::localized("VolumeContextMenu", "Custom Mount Point Menu",
                                                        "Custom Mount Point…");
    // The rule is an optional value: when it holds a file system, the item is disabled and that
    // same value supplies the tool tip explaining why.
    Item custom = item(Action::customMountPoint, customTitle, QStringLiteral("folder.badge.gearshape"),
                       !rules.customMountPointUnsupportedFileSystem);
    if (rules.customMountPointUnsupportedFileSystem)
        custom.help = FstabRules::unsupportedFileSystemMessage(*rules.customMountPointUnsupportedFileSystem);
    items.append(custom);
    items.append(divider());
    Item ignore = item(Action::ignore, QCoreApplication::translate("VolumeContextMenu", "Ignore This Volume"),
                       QStringLiteral("eye.slash"));
    // The flag makes `addItems` draw the symbol in red; it asks for no confirmation.
    ignore.isDestructive = true;
    items.append(ignore);
    return items;
}

// Acts on the volume as it was when the menu was built, not as it is at the click. The managers
// and callbacks may be absent, and the matching action then does nothing. The switch has no
// default case, so a compiler can warn when a new action is not handled.
void VolumeContextMenu::perform(const Item &item, const Volume &volume, const Environment &environment)
{
    DriveManager *drives = environment.driveManager;
    const PopoverServices *services = environment.services.get();
    // Empty when there is no mount point, which is why the three path actions check
    // `volume.mountPoint` before they pass the path on.
    const QString path = volume.mountPoint.value_or(QString());
    switch (item.action) {
    case Action::divider:
    case Action::idleUnmountMenu:
        return;
    case Action::reconnectNow:
        if (services && services->reconnectNow)
            services->reconnectNow();
        return;
    case Action::unmount:
        if (drives)
            drives->unmountAskingAboutTimeMachine(volume);
        return;
    case Action::openInFinder:
        if (volume.mountPoint && services && services->revealInFileManager)
            services->revealInFileManager(path);
        return;
    case Action::copyPath:
        if (volume.mountPoint && services && services->copyPath)
            services->copyPath(path);
        return;
    case Action::openInTerminal:
        if (volume.mountPoint && services && services->openInTerminal)
            services->openInTerminal(path);
        return;
    case Action::cancelVerify:
        if (drives)
            drives->volumeVerifier().cancel(volume.id);
        return;
    case Action::verify:
        if (drives)
            drives->verifyVolume(volume);
        return;
    case Action::rename:
        if (drives)
            drives->promptRenameVolume(volume);
        return;
    case Action::protect:
        // Protection is a flag the drive list carries, hence the refresh. Pinning, keep-alive,
        // idle unmount and blocking pass false and leave the list as it is.
        storeAction(environment, volume, true, [&](PersistenceManager &store) { return store.protect(volume); });
        return;
    case Action::unprotect:
        unprotect(environment, volume);
        return;
    case Action::mount:
    case Action::mountReadOnly:
        // Both mount items share this call; the second argument is true only for the read-only
        // one. As a request by the user, it allows error alerts.
        if (drives)
            drives->mount(volume, item.action == Action::mountReadOnly, /*allowsErrorAlerts*/ true,
                          /*isUserInitiated*/ true, MountTrigger::popover, /*ownsBusy*/ false);
        return;
    case Action::pin:
        storeAction(environment, volume, false, [&](PersistenceManager &store) { return store.setPinned(true, volume); });
        return;
    case Action::unpin:
        // Unpinning never fails for a pinned volume; its answer is not needed.
        if (environment.persistence)
            environment.persistence->setPinned(false, volume);
        return;
    case Action::warnAboutFreeSpace:
    case Action::muteFreeSpaceWarning:
        storeAction(environment, volume, true,
                    [&](PersistenceManager &store) { return store.setLowSpaceMuted(!volume.isLowSpaceMuted, volume); });
        return;
    case Action::enableKeepAlive:
    case Action::disableKeepAlive:
        storeAction(environment, volume, false, [&](PersistenceManager &store) {
            // Here the action itself decides the new value: enabling passes true, disabling false.
            return store.setKeepAlive(item.action == Action::enableKeepAlive, volume);
        });
        return;
    case Action::setIdleUnmount:
        storeAction(environment, volume, false,
                    [&](PersistenceManager &store) { return store.setIdleUnmountMinutes(item.minutes, volume); });
        return;
    case Action::block:
        storeAction(environment, volume, false, [&](PersistenceManager &store) { return store.block(volume); });
        return;
    case Action::forgetSavedPassword:
        if (drives)
            drives->unlocker().forgetSavedPassword(volume);
        return;
    case Action::customMountPoint:
        // Calling an empty `std::function` throws, so an unset callback must be skipped.
        if (environment.toggleCustomMountPointEditor)
            environment.toggleCustomMountPointEditor();
        return;
    case Action::ignore:
        storeAction(environment, volume, true, [&](PersistenceManager &store) { return store.ignore(volume); });
        return;
    }
}

namespace {

// Calls itself for the idle-unmount submenu, so its choices get the same icons, checks and
// connections as top-level items.
void addItems(QMenu *menu, const QList<Item> &items, const Volume &volume,
              const VolumeContextMenu::Environment &environment)
{
    // Symbols take the menu's own text colour, so they follow a light or dark palette.
    const QColor ink = menu->palette().color(QPalette::WindowText);
    for (const Item &entry : items) {
        if (entry.action == Action::divider) {
            menu->addSeparator();
            continue;
        }
        QIcon icon;
        // An empty symbol, as on idle choices that are not selected, or one without a resource
        // leaves the icon null, and the item shows its text alone.
        if (!entry.symbol.isEmpty() && SymbolIcon::resourceForSymbol(entry.symbol))
            icon = SymbolIcon::symbolIcon(entry.symbol, entry.isDestructive ? QColor(Qt::red) : ink);
        if (entry.action == Action::idleUnmountMenu) {
            // The submenu belongs to the menu it is added to and is deleted with it.
            QMenu *submenu = menu->addMenu(icon, entry.title);
            submenu->setEnabled(entry.isEnabled);
            addItems(submenu, entry.children, volume, environment);
            continue;
        }
        QAction *action = menu->addAction(icon, entry.title);
        action->setEnabled(entry.isEnabled);
        // Only the current choice is made checkable; the others stay plain actions. A click needs
        // no update of the check marks, since the next opening rebuilds the menu.
        if (entry.isChecked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (!entry.help.isEmpty()) {
            action->setToolTip(entry.help);
            action->setStatusTip(entry.help);
        }
        // Everything is captured by value, because the item list is a temporary that is gone
        // before the user can click. The environment's manager pointers are copied as plain
        // pointers, so both managers must outlive the menu. Using the menu as context ends the
        // connection with it.
        QObject::connect(action, &QAction::triggered, menu,
                         [entry, volume, environment] { VolumeContextMenu::perform(entry, volume, environment); });
    }
    // QMenu hides the tool tips of its actions by default; without this the help text of a
    // disabled mount point item would not appear on hover.
    menu->setToolTipsVisible(true);
}

} // namespace

QMenu *VolumeContextMenu::makeMenu(const Volume &volume, const VolumeRowState &state,
                                   const Environment &environment, QWidget *parent)
{
    // The parent owns the menu. With a null parent, or to free it before the parent goes, the
    // caller has to delete it; showing it is also up to the caller.
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("volumeContextMenu"));
    addItems(menu, items(volume, state), volume, environment);
    return menu;
}

} // namespace larkspire
