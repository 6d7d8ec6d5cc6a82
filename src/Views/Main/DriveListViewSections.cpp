/*
 * Keeps the list's top-level widgets in their layout order and answers what is listed and what the
 * keyboard may visit. The layout is patched towards a new order by comparing it with `m_order`,
 * the order of the last pass. The accessors filter that same list by widget type, because the
 * hashes that own rows by id have no usable order. Parked sections stay in `m_order`, so they are
 * still reported here although hidden.
 */
#include "Views/Main/DriveListView.h"

#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/ManualSharesSectionHeader.h"
#include "Views/Main/NetworkShareMainRow.h"
#include "Views/Main/SavedSharesSectionHeader.h"
#include "Views/Main/SectionHeaderView.h"
#include "Views/Main/VolumeRowView.h"
#include "Views/Components/RowClickArea.h"

#include <QSet>
#include <QVBoxLayout>

// The list's sections and rows in their layout order, and what reaches them:
// the layout's items, the accessors and the keyboard order.

namespace larkspire {

// `m_order` must still hold the previous order here, as it is what tells which widgets have gone.
// With A B C laid out and A X C wanted, B is taken out first, then X goes in at 1, and A and C
// keep their items.
void DriveListView::placeInLayout(const QList<QWidget *> &order)
{
    // Rebuilding the whole layout for one new section laid every section out
    // again; a long list's first build makes a few sections a turn.
    const QSet<QWidget *> listed(order.cbegin(), order.cend());
    for (QWidget *widget : std::as_const(m_order)) {
        // This only takes the widget out of the layout; it is neither hidden nor deleted here.
        if (!listed.contains(widget))
            m_layout->removeWidget(widget);
    }
    for (int i = 0; i < order.size(); ++i) {
        const QLayoutItem *item = m_layout->itemAt(i);
        if (item && item->widget() == order.at(i))
            continue;
        // Places before `i` are already settled, so a widget found here sits further down, and
        // taking it out does not shift them.
        if (m_layout->indexOf(order.at(i)) >= 0)
            m_layout->removeWidget(order.at(i));
        m_layout->insertWidget(i, order.at(i));
    }
}

QList<SectionHeaderView *> DriveListView::sectionHeaders() const
{
    QList<SectionHeaderView *> headers;
    for (QWidget *widget : m_order)
        if (auto *header = qobject_cast<SectionHeaderView *>(widget))
            headers.append(header);
    return headers;
}

QList<VolumeRowView *> DriveListView::pinnedRows() const
{
    QList<VolumeRowView *> rows;
    for (QWidget *widget : m_order)
        if (auto *row = qobject_cast<VolumeRowView *>(widget))
            rows.append(row);
    return rows;
}

QList<DiskAndVolumesView *> DriveListView::diskSections() const
{
    QList<DiskAndVolumesView *> sections;
    for (QWidget *widget : m_order)
        if (auto *section = qobject_cast<DiskAndVolumesView *>(widget))
            sections.append(section);
    return sections;
}

QList<NetworkShareMainRow *> DriveListView::shareRows() const
{
    QList<NetworkShareMainRow *> rows;
    for (QWidget *widget : m_order)
        if (auto *row = qobject_cast<NetworkShareMainRow *>(widget))
            rows.append(row);
    return rows;
}

SavedSharesSectionHeader *DriveListView::savedSharesHeader() const
{
    // The header object can exist without being listed, so membership in `m_order` decides; a null
    // header gives null too.
    return m_order.contains(m_savedSharesHeader) ? m_savedSharesHeader : nullptr;
}

ManualSharesSectionHeader *DriveListView::manualSharesHeader() const
{
    return m_order.contains(m_manualSharesHeader) ? m_manualSharesHeader : nullptr;
}

// Headers add nothing to the chain, and a disk section adds its own parts in its own order. Parts
// in parked sections are included; `reachableFocusChain()` does the filtering by visibility.
QList<QWidget *> DriveListView::focusChain() const
{
    QList<QWidget *> chain;
    for (QWidget *widget : m_order) {
        if (auto *row = qobject_cast<VolumeRowView *>(widget))
            chain.append(row->clickArea());
        else if (auto *share = qobject_cast<NetworkShareMainRow *>(widget))
            chain.append(share->clickArea());
        else if (auto *section = qobject_cast<DiskAndVolumesView *>(widget))
            chain.append(section->focusChain());
    }
    return chain;
}

} // namespace larkspire
