/*
 * Turns off the refresh on creation through the environment, because a virtual call made while the
 * base is being constructed would not reach the counting override.
 */
#include "support/PopoverTestManagers.h"

namespace larkspire::test {
namespace {

DriveManager::Environment handFed()
{
    DriveManager::Environment environment;
    environment.refreshOnCreation = false;
    return environment;
}

} // namespace

HandFedDriveManager::HandFedDriveManager(PersistenceManager *store) : DriveManager(store, handFed()) {}

void HandFedDriveManager::refreshDrives(QoS, std::function<void()> then)
{
    ++refreshes;
    if (then)
        then();
}

} // namespace larkspire::test
