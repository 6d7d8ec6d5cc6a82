/*
 * Lays out a text for the current width, paints the resulting lines and keeps the tool tip in step
 * with them. linesForWidth is the common source: painting, the multi-line height and the test for
 * shortening all go through it, so they agree on where lines break. Changes of text, line limit,
 * font or width call updateToolTip again, because each can change whether the text fits.
 */
#include "Views/Components/ElidedLabel.h"

#include "Views/Components/PlainToolTip.h"
#include "Views/Components/TextFit.h"
#include "Views/Components/TextInkRoom.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <cmath>

namespace larkspire {
namespace {

QString withoutSpaces(QString text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s"));
    return text.remove(spaces);
}

/// A tool tip as the reader sees it: markup undone.
QString plainOf(const QString &toolTip)
{
    return Qt::mightBeRichText(toolTip) ? QTextDocumentFragment::fromHtml(toolTip).toPlainText() : toolTip;
}

} // namespace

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
    updateToolTip();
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
    // With zero lines the loop in linesForWidth would never run, hence the floor of one.
    m_maximumLines = std::max(lines, 1);
    updateSizePolicy();
    updateToolTip();
    updateGeometry();
    update();
}

bool ElidedLabel::isShortened() const
{
    if (m_text.isEmpty())
        return false;
    // Most texts fit on one line: no need to lay them out to know it.
    if (TextFit::width(QFontMetricsF(font()), m_text) <= textArea().width())
        return false;
    // Lines break at spaces, which the lines drawn leave out.
    return withoutSpaces(displayedText()) != withoutSpaces(m_text);
}

// Shortened text without help of its own, or with help that only repeats it, gives just the whole
// text. Other help is kept below the text: rich help gets the text converted to HTML in front,
// plain help follows after a blank line. Text that fits leaves the help as it was given.
void ElidedLabel::updateToolTip()
{
    QString wanted = m_help;
    if (isShortened()) {
        const QString help = plainOf(m_help);
        if (help.isEmpty() || help == m_text || m_help == m_text.toHtmlEscaped())
            wanted = PlainToolTip::from(m_text);
        else if (Qt::mightBeRichText(m_help))
            wanted = Qt::convertFromPlainText(m_text, Qt::WhiteSpaceNormal) + m_help;
        else
            wanted = PlainToolTip::from(m_text + QStringLiteral("\n\n") + m_help);
    }
    if (toolTip() == wanted)
        return;
    // setToolTip sends ToolTipChange before it returns. The flag tells event() that this tip is
    // computed; otherwise it would be stored as the help and the text added to it again.
    m_settingToolTip = true;
    setToolTip(wanted);
    m_settingToolTip = false;
}

void ElidedLabel::updateSizePolicy()
{
    // One line has a fixed height. Several lines make the height depend on the width, which a
    // layout asks about only when the policy says so.
    QSizePolicy policy(QSizePolicy::Preferred, m_maximumLines > 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(m_maximumLines > 1);
    setSizePolicy(policy);
}

QStringList ElidedLabel::linesForWidth(int width) const
{
    const QFontMetricsF metrics(font());
    // Only this path uses m_mode; wrapped text is elided at its right end.
    if (m_maximumLines == 1)
        return {TextFit::elided(metrics, m_text, m_mode, width)};

    QStringList lines;
    QTextLayout layout(m_text, font());
    QTextOption option;
    // Names are not broken inside a word ("Apple_APFS_Recov" / "ery" reads as
    // two names): a word wider than the line shortens the text there instead.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int i = 0; i < m_maximumLines; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const int start = line.textStart();
        const bool last = i == m_maximumLines - 1;
        const QString shown = m_text.mid(start, line.textLength()).trimmed();
        const bool wordTooWide = TextFit::width(metrics, shown) > width;
        // With two lines allowed and 30 characters, a second line covering 12 to 21 ends at 22,
        // short of 30, so everything from 12 on is elided. Passing the whole rest, not just the
        // wrapped line, gives the elision the text that did not fit.
        if (wordTooWide || (last && start + line.textLength() < m_text.size())) {
            // The rest does not fit: this line ends in an ellipsis, and is the last.
            lines.append(TextFit::elided(metrics, m_text.mid(start), Qt::ElideRight, width));
            break;
        }
        lines.append(shown);
    }
    layout.endLayout();
    // At least one entry is returned, since heightForWidth counts the gaps as lines minus one.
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
    // The first line takes the font height and each further one a line spacing, as paintEvent
    // steps: height 16 and spacing 18 give 16 + 2 × 18 = 52 for three lines, plus the room above
    // and below.
    return int(std::ceil(metrics.height() + (lines - 1) * metrics.lineSpacing())) + room.top() + room.bottom();
}

bool ElidedLabel::event(QEvent *event)
{
    // A tip set from outside arrives here and becomes the new help, then is combined with the text
    // if that is shortened.
    if (event->type() == QEvent::ToolTipChange && !m_settingToolTip) {
        m_help = toolTip();
        updateToolTip();
    }
    return QWidget::event(event);
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateToolTip();
        updateGeometry();
    }
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Height plays no part in how the text is broken or elided, so only a new width needs the
    // check.
    if (event->size().width() != event->oldSize().width())
        updateToolTip();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    const QStringList lines = displayedLines();
    const QFontMetricsF metrics(font());
    const QRect area = textArea();
    // A single line is centred in the area; several lines start at its top.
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
