#pragma once

#include <QVBoxLayout>
#include <array>

namespace larkspire {

/// A vertical box layout that remembers its heights for a few widths until
/// something inside it changes.
///
/// A plain box layout keeps the height of one width only, and its minimum
/// height for a width is asked of every item down the widget tree with no
/// cache at all. A scroll area asks its body at two widths (the body's natural
/// width and the viewport's) each time anything in it changes, so one changed
/// row of a long list made every row measure its text again. With this layout
/// on each row and section, a section whose rows did not change answers from
/// its cache.
class CachedVBoxLayout : public QVBoxLayout {
    Q_OBJECT
public:
    explicit CachedVBoxLayout(QWidget *parent = nullptr);

    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    void invalidate() override;

private:
    struct Entry {
        int width = -1;
        int height = -1;
        int minimumHeight = -1;
    };
    const Entry &entry(int width) const;

    mutable std::array<Entry, 4> m_entries;
    mutable int m_next = 0;
};

} // namespace larkspire
