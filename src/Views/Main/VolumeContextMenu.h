#pragma once

#include "Managers/VolumeRowState.h"
#include "Models/DiskModels.h"
#include "Views/Main/PopoverServices.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QWidget;

namespace larkspire {

class DriveManager;
class PersistenceManager;

/// The context menu of a volume row: every per-volume action without a button
/// of its own. Its content is a pure function of the volume and its row state,
/// rebuilt at each opening; the menu itself keeps nothing.
namespace VolumeContextMenu {

enum class Action {
    divider,
    reconnectNow,
    unmount,
    openInFinder,
    copyPath,
    openInTerminal,
    cancelVerify,
    verify,
    rename,
    protect,
    unprotect,
    mount,
    mountReadOnly,
    pin,
    unpin,
    warnAboutFreeSpace,
    muteFreeSpaceWarning,
    enableKeepAlive,
    disableKeepAlive,
    idleUnmountMenu,
    setIdleUnmount,
    block,
    forgetSavedPassword,
    customMountPoint,
    ignore,
};

struct Item {
    Action action = Action::divider;
    QString title;
    QString symbol;
    bool isEnabled = true;
    /// Tool tip; empty when there is none.
    QString help;
    bool isChecked = false;
    bool isDestructive = false;
    /// The minutes of an idle-unmount choice.
    int minutes = 0;
    /// The choices of the idle-unmount submenu.
    QList<Item> children;

    friend bool operator==(const Item &, const Item &) = default;
};

/// The items in order, from the volume and its row state.
QList<Item> items(const Volume &volume, const VolumeRowState &state);
QString idleUnmountTitle(bool isKeepAlive, bool isProtected);

/// Where the actions go.
struct Environment {
    DriveManager *driveManager = nullptr;
    PersistenceManager *persistence = nullptr;
    std::shared_ptr<const PopoverServices> services;
    std::function<void()> toggleCustomMountPointEditor;
};

/// Runs one item's action for the volume.
void perform(const Item &item, const Volume &volume, const Environment &environment);
/// A new menu holding `items(volume, state)` wired to `perform`.
QMenu *makeMenu(const Volume &volume, const VolumeRowState &state, const Environment &environment,
                QWidget *parent);

} // namespace VolumeContextMenu

} // namespace larkspire
