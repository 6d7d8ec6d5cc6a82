#pragma once

#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"

#include <functional>

namespace larkspire::test {

/// A disk inventory whose state a test sets by hand: it never runs `diskutil`
/// (a refresh is only counted, and its callback runs at once) and it opens the
/// setters the real operations use.
class HandFedDriveManager : public DriveManager {
public:
    explicit HandFedDriveManager(PersistenceManager *store);

    void refreshDrives(QoS qos = QoS::UserInitiated, std::function<void()> then = {}) override;

    using DriveManager::setIsShowingStaleDisks;
    using DriveManager::setIsUnmountingAll;
    using DriveManager::setUnverifiedDiskIDs;

    int refreshes = 0;
};

/// An in-memory platform with a settings store and a hand-fed disk inventory,
/// for the popover's view tests. The disk list starts absent (loading).
struct PopoverTestManagers {
    PlatformScope scope;
    PersistenceManager persistence{scope.defaults()};
    HandFedDriveManager drives{&persistence};

    UserDefaults &defaults() { return scope.defaults(); }
};

} // namespace larkspire::test
