#include "Views/Components/ElidedLabel.h"

#include "Views/Components/TextFit.h"
#include "Views/Components/TextInkRoom.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace larkspire {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget *parent) : QWidget(parent), m_mode(mode)
{
    updateSizePolicy();
}

void ElidedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ElidedLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void ElidedLabel::setMaximumLines(int lines)
{
    m_maximumLines = std::max(lines, 1);
    updateSizePolicy();
    updateGeometry();
    update();
}

void ElidedLabel::updateSizePolicy()
{
    QSizePolicy policy(QSizePolicy::Preferred, m_maximumLines > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(m_maximumLines > 1);
    setSizePolicy(policy);
}

QStringList ElidedLabel::linesForWidth(int width) const
{
    const QFontMetricsF metrics(font());
    if (m_maximumLines == 1)
        return {TextFit::elided(metrics, m_text, m_mode, width)};

    QStringList lines;
    QTextLayout layout(m_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int i = 0; i < m_maximumLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const int start = line.textStart();
        const bool last = i == m_maximumLines - 1;
        if (last && start + line.textLength() < m_text.size()) {
            // The rest does not fit: the last line allowed ends in an ellipsis.
            lines.append(TextFit::elided(metrics, m_text.mid(start), Qt::ElideRight, width));
            break;
        }
        lines.append(m_text.mid(start, line.textLength()).trimmed());
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

QStringList ElidedLabel::displayedLines() const
{
    return linesForWidth(textArea().width());
}

QRect ElidedLabel::textArea() const
{
    return rect().marginsRemoved(TextInkRoom::of(font()));
}

QString ElidedLabel::displayedText() const
{
    return displayedLines().join(u' ');
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    const QMargins room = TextInkRoom::of(font());
    const int width = TextFit::width(metrics, m_text) + room.left() + room.right();
    if (m_maximumLines == 1)
        return QSize(width, int(std::ceil(metrics.height())) + room.top() + room.bottom());
    return QSize(width, heightForWidth(width));
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    const QMargins room = TextInkRoom::of(font());
    return QSize(TextFit::width(metrics, QStringLiteral("M…")) + room.left() + room.right(),
                 int(std::ceil(metrics.height())) + room.top() + room.bottom());
}

bool ElidedLabel::hasHeightForWidth() const
{
    return m_maximumLines > 1;
}

int ElidedLabel::heightForWidth(int width) const
{
    const QFontMetricsF metrics(font());
    const QMargins room = TextInkRoom::of(font());
    const qsizetype lines = m_maximumLines == 1 ? 1 : linesForWidth(width - room.left() - room.right()).size();
    return int(std::ceil(metrics.height() + (lines - 1) * metrics.lineSpacing())) + room.top() + room.bottom();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    const QStringList lines = displayedLines();
    const QFontMetricsF metrics(font());
    const QRect area = textArea();
    if (lines.size() == 1) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, lines.first());
        return;
    }
    qreal y = area.top();
    for (const QString &line : lines) {
        painter.drawText(QRectF(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         line);
        y += metrics.lineSpacing();
    }
}

} // namespace larkspire
