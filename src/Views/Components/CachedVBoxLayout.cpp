#include "Views/Components/CachedVBoxLayout.h"

namespace larkspire {

CachedVBoxLayout::CachedVBoxLayout(QWidget *parent) : QVBoxLayout(parent) {}

const CachedVBoxLayout::Entry &CachedVBoxLayout::entry(int width) const
{
    for (const Entry &known : m_entries) {
        if (known.width == width && width >= 0)
            return known;
    }
    Entry &fresh = m_entries[std::size_t(m_next)];
    m_next = (m_next + 1) % int(m_entries.size());
    // The box's own minimum height asks this layout's height for the same
    // width again: it finds the entry with its height already in place.
    fresh = Entry{};
    fresh.height = QVBoxLayout::heightForWidth(width);
    fresh.width = width;
    fresh.minimumHeight = QVBoxLayout::minimumHeightForWidth(width);
    return fresh;
}

int CachedVBoxLayout::heightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return QVBoxLayout::heightForWidth(width);
    return entry(width).height;
}

int CachedVBoxLayout::minimumHeightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return QVBoxLayout::minimumHeightForWidth(width);
    return entry(width).minimumHeight;
}

void CachedVBoxLayout::invalidate()
{
    m_entries.fill(Entry{});
    m_next = 0;
    QVBoxLayout::invalidate();
}

} // namespace larkspire
