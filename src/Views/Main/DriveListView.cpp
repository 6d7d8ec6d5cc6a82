#include "Views/Main/DriveListView.h"

#include "Managers/DriveManager.h"
#include "Managers/LowSpaceRules.h"
#include "Managers/PersistenceManager.h"
#include "Managers/VolumeRowContext.h"
#include "Models/CustomMountPointEditorState.h"
#include "Platform/UserDefaults.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DiskSectionRules.h"
#include "Views/Main/ManualSharesSectionHeader.h"
#include "Views/Main/NetworkShareMainRow.h"
#include "Views/Main/SavedSharesSectionHeader.h"
#include "Views/Main/SectionHeaderView.h"
#include "Views/Main/VolumeRowView.h"
#include "Views/Components/CachedScrollBar.h"
#include "Views/Components/CachedVBoxLayout.h"

#include <QElapsedTimer>
#include <QHideEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace larkspire {
namespace {

const QString kShowOnlyVolumes = QStringLiteral("showOnlyVolumes");
const QString kHideEFIPartitions = QStringLiteral("hideEFIPartitions");
const QStringList kListRenderingKeys = {kShowOnlyVolumes, kHideEFIPartitions, QStringLiteral("lowSpaceWarningEnabled"),
                                    QStringLiteral("lowSpaceWarningPercent")};
// The least height of a row, to tell which sections may be in sight before
// any of them is laid out.
constexpr int kLeastRowHeight = 32;
// One frame at 60 Hz.
constexpr int kFrameMs = 16;
// How long the list stays closed before the sections far from sight go.
constexpr int kReleaseAfterMs = 10'000;

VolumeListState stateOfDisk(const VolumeListState &state, const PhysicalDisk &disk)
{
    VolumeListState own;
    own.expandedEditorRowID = state.expandedEditorRowID;
    for (const Volume &volume : disk.eachVolume()) {
        const auto it = state.rowStates.constFind(volume.id);
        if (it != state.rowStates.cend())
            own.rowStates.insert(volume.id, *it);
        if (state.busyVolumeIDs.contains(volume.id))
            own.busyVolumeIDs.insert(volume.id);
    }
    return own;
}

/// The list's body. Its natural width follows the widest row, so a changed
/// text moved it; the scroll area asks the body's preferred size at every
/// change, and a height asked at a new width made every row of the list
/// measure its texts again. Once placed, the body prefers its own width.
class DriveListBody : public QWidget {
public:
    QSize sizeHint() const override
    {
        QLayout *box = layout();
        if (!box || !box->hasHeightForWidth() || !testAttribute(Qt::WA_Resized) || width() <= 0)
            return QWidget::sizeHint();
        return QSize(box->sizeHint().width(), heightForWidth(width()));
    }
};

} // namespace

