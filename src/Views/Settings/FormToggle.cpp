/*
 * Measures and paints a check box row by hand, leaving checked state and keyboard handling to
 * QCheckBox. The width the label can't use comes from fixedWidth(); heightForWidth() and
 * paintEvent() both subtract it from the row's width, so the label is painted at the same wrap
 * width it was measured with. Change the painted layout and fixedWidth() together, or long labels
 * will be clipped or overlap the box.
 */
#include "Views/Settings/FormToggle.h"

#include "Views/Components/SymbolIcon.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace larkspire {
namespace {

constexpr int symbolSize = 16;
constexpr int gap = 8;
// Room above and below for the focus ring.
constexpr int verticalPadding = 3;
// Room left of the check box for the focus ring, and at least this much between label and box.
constexpr int trailingGap = 16;

} // namespace

FormToggle::FormToggle(const QString &title, const QString &symbol, QWidget *parent)
    : QCheckBox(title, parent), m_symbol(symbol)
{
    if (!symbol.isEmpty()) {
        setProperty("symbolName", symbol);
        setIcon(SymbolIcon::symbolIcon(symbol, palette().color(QPalette::WindowText)));
    }
    // Preferred both ways lets a layout stretch the row or squeeze it down to minimumSizeHint();
    // the height then follows from how the label wraps.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize FormToggle::indicatorSize() const
{
    return {style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
            style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this)};
}

// With a symbol and a 16-pixel box this is 16 + 8 + 16 + 16 + 3 = 59, without a symbol 35. The
// closing 3 is the margin that indicatorRect() leaves right of the box.
int FormToggle::fixedWidth() const
{
    return (m_symbol.isEmpty() ? 0 : symbolSize + gap) + trailingGap + indicatorSize().width() + 3;
}

// The very tall rectangle leaves the height free, so the result is that of the wrapped text. A row
// narrower than its fixed parts gives a negative width, hence the floor of 1.
int FormToggle::textHeight(int textWidth) const
{
    return fontMetrics()
        .boundingRect(QRect(0, 0, std::max(1, textWidth), 100000), Qt::TextWordWrap | Qt::AlignLeft, text())
        .height();
}

QSize FormToggle::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    const int height = std::max({indicatorSize().height(), symbolSize, fontMetrics().height()});
    return {fixedWidth() + textWidth, height + 2 * verticalPadding};
}

QSize FormToggle::minimumSizeHint() const
{
    // Narrower than the label wraps it; never narrower than its longest word.
    int longestWord = 0;
    for (const QString &word : text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, fontMetrics().horizontalAdvance(word));
    return {fixedWidth() + longestWord, sizeHint().height()};
}

bool FormToggle::hasHeightForWidth() const
{
    return true;
}

// At width 200 with 59 fixed, the label wraps at 141; two lines of 17 make 34, plus 6 of padding
// gives 40.
int FormToggle::heightForWidth(int width) const
{
    const int text = textHeight(width - fixedWidth());
    return std::max({indicatorSize().height(), symbolSize, text}) + 2 * verticalPadding;
}

QRect FormToggle::indicatorRect() const
{
    const QSize size = indicatorSize();
    return {QPoint(width() - size.width() - 3, (height() - size.height()) / 2), size};
}

bool FormToggle::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

// Font and style feed the size hints, so the parent layout has to be told to ask for them again.
void FormToggle::changeEvent(QEvent *event)
{
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
}

void FormToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    int x = 0;
    if (!m_symbol.isEmpty()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        icon().paint(&painter, QRect(0, (height() - symbolSize) / 2, symbolSize, symbolSize), Qt::AlignCenter, mode);
        x = symbolSize + gap;
    }
    const QRect textRect(x, 0, width() - fixedWidth(), height());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());

    QStyleOptionButton box = option;
    box.rect = indicatorRect();
    // Cleared on the copy alone; `option` keeps the flag for the test below.
    box.state &= ~QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, this);
    if (option.state & QStyle::State_HasFocus) {
        // The style's own focus mark is a faint dotted line; a ring in the
        // highlight colour can be found at a glance.
        painter.setRenderHint(QPainter::Antialiasing);
        // Half of the 2-pixel stroke falls on each side of its path, so the ring runs from 1.5 to
        // 3.5 pixels outside the box.
        QPen pen(palette().color(QPalette::Highlight), 2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(indicatorRect()).adjusted(-2.5, -2.5, 2.5, 2.5), 4, 4);
    }
}

} // namespace larkspire
