#pragma once

#include "Models/ManagedVolumeInfo.h"
#include "Views/Settings/ManagedEntryRow.h"

namespace larkspire {

class DriveManager;

/// The row of one saved volume record: its name, volume and disk UUIDs, and a
/// Remove that takes it off its list and has the disk list rebuilt at once
/// (the ignored and protected lists apply while the list is built).
class ManagedVolumeRow : public ManagedEntryRow {
    Q_OBJECT
public:
    ManagedVolumeRow(const ManagedVolumeInfo &info, std::function<void()> onDelete, DriveManager &drives,
                     QWidget *parent = nullptr);

    const ManagedVolumeInfo &info() const { return m_info; }

private:
    ManagedVolumeInfo m_info;
};

} // namespace larkspire