DriveListView::DriveListView(DriveManager &driveManager, PersistenceManager &persistence, UserDefaults &defaults,
                             std::shared_ptr<const PopoverServices> services, QWidget *parent)
    : QScrollArea(parent),
      m_driveManager(driveManager),
      m_persistence(persistence),
      m_defaults(defaults),
      m_services(std::move(services)),
      m_maximumHeight(MainViewRules::fallbackMaximumListHeight)
{
    if (!m_services)
        m_services = std::make_shared<PopoverServices>();
    setObjectName(QStringLiteral("DriveListView"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(new CachedScrollBar(Qt::Vertical, this));
    // The rows take the keyboard; the scroll area itself is no stop of it.
    setFocusPolicy(Qt::NoFocus);

    m_body = new DriveListBody;
    m_body->setObjectName(QStringLiteral("body"));
    // The body grows at its foot while a long list is made, out of sight:
    // only what a new size uncovers is painted, not the rows in sight again
    // (each turn of a long list's build repainted the whole list).
    m_body->setAttribute(Qt::WA_StaticContents);
    m_layout = new CachedVBoxLayout(m_body);
    m_layout->setContentsMargins(8, 0, 8, 4);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    setWidget(m_body);
    // Rows shown, hidden or rewrapped inside the body change what the list
    // needs; the popover follows (the scroll area alone would only scroll).
    m_body->installEventFilter(this);
    viewport()->setAutoFillBackground(false);
    m_body->setAutoFillBackground(false);

    // The turn ends when the event loop comes back: the next one has a budget
    // of its own. More sections are made in the turn after that, so that the
    // sections in sight are laid out and painted first.
    m_turnEnd = new QTimer(this);
    m_turnEnd->setSingleShot(true);
    m_turnEnd->setInterval(0);
    connect(m_turnEnd, &QTimer::timeout, this, [this] {
        const bool opening = m_opening;
        endTurn();
        if (!std::exchange(m_buildingMore, false))
            return;
        // After an opening the first paint of the popover (the process's
        // first renders every symbol and shapes every font) has a frame of
        // its own before further sections are made.
        if (opening)
            QTimer::singleShot(kFrameMs, this, &DriveListView::buildMore);
        else
            QMetaObject::invokeMethod(this, &DriveListView::buildMore, Qt::QueuedConnection);
    });

    // Only the sections near sight are shown while the list is open: showing
    // and hiding every widget of a long list held each opening and closing up.
    // The others wait hidden in their place and come as the list scrolls.
    m_followSight = new QTimer(this);
    m_followSight->setSingleShot(true);
    m_followSight->setInterval(0);
    connect(m_followSight, &QTimer::timeout, this, &DriveListView::followSight);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DriveListView::followSight);

    // A long list's sections hold most of the popover's memory; while it is
    // closed only those an opening shows first are kept.
    m_release = new QTimer(this);
    m_release->setSingleShot(true);
    m_release->setInterval(kReleaseAfterMs);
    connect(m_release, &QTimer::timeout, this, &DriveListView::releaseFarSections);
    // Sections let go of come back as expand all or collapse all left them.
    connect(&m_driveManager, &DriveManager::driveExpansion, this, [this](bool expanded) {
        for (ReleasedSection &kept : m_released)
            kept.expanded = expanded;
    });
    // A closed list is handed no content (the root catches up when it opens):
    // a disk that leaves meanwhile is learnt of from the inventory itself.
    connect(&m_driveManager, &DriveManager::physicalDisksChanged, this, [this] {
        const std::optional<QList<PhysicalDisk>> &disks = m_driveManager.physicalDisks();
        if (isVisible() || !disks || (m_released.isEmpty() && m_diskSections.isEmpty()))
            return;
        QSet<QString> listed;
        for (const PhysicalDisk &disk : *disks)
            listed.insert(disk.id);
        forgetDepartedDisks(listed);
    });

    // Everything the list state reads renders the list again when it changes.
    for (auto signal : {&DriveManager::busyVolumeIDsChanged, &DriveManager::verifyingVolumeIDsChanged,
                        &DriveManager::volumeIDsWithSavedPasswordChanged, &DriveManager::busyEjectingDiskIDsChanged,
                        &DriveManager::unverifiedDiskIDsChanged})
        connect(&m_driveManager, signal, this, &DriveListView::render);
    for (auto signal : {&PersistenceManager::pinnedVolumeIDsChanged, &PersistenceManager::keepAliveVolumesChanged,
                        &PersistenceManager::customMountPointsChanged, &PersistenceManager::idleUnmountVolumesChanged})
        connect(&m_persistence, signal, this, &DriveListView::render);
    // The open editor's row is part of the list state.
    connect(&CustomMountPointEditorState::shared(), &CustomMountPointEditorState::expandedRowIDChanged, this,
            &DriveListView::render);
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (kListRenderingKeys.contains(key))
            render();
    });
    render();
}

void DriveListView::setContent(const Content &content)
{
    if (content == m_content)
        return;
    m_content = content;
    QSet<QString> listed;
    for (const QList<PhysicalDisk> *group :
         {&content.groups.internalDisks, &content.groups.externalDisks, &content.groups.diskImages})
        for (const PhysicalDisk &disk : *group)
            listed.insert(disk.id);
    forgetDepartedDisks(listed);
    render();
}

void DriveListView::setReconnectingVolumeIDs(const QSet<QString> &ids)
{
    if (ids == m_reconnectingVolumeIDs)
        return;
    m_reconnectingVolumeIDs = ids;
    render();
}

