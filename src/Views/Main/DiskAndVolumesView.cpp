/*
 * Keeps the rows of one disk section in step with its inputs and its expanded state. setInputs()
 * and setExpanded() store a change and call render(), which asks DiskSectionRules for the rows to
 * show, reuses or makes their widgets, and puts them in order. Widgets live in hashes keyed by
 * volume or container id, so a row survives updates and collapsing until its id leaves the disk.
 * m_order holds the widgets in the layout, hidden ones included, while m_visible holds those on
 * show. The header's requests come back here: toggling is handled locally, ejecting goes to the
 * services, and ignoring is passed on as a signal.
 */
#include "Views/Main/DiskAndVolumesView.h"

#include "Managers/VolumeRowContext.h"
#include "Views/Main/ContainerRowView.h"
#include "Views/Main/DiskHeaderRow.h"
#include "Views/Main/DiskSectionRules.h"
#include "Views/Main/VolumeRowView.h"
#include "Views/Components/CachedVBoxLayout.h"
#include "Views/Components/ReduceMotion.h"
#include "Views/Components/RowClickArea.h"

#include <QVBoxLayout>

namespace larkspire {

DiskAndVolumesView::DiskAndVolumesView(const Inputs &inputs, std::shared_ptr<const PopoverServices> services,
                                       QWidget *parent)
    : QWidget(parent), m_inputs(inputs), m_services(std::move(services))
{
    // An empty services object stands in for null, because render() and the eject handler
    // dereference m_services without a check.
    if (!m_services)
        m_services = std::make_shared<PopoverServices>();
    setObjectName(QStringLiteral("DiskAndVolumesView"));
    m_layout = new CachedVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    // Default inputs are enough here, since the render() call at the end of the constructor hands
    // the header its real ones.
    m_header = new DiskHeaderRow({}, this);
    connect(m_header, &DiskHeaderRow::toggleRequested, this, [this] { setExpanded(!m_expanded); });
    connect(m_header, &DiskHeaderRow::ejectRequested, this, [this] {
        // Local copies keep the services and the disk valid during the call, even if it leads to
        // setInputs() replacing m_inputs or to this view being destroyed.
        const std::shared_ptr<const PopoverServices> services = m_services;
        const PhysicalDisk disk = m_inputs.disk;
        if (services->ejectDisk)
            services->ejectDisk(disk);
    });
    connect(m_header, &DiskHeaderRow::ignoreRequested, this, [this] {
        // The signal passes the disk by reference, so it refers to a copy that a receiver cannot
        // change by setting new inputs on this view.
        const PhysicalDisk disk = m_inputs.disk;
        Q_EMIT ignoreRequested(disk);
    });
    render();
}

void DiskAndVolumesView::setInputs(const Inputs &inputs)
{
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    render();
}

void DiskAndVolumesView::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    render();
}

