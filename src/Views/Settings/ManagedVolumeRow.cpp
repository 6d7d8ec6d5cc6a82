/*
 * Turns a saved volume record into a generic entry row, never in the removing state, and wraps its
 * delete callback with a disk refresh.
 */
#include "Views/Settings/ManagedVolumeRow.h"

#include "Managers/DriveManager.h"
#include "Views/Settings/ManagementSettingsRules.h"

#include <QPointer>

namespace larkspire {

ManagedVolumeRow::ManagedVolumeRow(const ManagedVolumeInfo &info, std::function<void()> onDelete,
                                   DriveManager &drives, QWidget *parent)
    : ManagedEntryRow(info.name, QStringLiteral("internaldrive"),
                      {ManagementSettingsRules::volumeDetail(info.volumeUUID),
                       ManagementSettingsRules::diskDetail(info.diskUUID)},
                      std::nullopt, false,
                      [onDelete = std::move(onDelete), manager = QPointer<DriveManager>(&drives)] {
                          // Runs before the refresh, which could otherwise still read the record
                          // being removed.
                          if (onDelete)
                              onDelete();
                          // The QPointer turns null if the manager is destroyed before the click.
                          if (manager)
                              manager->refreshDrives(QoS::UserInitiated);
                      },
                      parent),
      m_info(info)
{
}

} // namespace larkspire