void DriveListView::setMaximumListHeight(int height)
{
    m_maximumHeight = std::max(height, minimumListHeight);
    setMaximumHeight(m_maximumHeight);
    updateGeometry();
}

VolumeListState::Inputs DriveListView::listStateInputs() const
{
    VolumeListState::Inputs inputs;
    inputs.internalDisks = m_content.groups.internalDisks;
    inputs.externalDisks = m_content.groups.externalDisks;
    inputs.diskImages = m_content.groups.diskImages;
    inputs.expandedEditorRowID = CustomMountPointEditorState::shared().expandedRowID();
    inputs.busyVolumeIDs = m_driveManager.busyVolumeIDs();
    inputs.verifyingVolumeIDs = m_driveManager.verifyingVolumeIDs();
    inputs.volumeIDsWithSavedPassword = m_driveManager.volumeIDsWithSavedPassword();
    inputs.reconnectingVolumeIDs = m_reconnectingVolumeIDs;
    inputs.pinnedVolumeIDs = m_persistence.pinnedVolumeIDs();
    const PersistenceManager *store = &m_persistence;
    inputs.isVolumeKeepAlive = [store](const Volume &volume) { return store->isVolumeKeepAlive(volume); };
    inputs.customMountPoint = [store](const Volume &volume) -> std::optional<QString> {
        if (const std::optional<VolumeCustomMountPoint> point = store->customMountPoint(volume))
            return point->mountPoint;
        return std::nullopt;
    };
    inputs.idleUnmountMinutes = [store](const Volume &volume) { return store->idleUnmountMinutes(volume); };
    inputs.lowSpaceThreshold = LowSpaceRules::threshold(m_defaults);
    return inputs;
}

void DriveListView::toggleCustomMountPointEditor(const QString &rowID)
{
    CustomMountPointEditorState &state = CustomMountPointEditorState::shared();
    if (state.expandedRowID() == rowID) {
        state.collapse();
        return;
    }
    // The row id is the context, ":" and the volume id.
    const QString volumeID = rowID.section(u':', 1);
    std::optional<Volume> volume;
    for (const Volume &pinned : std::as_const(m_content.pinnedVolumes)) {
        if (pinned.id == volumeID)
            volume = pinned;
    }
    if (!volume) {
        if (const std::optional<std::pair<QString, Volume>> listed = listedVolume(volumeID))
            volume = listed->second;
    }
    if (!volume)
        return;
    const std::optional<VolumeCustomMountPoint> saved = m_persistence.customMountPoint(*volume);
    state.sync(saved ? std::optional<QString>(saved->mountPoint) : std::nullopt);
    state.setExpandedRowID(rowID);
}

std::optional<std::pair<QString, Volume>> DriveListView::listedVolume(const QString &volumeID) const
{
    for (const QList<PhysicalDisk> *group :
         {&m_content.groups.internalDisks, &m_content.groups.externalDisks, &m_content.groups.diskImages}) {
        for (const PhysicalDisk &disk : *group) {
            for (const Volume &listed : disk.eachVolume()) {
                if (listed.id == volumeID)
                    return std::pair(disk.id, listed);
            }
        }
    }
    return std::nullopt;
}

VolumeListState DriveListView::listState() const
{
    return VolumeListState::compute(listStateInputs());
}

void DriveListView::render()
{
    m_listState.reset();
    // A hidden list costs nothing per publish; it catches up once when shown.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    renderNow();
}

void DriveListView::buildMore()
{
    // A closed list goes on when it opens; nothing it shows is out of date.
    if (!isVisible()) {
        m_buildWhenShown = true;
        return;
    }
    renderNow();
}

void DriveListView::renderIfStale()
{
    if (m_stale)
        renderNow();
}

