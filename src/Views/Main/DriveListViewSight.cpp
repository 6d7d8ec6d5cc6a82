#include "Views/Main/DriveListView.h"

#include "Models/CustomMountPointEditorState.h"
#include "Views/Main/DiskAndVolumesView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QHideEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

// What the list shows while the popover is open, opens and closes: sections far
// from sight wait hidden in their place and come out as they near sight.

namespace larkspire {

void DriveListView::beginTurn()
{
    if (!m_turnClock.isValid())
        m_turnClock.start();
    // The turn ends when the event loop comes back, after the layout and paint
    // that the turn's changes asked for.
    if (!m_turnEnd->isActive())
        m_turnEnd->start();
}

void DriveListView::endTurn()
{
    if (m_turnClock.isValid() && m_turnSections > 0)
        m_sectionCostNs = m_turnClock.nsecsElapsed() / m_turnSections;
    m_turnClock.invalidate();
    m_turnSections = 0;
    m_opening = false;
}

bool DriveListView::turnHasRoom() const
{
    // Every turn makes progress: its first section always may be made.
    if (m_turnSections == 0)
        return true;
    if (m_turnClock.isValid() && m_turnClock.nsecsElapsed() > kTurnBudgetNs)
        return false;
    return qint64(m_turnSections + 1) * m_sectionCostNs <= kTurnBudgetNs;
}

void DriveListView::showEvent(QShowEvent *event)
{
    m_release->stop();
    // The opening's turn makes and shows only the sections in sight.
    beginTurn();
    m_opening = true;
    renderIfStale();
    // Sections left to make when the list closed come after the opening's paint.
    if (std::exchange(m_buildWhenShown, false))
        m_buildingMore = true;
    followSight();
    QScrollArea::showEvent(event);
}

void DriveListView::layOutWhileClosed()
{
    if (QLayout *top = window()->layout())
        top->activate();
    // The scroll area places its viewport and scroll bar when it is resized;
    // Qt holds that event back from a hidden widget until it is shown.
    QResizeEvent resize(size(), size());
    QCoreApplication::sendEvent(this, &resize);
}

void DriveListView::prepareWhileClosed()
{
    if (isVisible() || !m_stale)
        return;
    layOutWhileClosed();
    // Only what the opening shows first, as the opening itself would.
    beginTurn();
    m_opening = true;
    renderNow();
    // The sections may have brought the scroll bar, and a narrower viewport.
    const int width = viewport()->width();
    layOutWhileClosed();
    if (viewport()->width() != width)
        fitBodyToViewport();
}

void DriveListView::warmUp(const PhysicalDisk &disk)
{
    DiskAndVolumesView::Inputs inputs;
    inputs.disk = disk;
    const std::unique_ptr<DiskAndVolumesView> section = std::make_unique<DiskAndVolumesView>(inputs, m_services, nullptr);
    // The list's width once shown; a closed popover may not have one yet.
    const int width = std::max(viewport()->width(), minimumListHeight * 6);
    section->resize(width, section->heightForWidth(width));
    section->grab();
}

void DriveListView::hideEvent(QHideEvent *event)
{
    QScrollArea::hideEvent(event);
    // Opening the popover shows every widget of the list again: with hundreds
    // of rows that alone held the opening up. Sections far from sight wait
    // hidden, in their place, and are shown after the opening.
    if (!event->spontaneous()) {
        parkOutOfSight();
        m_release->start();
    }
}

void DriveListView::setReleaseDelay(int ms)
{
    m_release->setInterval(ms);
}

void DriveListView::releaseFarSections()
{
    if (isVisible())
        return;
    // A turn lets go of a few, within a build turn's time: destroying hundreds
    // of sections at once would hold the main thread as long as making them did.
    constexpr int kReleasedPerTurn = 8;
    QElapsedTimer turn;
    turn.start();
    const QWidget *focus = QApplication::focusWidget();
    // The section holding the open editor keeps what the user typed.
    QString editorDiskID;
    if (const std::optional<QString> row = CustomMountPointEditorState::shared().expandedRowID()) {
        if (const std::optional<std::pair<QString, Volume>> listed = listedVolume(row->section(u':', 1)))
            editorDiskID = listed->first;
    }
    int released = 0;
    m_layout->setEnabled(false);
    for (auto it = m_diskSections.begin();
         it != m_diskSections.end() && released < kReleasedPerTurn && turn.nsecsElapsed() < kTurnBudgetNs;) {
        DiskAndVolumesView *section = it.value();
        if (!m_parked.contains(section) || (focus && section->isAncestorOf(focus)) || it.key() == editorDiskID) {
            ++it;
            continue;
        }
        // A disk that left meanwhile comes back afresh.
        if (!m_departed.remove(it.key()))
            m_released.insert(it.key(), {section->isExpanded(), section->openSnapshotLists()});
        dropSection(section);
        it = m_diskSections.erase(it);
        ++released;
    }
    m_layout->setEnabled(true);
    if (released > 0) {
        m_releasing = true;
        // The next opening makes them again, as it makes a long list.
        m_stale = true;
        ++m_focusChainRevision;
        QMetaObject::invokeMethod(this, &DriveListView::releaseFarSections, Qt::QueuedConnection);
        return;
    }
    if (std::exchange(m_releasing, false))
        Q_EMIT sectionsReleased();
}

void DriveListView::dropSection(DiskAndVolumesView *section)
{
    m_parked.remove(section);
    m_layout->removeWidget(section);
    m_order.removeOne(section);
    section->hide();
    section->deleteLater();
}

void DriveListView::forgetDepartedDisks(const QSet<QString> &listedDiskIDs)
{
    for (auto it = m_released.begin(); it != m_released.end();) {
        if (listedDiskIDs.contains(it.key()))
            ++it;
        else
            it = m_released.erase(it);
    }
    // An open list's render drops the sections of departed disks itself; a
    // closed one is left alone, and its next render makes them afresh.
    if (isVisible())
        return;
    for (auto it = m_diskSections.cbegin(); it != m_diskSections.cend(); ++it) {
        if (!listedDiskIDs.contains(it.key())) {
            m_departed.insert(it.key());
            m_stale = true;
        }
    }
}

void DriveListView::dropDepartedSections()
{
    for (const QString &diskID : std::as_const(m_departed)) {
        if (DiskAndVolumesView *section = m_diskSections.take(diskID)) {
            dropSection(section);
            ++m_focusChainRevision;
        }
    }
    m_departed.clear();
}

QRect DriveListView::sight() const
{
    return QRect(0, -m_body->y(), m_body->width(), std::max(viewport()->height(), minimumListHeight));
}

QRect DriveListView::nearSight(int screens) const
{
    const QRect seen = sight();
    return seen.adjusted(0, -screens * seen.height(), 0, screens * seen.height());
}

void DriveListView::parkOutOfSight()
{
    const QRect near = nearSight();
    // A closed list shows a section for nothing: one near sight comes back,
    // such as one parked while the list was still growing to its height at
    // its first showing, and the next opening finds it in place.
    const bool closed = !isVisible();
    for (DiskAndVolumesView *section : std::as_const(m_diskSections)) {
        const bool nearby = section->geometry().intersects(near);
        if (m_parked.contains(section)) {
            if (closed && nearby) {
                m_parked.remove(section);
                section->show();
            }
            continue;
        }
        if (section->isHidden() || nearby)
            continue;
        section->hide();
        m_parked.insert(section);
    }
}

void DriveListView::followSight()
{
    if (!isVisible())
        return;
    const QRect seen = sight();
    const QRect near = nearSight();
    // Sections leave a little further out than they come, so that scrolling
    // back and forth does not show and hide the same ones again and again.
    const QRect kept = nearSight(2);
    const QWidget *focus = QApplication::focusWidget();
    beginTurn();
    // Each section shown would lay the whole body out: it is laid out once, after them.
    m_layout->setEnabled(false);
    bool changed = false;
    bool left = false;
    // Top first, so that the sections come in list order.
    for (QWidget *widget : std::as_const(m_order)) {
        const QRect place = widget->geometry();
        if (m_parked.contains(widget)) {
            if (!place.intersects(near))
                continue;
            // What is in sight comes at once; the rest shares the turn's budget.
            if (!place.intersects(seen) && (m_opening || !turnHasRoom())) {
                left = true;
                continue;
            }
            m_parked.remove(widget);
            widget->show();
        } else {
            // Only disk sections are parked, never the one holding the keyboard.
            if (place.intersects(kept) || widget->isHidden() || !qobject_cast<DiskAndVolumesView *>(widget)
                || (focus && widget->isAncestorOf(focus)))
                continue;
            if (!turnHasRoom()) {
                left = true;
                continue;
            }
            widget->hide();
            m_parked.insert(widget);
        }
        ++m_turnSections;
        changed = true;
    }
    m_layout->setEnabled(true);
    if (changed)
        m_layout->activate();
    if (left)
        QMetaObject::invokeMethod(m_followSight, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

QWidget *DriveListView::parkedSectionOf(const QWidget *widget) const
{
    for (QWidget *up = widget ? widget->parentWidget() : nullptr; up && up != m_body; up = up->parentWidget()) {
        if (m_parked.contains(up))
            return up;
    }
    return nullptr;
}

QList<QWidget *> DriveListView::reachableFocusChain() const
{
    QList<QWidget *> chain;
    for (QWidget *widget : focusChain()) {
        const QWidget *parked = parkedSectionOf(widget);
        if (parked ? widget->isVisibleTo(parked) : widget->isVisibleTo(this))
            chain.append(widget);
    }
    return chain;
}

void DriveListView::bringIntoSight(QWidget *widget)
{
    if (QWidget *parked = parkedSectionOf(widget)) {
        m_parked.remove(parked);
        parked->show();
        m_layout->activate();
    }
    ensureWidgetVisible(widget);
}

} // namespace larkspire
