#include "Views/Main/DriveListView.h"

#include "Views/Main/DiskAndVolumesView.h"

#include <QElapsedTimer>
#include <QBoxLayout>
#include <QHideEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

// What the list shows while the popover opens and closes: sections far from sight
// wait hidden in their place and come back after the opening or when scrolled to.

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
    // The opening's turn makes only the sections in sight.
    beginTurn();
    m_opening = true;
    renderIfStale();
    unpark(false);
    QScrollArea::showEvent(event);
    // The sections far from sight follow once the popover has been painted.
    if (!m_parked.isEmpty())
        QMetaObject::invokeMethod(m_unparkMore, qOverload<>(&QTimer::start), Qt::QueuedConnection);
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
    if (!event->spontaneous())
        parkOutOfSight();
}

QRect DriveListView::nearSight() const
{
    const int height = std::max(viewport()->height(), minimumListHeight);
    return QRect(0, -m_body->y() - height, m_body->width(), 3 * height);
}

void DriveListView::parkOutOfSight()
{
    const QRect near = nearSight();
    for (DiskAndVolumesView *section : std::as_const(m_diskSections)) {
        if (m_parked.contains(section) || section->isHidden() || section->geometry().intersects(near))
            continue;
        section->hide();
        m_parked.insert(section);
    }
}

void DriveListView::unpark(bool all)
{
    if (!isVisible())
        return;
    const QRect near = nearSight();
    beginTurn();
    // Each section shown would lay the whole body out: it is laid out once, after them.
    m_layout->setEnabled(false);
    // Top first, so that the sections come in list order; those out of sight
    // share the turn's budget with what the turn builds.
    for (QWidget *widget : std::as_const(m_order)) {
        if (!m_parked.contains(widget))
            continue;
        const bool inSight = widget->geometry().intersects(near);
        if (!inSight && (!all || m_opening || !turnHasRoom()))
            continue;
        m_parked.remove(widget);
        ++m_turnSections;
        widget->show();
    }
    m_layout->setEnabled(true);
    m_layout->activate();
    if (all && !m_parked.isEmpty())
        QMetaObject::invokeMethod(m_unparkMore, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

} // namespace larkspire