void DriveListView::renderNow()
{
    m_stale = false;
    m_buildWhenShown = false;
    // A manager may publish while a render hands out new inputs; that render runs once more.
    if (m_rendering) {
        m_renderAgain = true;
        return;
    }
    m_rendering = true;
    dropDepartedSections();
    beginTurn();
    // Showing a section lays out every section the body holds (and its
    // parents); the body is laid out once, after this render.
    m_layout->setEnabled(false);
    bool sectionsLeft = false;
    do {
        m_renderAgain = false;
        sectionsLeft = false;
        // How far down the list the sections so far reach, at the least.
        int reach = 0;

        // A turn that only goes on with a long list's first build finds the
        // list state of the turn before: nothing the sections show changed,
        // and those already made are left as they are.
        const bool onlyBuilding = m_listState != nullptr;
        if (!m_listState)
            m_listState = std::make_shared<const VolumeListState>(listState());
        // A render asked for meanwhile drops the member, not this one.
        const std::shared_ptr<const VolumeListState> current = m_listState;
        const VolumeListState &state = *current;
        const bool showOnlyVolumes = m_defaults.boolValue(kShowOnlyVolumes, false);
        const bool hideEFIPartitions = m_defaults.boolValue(kHideEFIPartitions, false);
        const QSet<QString> &ejecting = m_driveManager.busyEjectingDiskIDs();
        const QSet<QString> &unverified = m_driveManager.unverifiedDiskIDs();

        DriveListRules::Counts counts;
        counts.pinned = m_content.pinnedVolumes.size();
        counts.internalDisks = m_content.groups.internalDisks.size();
        counts.externalDisks = m_content.groups.externalDisks.size();
        counts.diskImages = m_content.groups.diskImages.size();
        counts.savedShares = m_content.networkShares.size();
        counts.manualShares = m_content.manualShares.size();
        m_sections = DriveListRules::sections(counts);

        QList<QWidget *> order;
        QSet<QString> pinnedSeen;
        QSet<QString> disksSeen;
        QSet<QUuid> savedSeen;
        QSet<QUuid> manualSeen;
        auto shareRow = [&](const NetworkShare &share, bool isManual) {
            QHash<QUuid, NetworkShareMainRow *> &rows = isManual ? m_manualShareRows : m_savedShareRows;
            QSet<QUuid> &seen = isManual ? manualSeen : savedSeen;
            if (seen.contains(share.id))
                return;
            NetworkShareMainRow *&view = rows[share.id];
            if (!view)
                view = new NetworkShareMainRow(share, isManual, m_defaults, m_services, m_body);
            else
                view->setShare(share);
            seen.insert(share.id);
            order.append(view);
        };
        auto header = [&](DriveListRules::Section section) {
            SectionHeaderView *&view = m_headers[section];
            if (!view) {
                const DriveListRules::Label label = *DriveListRules::label(section);
                view = new SectionHeaderView(label.title, label.symbol, m_body);
            }
            order.append(view);
        };
        auto diskSection = [&](const PhysicalDisk &disk) {
            const auto known = m_diskSections.constFind(disk.id);
            const bool inSight = reach < m_maximumHeight;
            // Past the list's greatest height the reach no longer matters.
            if (inSight) {
                const bool expanded = known == m_diskSections.cend() || (*known)->isExpanded();
                reach += kLeastRowHeight
                         * int(DiskSectionRules::rows(disk, expanded, showOnlyVolumes, hideEFIPartitions).size());
            }
            if (known == m_diskSections.cend() && !inSight && (m_opening || !turnHasRoom())) {
                sectionsLeft = true;
                return;
            }
            const bool isNew = known == m_diskSections.cend();
            if (!isNew && onlyBuilding) {
                disksSeen.insert(disk.id);
                order.append(*known);
                return;
            }
            DiskAndVolumesView::Inputs inputs;
            inputs.disk = disk;
            // Only the disk's own rows' state: a section whose disk and rows are
            // unchanged then compares equal and is left as it is.
            inputs.listState = stateOfDisk(state, disk);
            inputs.showOnlyVolumes = showOnlyVolumes;
            inputs.hideEFIPartitions = hideEFIPartitions;
            inputs.isEjecting = ejecting.contains(disk.id);
            inputs.isUnverified = unverified.contains(disk.id);
            DiskAndVolumesView *&view = m_diskSections[disk.id];
            if (!view) {
                ++m_turnSections;
                view = new DiskAndVolumesView(inputs, m_services, m_body);
                if (const auto released = m_released.constFind(disk.id); released != m_released.cend()) {
                    view->setExpanded(released->expanded);
                    view->setOpenSnapshotLists(released->openSnapshotLists);
                    m_released.erase(released);
                }
                // A parked section keeps its place in the list.
                QSizePolicy policy = view->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                view->setSizePolicy(policy);
                // Every section follows the toolbar's expand-all and collapse-all.
                connect(&m_driveManager, &DriveManager::driveExpansion, view, &DiskAndVolumesView::setExpanded);
                connect(view, &DiskAndVolumesView::ignoreRequested, this, &DriveListView::ignoreDisk);
                connect(view, &DiskAndVolumesView::customMountPointEditorToggled, this,
                        &DriveListView::toggleCustomMountPointEditor);
                connect(view, &DiskAndVolumesView::focusChainChanged, this, [this] { ++m_focusChainRevision; });
            } else {
                view->setInputs(inputs);
            }
            // Made past the top of the list: it waits hidden until it is near
            // sight (hidden by hand, else the layout shows it at its next turn).
            if (isNew && !inSight) {
                view->hide();
                m_parked.insert(view);
            }
            disksSeen.insert(disk.id);
            order.append(view);
        };

        for (DriveListRules::Section section : std::as_const(m_sections)) {
            switch (section) {
            case DriveListRules::Section::pinned:
                header(section);
                for (const Volume &volume : m_content.pinnedVolumes) {
                    if (pinnedSeen.contains(volume.id))
                        continue;
                    reach += kLeastRowHeight;
                    VolumeRowView::Inputs inputs;
                    inputs.volume = volume;
                    inputs.context = VolumeRowContext::pinned;
                    inputs.state = state.rowState(volume.id);
                    inputs.isLoading = state.busyVolumeIDs.contains(volume.id);
                    inputs.isCustomMountPointExpanded =
                        state.expandedEditorRowID == VolumeRowContexts::rowID(VolumeRowContext::pinned, volume.id);
                    VolumeRowView *&view = m_pinnedRows[volume.id];
                    if (!view) {
                        view = new VolumeRowView(inputs, m_services, m_body);
                        connect(view, &VolumeRowView::customMountPointEditorToggled, this,
                                &DriveListView::toggleCustomMountPointEditor);
                    } else
                        view->setInputs(inputs);
                    pinnedSeen.insert(volume.id);
                    order.append(view);
                }
                break;
            case DriveListRules::Section::internalDisks:
                header(section);
                for (const PhysicalDisk &disk : m_content.groups.internalDisks)
                    diskSection(disk);
                break;
            case DriveListRules::Section::externalDisks:
                header(section);
                for (const PhysicalDisk &disk : m_content.groups.externalDisks)
                    diskSection(disk);
                break;
            case DriveListRules::Section::diskImages:
                header(section);
                for (const PhysicalDisk &disk : m_content.groups.diskImages)
                    diskSection(disk);
                break;
            case DriveListRules::Section::savedShares:
                if (!m_savedSharesHeader)
                    m_savedSharesHeader = new SavedSharesSectionHeader(m_content.networkShares, m_services, m_body);
                else
                    m_savedSharesHeader->setShares(m_content.networkShares);
                order.append(m_savedSharesHeader);
                for (const NetworkShare &share : m_content.networkShares)
                    shareRow(share, false);
                break;
            case DriveListRules::Section::manualShares:
                if (!m_manualSharesHeader)
                    m_manualSharesHeader = new ManualSharesSectionHeader(m_services, m_body);
                order.append(m_manualSharesHeader);
                for (const NetworkShare &share : m_content.manualShares)
                    shareRow(share, true);
                break;
            }
        }

        // Rows and sections no longer listed go; a disk that comes back starts afresh.
        for (auto it = m_pinnedRows.begin(); it != m_pinnedRows.end();) {
            if (pinnedSeen.contains(it.key())) {
                ++it;
                continue;
            }
            it.value()->hide();
            it.value()->deleteLater();
            it = m_pinnedRows.erase(it);
        }
        for (auto it = m_diskSections.begin(); it != m_diskSections.end();) {
            if (disksSeen.contains(it.key())) {
                ++it;
                continue;
            }
            m_parked.remove(it.value());
            it.value()->hide();
            it.value()->deleteLater();
            it = m_diskSections.erase(it);
        }
        for (QHash<QUuid, NetworkShareMainRow *> *rows : {&m_savedShareRows, &m_manualShareRows}) {
            const QSet<QUuid> &seen = rows == &m_savedShareRows ? savedSeen : manualSeen;
            for (auto it = rows->begin(); it != rows->end();) {
                if (seen.contains(it.key())) {
                    ++it;
                    continue;
                }
                it.value()->hide();
                it.value()->deleteLater();
                it = rows->erase(it);
            }
        }
        for (auto it = m_headers.begin(); it != m_headers.end(); ++it)
            it.value()->setVisible(order.contains(it.value()));
        for (QWidget *header : {static_cast<QWidget *>(m_savedSharesHeader), static_cast<QWidget *>(m_manualSharesHeader)})
            if (header)
                header->setVisible(order.contains(header));

        if (order != m_order) {
            placeInLayout(order);
            m_order = order;
            ++m_focusChainRevision;
        }
        for (QWidget *widget : std::as_const(order)) {
            if (!m_parked.contains(widget))
                widget->setVisible(true);
        }
    } while (m_renderAgain);
    m_rendering = false;
    m_layout->setEnabled(true);

    // Known before `rendered()`: the keyboard order waits for the whole list.
    m_buildingMore = m_buildingMore || sectionsLeft;
    // The rows get their places now (a click or the keyboard may follow at once).
    fitBodyToViewport();
    updateGeometry();
    Q_EMIT rendered();
    // The new sections have their places: those near sight come out.
    if (!m_parked.isEmpty())
        followSight();

    // An editor open under a pinned row that is no longer pinned closes (which
    // renders once more). One under a disk row stays open while its disk is
    // collapsed or away, so that what the user typed is not lost.
    closeOrphanedPinnedEditor();
}

