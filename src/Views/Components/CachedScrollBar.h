#pragma once

#include <QList>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <utility>

namespace larkspire {

/// A scroll bar that keeps what the style drew while nothing about it changes.
/// The style's scroll bar is one of the dearest parts of a list's paint, and a
/// list paints it again at every opening, every scroll of a row into sight and
/// every change beside it. Hovered or pressed, it is drawn as the style draws
/// it, with the parts under the pointer lit.
class CachedScrollBar : public QScrollBar {
public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look {
        QSize size;
        qreal ratio = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int pageStep = 0;
        int state = 0;
        qint64 palette = 0;

        friend bool operator==(const Look &, const Look &) = default;
    };

    // The last few looks, newest first: the window's focus comes and goes
    // with every opening, and the style draws an unfocused window's bar apart.
    static constexpr int kKeptLooks = 4;
    QList<std::pair<Look, QPixmap>> m_drawn;
};

} // namespace larkspire
