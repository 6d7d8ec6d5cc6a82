#pragma once

#include "Managers/VolumeListState.h"
#include "Models/DiskModels.h"
#include "Views/Main/PopoverServices.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace larkspire {

class ContainerRowView;
class DiskHeaderRow;
class VolumeRowView;

/// The section of one disk in the drive list: the disk's header, then, while
/// expanded, a row per visible partition and, per APFS container holding
/// volumes, the container's row and its volumes' rows. "showOnlyVolumes" drops
/// the header and container rows and lists every volume flush left, expanded or
/// not; "hideEFIPartitions" leaves system partitions out.
///
/// New inputs update the rows in place: a row whose volume is still on the disk
/// keeps its widget (and so its focus), a collapsed section keeps its rows hidden.
class DiskAndVolumesView : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        PhysicalDisk disk;
        VolumeListState listState;
        bool showOnlyVolumes = false;
        bool hideEFIPartitions = false;
        /// The disk is being ejected.
        bool isEjecting = false;
        /// The inventory has not confirmed whether the disk is internal.
        bool isUnverified = false;

        friend bool operator==(const Inputs &, const Inputs &) = default;
    };

    DiskAndVolumesView(const Inputs &inputs, std::shared_ptr<const PopoverServices> services,
                       QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    void setInputs(const Inputs &inputs);

    bool isExpanded() const { return m_expanded; }
    /// Expands or collapses the section (the header's click, or expand/collapse all).
    void setExpanded(bool expanded);

    /// The volumes whose Snapshots list is open, rows not made yet included.
    QSet<QString> openSnapshotLists() const;
    /// Opens the Snapshots lists of these volumes and closes the others; a row
    /// made later (the section was collapsed) opens its list as it is made.
    void setOpenSnapshotLists(const QSet<QString> &volumeIDs);

    DiskHeaderRow *header() const { return m_header; }
    /// The volume rows shown now, in list order.
    QList<VolumeRowView *> visibleVolumeRows() const;
    /// The container rows shown now, in list order.
    QList<ContainerRowView *> visibleContainerRows() const;
    /// The rows' focusable parts in list order (for the window's keyboard order).
    QList<QWidget *> focusChain() const;

Q_SIGNALS:
    /// "Ignore This Disk" was chosen.
    void ignoreRequested(const PhysicalDisk &disk);
    /// A row's "Custom Mount Point Menu" was chosen.
    void customMountPointEditorToggled(const QString &rowID);
    /// The rows in `focusChain()` changed.
    void focusChainChanged();

private:
    void render();

    Inputs m_inputs;
    std::shared_ptr<const PopoverServices> m_services;
    bool m_expanded = true;
    QVBoxLayout *m_layout = nullptr;
    DiskHeaderRow *m_header = nullptr;
    QHash<QString, VolumeRowView *> m_volumeRows;
    QHash<QString, ContainerRowView *> m_containerRows;
    QList<QWidget *> m_order;
    QList<QWidget *> m_visible;
    /// Volumes whose rows are not made yet and open their Snapshots list when they are.
    QSet<QString> m_pendingOpenSnapshotLists;
};

} // namespace larkspire