void DriveListView::closeOrphanedPinnedEditor()
{
    CustomMountPointEditorState &editor = CustomMountPointEditorState::shared();
    const std::optional<QString> rowID = editor.expandedRowID();
    if (!rowID || !rowID->startsWith(QStringLiteral("pinned:")))
        return;
    for (const Volume &pinned : std::as_const(m_content.pinnedVolumes)) {
        if (VolumeRowContexts::rowID(VolumeRowContext::pinned, pinned.id) == *rowID)
            return;
    }
    editor.collapse();
}

void DriveListView::fitBodyToViewport()
{
    // At the width the scroll area gives the body: sizing the body to its
    // natural width instead laid every row out again at a second width.
    if (const int width = viewport()->width(); width > 0) {
        const int height = m_layout->hasHeightForWidth() ? m_body->heightForWidth(width) : m_body->sizeHint().height();
        m_body->resize(width, std::max(height, viewport()->height()));
    }
    // The body's new size laid it out; else it is laid out here, once.
    m_layout->activate();
}

void DriveListView::ignoreDisk(const PhysicalDisk &disk)
{
    for (const Volume &volume : disk.allVolumes())
        m_persistence.ignore(volume);
    // The ignored volumes leave the list with the next refresh.
    m_driveManager.refreshDrives(QoS::UserInitiated);
}

int DriveListView::contentHeight() const
{
    // The rows' wrapped names make the body's height depend on its width: the
    // width it has once laid out, or the list's own before that.
    QLayout *layout = m_body->layout();
    const int width = std::max(m_body->width(), viewport()->width());
    if (layout && layout->hasHeightForWidth())
        return m_body->heightForWidth(width);
    return m_body->sizeHint().height();
}

QSize DriveListView::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return QSize(QScrollArea::sizeHint().width(),
                 std::clamp(contentHeight() + frame, minimumListHeight, m_maximumHeight));
}

bool DriveListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_body && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

void DriveListView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A new width rewraps long names, and so may change the height needed.
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
    // A taller list brings more into sight.
    if (isVisible() && event->oldSize().height() != event->size().height())
        m_followSight->start();
}

QSize DriveListView::minimumSizeHint() const
{
    return QSize(QScrollArea::minimumSizeHint().width(), minimumListHeight);
}

} // namespace larkspire