// Brings the widgets in line with m_inputs and m_expanded. The order matters: rows of departed ids
// go first, then the wanted rows are updated or made, then the layout is rebuilt if the sequence
// changed, and last the visibility is set.
void DiskAndVolumesView::render()
{
    const PhysicalDisk &disk = m_inputs.disk;
    const VolumeListState &listState = m_inputs.listState;

    DiskHeaderRow::Inputs headerInputs;
    headerInputs.disk = disk;
    headerInputs.isExpanded = m_expanded;
    headerInputs.isEjecting = m_inputs.isEjecting;
    headerInputs.isUnverified = m_inputs.isUnverified;
    headerInputs.canEject = bool(m_services->ejectDisk);
    m_header->setInputs(headerInputs);

    // Lookup by id for the rows below, which carry just an id; it also tells which existing rows
    // still have a volume on the disk.
    QHash<QString, Volume> volumes;
    for (const Volume &volume : disk.eachVolume())
        volumes.insert(volume.id, volume);
    QHash<QString, APFSContainer> containers;
    for (const APFSContainer &container : disk.containers)
        containers.insert(container.id, container);

    // Rows of volumes and containers that left the disk go; the others stay, shown or not.
    for (auto it = m_volumeRows.begin(); it != m_volumeRows.end();) {
        if (volumes.contains(it.key())) {
            ++it;
            continue;
        }
        // deleteLater() leaves the widget alive until control returns to the event loop, so it is
        // hidden at once. Its pointer is still in m_order, which makes the comparison further down
        // differ and takes it out of the layout.
        it.value()->hide();
        it.value()->deleteLater();
        it = m_volumeRows.erase(it);
    }
    for (auto it = m_containerRows.begin(); it != m_containerRows.end();) {
        if (containers.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = m_containerRows.erase(it);
    }

    // A volume that left the disk loses its pending request too, so its list does not open by
    // itself if the same id comes back later.
    for (auto it = m_pendingOpenSnapshotLists.begin(); it != m_pendingOpenSnapshotLists.end();) {
        if (volumes.contains(*it))
            ++it;
        else
            it = m_pendingOpenSnapshotLists.erase(it);
    }

    QList<QWidget *> visible;
    for (const DiskSectionRules::Row &row : DiskSectionRules::rows(disk, m_expanded, m_inputs.showOnlyVolumes,
                                                                    m_inputs.hideEFIPartitions)) {
        switch (row.kind) {
        case DiskSectionRules::Row::Kind::header:
            visible.append(m_header);
            break;
        case DiskSectionRules::Row::Kind::container: {
            // A reference to the hash slot: operator[] inserts a null pointer for an unknown id,
            // and assigning to view stores the new row in the hash.
            ContainerRowView *&view = m_containerRows[row.id];
            if (!view)
                view = new ContainerRowView(containers.value(row.id), this);
            else
                view->setContainer(containers.value(row.id));
            visible.append(view);
            break;
        }
        case DiskSectionRules::Row::Kind::volume: {
            VolumeRowView::Inputs inputs;
            inputs.volume = volumes.value(row.id);
            inputs.context = VolumeRowContext::disk;
            inputs.state = listState.rowState(row.id);
            inputs.isLoading = listState.busyVolumeIDs.contains(row.id);
            // The open editor is identified by a row id built from context and volume id, so the
            // comparison uses the disk context, the one this section's rows are given.
            inputs.isCustomMountPointExpanded =
                listState.expandedEditorRowID == VolumeRowContexts::rowID(VolumeRowContext::disk, row.id);
            inputs.indent = row.indent;
            VolumeRowView *&view = m_volumeRows[row.id];
            if (!view) {
                view = new VolumeRowView(inputs, m_services, this);
                // remove() returns true when the id was pending and takes it out in the same step,
                // so the request is used once. Later updates leave the list as the user has it.
                if (m_pendingOpenSnapshotLists.remove(row.id))
                    view->setSnapshotListOpen(true);
                connect(view, &VolumeRowView::customMountPointEditorToggled, this,
                        &DiskAndVolumesView::customMountPointEditorToggled);
            } else
                view->setInputs(inputs);
            visible.append(view);
            break;
        }
        }
    }

    // Hidden widgets follow the visible ones and stay in the layout, where they take no space.
    // With rows header, A, B, collapsing leaves the header visible and A and B behind it; when
    // just volumes are listed, the hidden header moves behind them.
    QList<QWidget *> order = visible;
    if (!visible.contains(m_header))
        order.append(m_header);
    for (ContainerRowView *view : std::as_const(m_containerRows))
        if (!order.contains(view))
            order.append(view);
    for (VolumeRowView *view : std::as_const(m_volumeRows))
        if (!order.contains(view))
            order.append(view);

    // Rebuilding is skipped when the sequence is unchanged, so an update of texts or states leaves
    // layout and keyboard order alone. Deleting a layout item does not delete its widget, which
    // remains a child of this view.
    if (order != m_order) {
        while (QLayoutItem *item = m_layout->takeAt(0))
            delete item;
        for (QWidget *widget : order)
            m_layout->addWidget(widget);
        // Stored before the signal, because a receiver that calls focusChain() reads m_order.
        // m_visible is not replaced until the end of render(), so the visible-row getters still
        // return the previous rows at that moment.
        m_order = order;
        Q_EMIT focusChainChanged();
    }
    for (QWidget *widget : order)
        widget->setVisible(visible.contains(widget));
    m_visible = visible;
}

QSet<QString> DiskAndVolumesView::openSnapshotLists() const
{
    // Starts from the pending ids, so saving and restoring the open lists also keeps requests for
    // rows that have not been made.
    QSet<QString> open = m_pendingOpenSnapshotLists;
    for (auto it = m_volumeRows.cbegin(); it != m_volumeRows.cend(); ++it)
        if (it.value()->isSnapshotListOpen())
            open.insert(it.key());
    return open;
}

void DiskAndVolumesView::setOpenSnapshotLists(const QSet<QString> &volumeIDs)
{
    // The whole set is taken as pending first, then the ids that already have a row are applied
    // and removed. With rows A and B and the set A, C, A opens, B closes and C waits for its row.
    m_pendingOpenSnapshotLists = volumeIDs;
    for (auto it = m_volumeRows.cbegin(); it != m_volumeRows.cend(); ++it) {
        it.value()->setSnapshotListOpen(volumeIDs.contains(it.key()));
        m_pendingOpenSnapshotLists.remove(it.key());
    }
}

QList<VolumeRowView *> DiskAndVolumesView::visibleVolumeRows() const
{
    QList<VolumeRowView *> rows;
    for (QWidget *widget : m_visible)
        if (auto *row = qobject_cast<VolumeRowView *>(widget))
            rows.append(row);
    return rows;
}

QList<ContainerRowView *> DiskAndVolumesView::visibleContainerRows() const
{
    QList<ContainerRowView *> rows;
    for (QWidget *widget : m_visible)
        if (auto *row = qobject_cast<ContainerRowView *>(widget))
            rows.append(row);
    return rows;
}

// Follows m_order rather than m_visible, so hidden rows keep a place in the chain and can be shown
// again without a new one. Container rows have no click area and are left out.
QList<QWidget *> DiskAndVolumesView::focusChain() const
{
    QList<QWidget *> chain;
    for (QWidget *widget : m_order) {
        if (widget == m_header)
            chain.append(m_header->clickArea());
        else if (auto *row = qobject_cast<VolumeRowView *>(widget))
            chain.append(row->clickArea());
    }
    return chain;
}

} // namespace larkspire
