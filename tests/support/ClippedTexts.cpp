/*
 * Walks the visible widgets of a window and lists the places where text is cut, shortened without
 * need, or reaches past the edge. clippedTexts() passes a widget first to checkOne(), which picks
 * a check by the widget's class, then to checkOverflow(), which compares its position with the
 * area that clips it. The helpers work out how much room a text needs, where its ink falls when
 * nothing cuts it, and how much room its row leaves unused. Findings gather in one list passed by
 * reference, which stays empty when nothing is found.
 */
#include "support/ClippedTexts.h"

#include "Views/Components/ElidedLabel.h"
#include "Views/Components/StatusBadge.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace larkspire::test {
namespace {

// Rounding of fractional font metrics may cost a pixel without cutting a glyph.
constexpr int tolerance = 1;
// Free room smaller than this is the layout's rounding, not room a text could use.
constexpr int roomWorthUsing = 4;

// Names a widget by its class, the nearest object name on the way up, and its text. Names starting
// with qt_ are Qt's internal ones and would not help to find the widget, so the search goes on to
// the parent.
QString describe(const QWidget *widget, const QString &text)
{
    QString path;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_")) {
            path = w->objectName();
            break;
        }
    }
    // All three values go into one arg() call, so a text that itself holds “%1” is not filled in
    // again.
    return QStringLiteral("%1 in %2 “%3”").arg(QString::fromLatin1(widget->metaObject()->className()), path, text);
}

QString size(const QSize &s)
{
    return QStringLiteral("%1×%2").arg(s.width()).arg(s.height());
}

// Finds the layout that directly holds the widget, searching nested layouts depth first.
// item->layout() is null for widgets and spacers, which the check at the top catches.
QLayout *layoutHolding(QLayout *layout, const QWidget *widget)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return layout;
        if (QLayout *found = layoutHolding(item->layout(), widget))
            return found;
    }
    return nullptr;
}

/// Width a horizontal row leaves unused: stretches grown past their hint and
/// width no item covers.
int unusedWidth(const QBoxLayout *row)
{
    if (row->direction() != QBoxLayout::LeftToRight && row->direction() != QBoxLayout::RightToLeft)
        return 0;
    int used = 0;
    int free = 0;
    int shown = 0;
    for (int i = 0; i < row->count(); ++i) {
        QLayoutItem *item = row->itemAt(i);
        // Hidden widgets take no part in the row. Spacers report isEmpty() as well, so they are
        // let through explicitly.
        if (item->isEmpty() && !item->spacerItem())
            continue;
        if (QSpacerItem *spacer = item->spacerItem()) {
            // Only a spacer that may grow gives room: one with a hint of 0 stretched to 30 adds
            // 30, a fixed gap adds nothing. Its whole width still counts as used, so that it is
            // not counted again below.
            if (spacer->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag)
                free += std::max(0, spacer->geometry().width() - spacer->sizeHint().width());
            used += spacer->geometry().width();
        } else {
            used += item->geometry().width();
        }
        ++shown;
    }
    const int spacing = std::max(0, row->spacing());
    // A row 200 wide with items of 80 and 60 and a spacing of 6 leaves 200 - 140 - 6 = 54.
    free += std::max(0, row->contentsRect().width() - used - spacing * std::max(0, shown - 1));
    return free;
}

/// The free room of the horizontal rows `widget` sits in, from its own row
/// outwards up to `window`; 0 when every row is full.
int freeRoomAround(QWidget *widget, QWidget *window)
{
    // Each pass handles one parent: it climbs from the layout holding the current widget to the
    // parent's top layout, then the parent takes the widget's place.
    for (QWidget *current = widget; current && current != window;) {
        QWidget *parent = current->parentWidget();
        if (!parent)
            break;
        QLayout *top = parent->layout();
        for (QLayout *layout = layoutHolding(top, current); layout;) {
            if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
                // The innermost row with enough room decides; the room of several rows is not
                // added up.
                if (const int free = unusedWidth(box); free >= roomWorthUsing)
                    return free;
            }
            if (layout == top)
                break;
            layout = qobject_cast<QLayout *>(layout->parent());
        }
        current = parent;
    }
    return 0;
}

/// Whether a name beside `widget` in its row holds more than its smallest
/// width: it could have been shortened instead.
bool besideAShrinkableName(QWidget *widget)
{
    QWidget *parent = widget->parentWidget();
    auto *row = qobject_cast<QBoxLayout *>(parent ? layoutHolding(parent->layout(), widget) : nullptr);
    if (!row || (row->direction() != QBoxLayout::LeftToRight && row->direction() != QBoxLayout::RightToLeft))
        return false;
    // Only items of the row itself are looked at, not those of nested layouts. A name with a
    // smallest width of 40 counts from 45 px on.
    for (int i = 0; i < row->count(); ++i) {
        auto *name = qobject_cast<ElidedLabel *>(row->itemAt(i)->widget());
        if (name && name->isVisible() && name->width() > name->minimumSizeHint().width() + roomWorthUsing)
            return true;
    }
    return false;
}

// Makes a text wrapped over several lines compare equal to the same text on one line.
QString withoutSpaces(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

/// The nearest ancestor that clips: a scroll area's viewport or the window.
QWidget *clipOf(QWidget *widget, QWidget *window)
{
    // A viewport is a child of its scroll area, so the test is whether w's parent is a scroll area
    // that names w as its viewport. Starting at the parent means a viewport is measured against
    // what lies around it.
    for (QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget()); area && area->viewport() == w)
            return w;
    }
    return window;
}

// Children of tab bars and scroll bars, such as the arrows of a crowded tab bar, are placed by
// their parent, so checkOverflow() leaves them out.
bool insideTabBarOrScrollBar(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QTabBar *>(w) || qobject_cast<const QScrollBar *>(w))
            return true;
    }
    return false;
}

// Adds up the width of the text without its shortcut mark, the icon plus 4 px, margin and frame on
// both sides, and the menu arrow. checkOne() takes the smaller of this and the style's hint.
int pushButtonNeed(const QPushButton *button)
{
    QString text = button->text();
    text.remove(u'&');
    int need = button->fontMetrics().horizontalAdvance(text);
    if (!button->icon().isNull())
        need += button->iconSize().width() + 4;
    const QStyle *style = button->style();
    need += 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    need += 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    if (button->menu())
        need += style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
    return need;
}

/// Where text drawn into `widget` puts its ink when nothing clips it, in the
/// widget's coordinates: `draw` paints as the widget's own paint event does.
/// Faint anti-aliasing at the glyphs' edges does not count.
QRect inkBounds(const QWidget *widget, const std::function<void(QPainter &)> &draw)
{
    // Two line heights are added on each side so that ink outside the widget is still caught.
    // Moving the origin by the same margin lets draw use the widget's own coordinates.
    const int margin = 2 * QFontMetrics(widget->font()).height();
    QImage image(widget->size() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setFont(widget->font());
        painter.setPen(Qt::black);
        painter.translate(margin, margin);
        draw(painter);
    }
    constexpr int visibleAlpha = 48;
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > visibleAlpha)
                ink |= QRect(x, y, 1, 1);
        }
    }
    // Ink at column 30 of the image with a margin of 32 becomes -2, two pixels left of the widget.
    // A null rectangle stays null when moved, so checkInk() can still tell that nothing was drawn.
    return ink.translated(-margin, -margin);
}

/// A finding when the ink of `widget`'s text reaches past its rectangle, where
/// the widget's painting cuts it (accents over capitals, descenders).
void checkInk(QWidget *widget, const QString &text, const std::function<void(QPainter &)> &draw, QStringList &found)
{
    const QRect ink = inkBounds(widget, draw);
    if (ink.isNull())
        return;
    // Pixels, not rounded metrics: one row of an accent past the edge is cut.
    const QRect own = widget->rect();
    // The sides are tested separately, so one finding can name several cuts. Ink down to row 21 in
    // a widget whose last row is 19 gives “2 px at the bottom”.
    QStringList sides;
    if (ink.top() < own.top())
        sides << QStringLiteral("%1 px at the top").arg(own.top() - ink.top());
    if (ink.bottom() > own.bottom())
        sides << QStringLiteral("%1 px at the bottom").arg(ink.bottom() - own.bottom());
    if (ink.left() < own.left())
        sides << QStringLiteral("%1 px at the left").arg(own.left() - ink.left());
    if (ink.right() > own.right())
        sides << QStringLiteral("%1 px at the right").arg(ink.right() - own.right());
    if (!sides.isEmpty())
        found << describe(widget, text) + QStringLiteral(": ink cut (") + sides.join(QStringLiteral(", "))
                     + QStringLiteral(")");
}

/// The ink check for a plain-text label, drawn as QLabel draws it.
void checkLabelInk(QLabel *label, QStringList &found)
{
    // QLabel lays out rich text as a document, which drawText() cannot reproduce, so such labels
    // are left out. AutoText counts as rich when Qt would take the text for markup.
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return;
    QRect area = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    // An indent moves text in from the edge it is aligned to, so only those edges shrink; centred
    // text keeps the full area.
    if (label->indent() > 0) {
        const Qt::Alignment align = label->alignment();
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + label->indent());
        if (align & Qt::AlignRight)
            area.setRight(area.right() - label->indent());
        if (align & Qt::AlignTop)
            area.setTop(area.top() + label->indent());
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - label->indent());
    }
    int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const QString text = label->text();
    checkInk(label, text, [&](QPainter &painter) { painter.drawText(area, flags, text); }, found);
}

/// The ink check for an eliding label, drawn line by line as it draws itself.
void checkElidedInk(ElidedLabel *label, QStringList &found)
{
    // These are the lines as the label has already broken and shortened them, so the check draws
    // what is on the screen, not the full text.
    const QStringList lines = label->displayedLines();
    checkInk(
        label, label->text(),
        [&](QPainter &painter) {
            const QFontMetricsF metrics(label->font());
            const QRect area = label->textArea();
            if (lines.size() == 1) {
                painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, lines.first());
                return;
            }
            // Lines are stacked from the top, one line spacing apart: with a spacing of 17 they
            // start 0, 17 and 34 below it. The position stays fractional so that rounding does not
            // add up.
            qreal y = area.top();
            for (const QString &line : lines) {
                painter.drawText(QRectF(area.left(), y, area.width(), metrics.height()),
                                 Qt::AlignLeft | Qt::AlignVCenter, line);
                y += metrics.lineSpacing();
            }
        },
        found);
}

// Push buttons and tool buttons are abstract buttons too, so their branches must come before the
// general one. A tool button with visible text falls through to that general check on purpose of
// sharing it; the other button branches return.
void checkOne(QWidget *widget, QWidget *window, QStringList &found)
{
    const QSize has = widget->size();
    if (auto *label = qobject_cast<ElidedLabel *>(widget)) {
        if (label->text().isEmpty())
            return;
        checkElidedInk(label, found);
        if (const QString parted = partedWord(label->text(), label->displayedLines()); !parted.isEmpty())
            found << describe(widget, label->text()) + QStringLiteral(": a word broken across lines (“%1”)").arg(parted);
        if (label->heightForWidth(has.width()) > has.height() + tolerance)
            found << describe(widget, label->text()) + QStringLiteral(": cut at top or bottom (needs %1, has %2)")
                                                           .arg(label->heightForWidth(has.width()))
                                                           .arg(has.height());
        // Wrapping changes only white space, so a difference beyond that means characters were
        // left out. This is a finding only while a row around the label has room; in a full row,
        // shortening is accepted.
        if (withoutSpaces(label->displayedText()) != withoutSpaces(label->text())) {
            if (const int free = freeRoomAround(widget, window))
                found << describe(widget, label->text())
                             + QStringLiteral(": shortened to “%1” with %2 px free beside it")
                                   .arg(label->displayedText())
                                   .arg(free);
        }
        return;
    }
    if (auto *badge = qobject_cast<StatusBadge *>(widget)) {
        if (badge->displayedText() != badge->text()) {
            // A badge may be shortened when the rows around it are full, but not while a name
            // beside it still has width to give up.
            if (const int free = freeRoomAround(widget, window))
                found << describe(widget, badge->text())
                             + QStringLiteral(": shortened to “%1” with %2 px free beside it")
                                   .arg(badge->displayedText())
                                   .arg(free);
            else if (besideAShrinkableName(widget))
                found << describe(widget, badge->text())
                             + QStringLiteral(": shortened to “%1” while the name beside it could be")
                                   .arg(badge->displayedText());
        }
        if (badge->sizeHint().height() > has.height() + tolerance)
            found << describe(widget, badge->text()) + QStringLiteral(": cut at top or bottom");
        return;
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text().isEmpty())
            return;
        checkLabelInk(label, found);
        const QSize contents = label->contentsRect().size();
        if (label->wordWrap()) {
            const int need = label->heightForWidth(has.width());
            if (need > has.height() + tolerance)
                found << describe(widget, label->text())
                             + QStringLiteral(": cut at top or bottom (needs %1, has %2)").arg(need).arg(has.height());
            // The height can suffice while one long word still sticks out sideways. The minimum
            // hint of a wrapping label covers its longest word.
            if (label->minimumSizeHint().width() > has.width() + tolerance)
                found << describe(widget, label->text()) + QStringLiteral(": a word is wider than the label");
        } else if (label->sizeHint().width() > has.width() + tolerance
                   || label->sizeHint().height() > has.height() + tolerance) {
            found << describe(widget, label->text())
                         + QStringLiteral(": cut (needs %1, has %2)").arg(size(label->sizeHint()), size(contents));
        }
        return;
    }
    if (auto *push = qobject_cast<QPushButton *>(widget)) {
        if (push->text().isEmpty())
            return;
        // The style's hint may hold a minimum width beyond what the text needs.
        if (push->sizeHint().width() > has.width() + tolerance
            && std::min(push->sizeHint().width(), pushButtonNeed(push)) > has.width() + tolerance)
            found << describe(widget, push->text())
                         + QStringLiteral(": cut (needs %1 px wide, has %2)").arg(pushButtonNeed(push)).arg(has.width());
        return;
    }
    if (auto *tool = qobject_cast<QToolButton *>(widget)) {
        if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (button->text().isEmpty())
            return;
        if (button->hasHeightForWidth()) {
            // A button whose label wraps: it needs its lines' height, and its longest word.
            if (button->heightForWidth(has.width()) > has.height() + tolerance
                || button->minimumSizeHint().width() > has.width() + tolerance)
                found << describe(widget, button->text())
                             + QStringLiteral(": cut (needs %1 px high, has %2)")
                                   .arg(button->heightForWidth(has.width()))
                                   .arg(has.height());
            return;
        }
        if (button->sizeHint().width() > has.width() + tolerance)
            found << describe(widget, button->text())
                         + QStringLiteral(": cut (needs %1, has %2)").arg(size(button->sizeHint()), size(has));
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // Arrow and frame take part of the combo box, so the style is asked where the text goes.
        // Its answer can depend on editable and frame, which are therefore filled in first.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        int need = combo->fontMetrics().horizontalAdvance(combo->currentText());
        if (!combo->itemIcon(combo->currentIndex()).isNull())
            need += combo->iconSize().width() + 4;
        if (need > field.width() + tolerance)
            found << describe(widget, combo->currentText())
                         + QStringLiteral(": cut (needs %1 px, has %2)").arg(need).arg(field.width());
        return;
    }
    if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) {
            QString text = tabs->tabText(i);
            text.remove(u'&');
            const int need = tabs->fontMetrics().horizontalAdvance(text)
                             + (tabs->tabIcon(i).isNull() ? 0 : tabs->iconSize().width() + 4);
            // A tab can be too narrow for its text, or lie partly beyond the bar's right end when
            // there are more tabs than fit.
            if (need > tabs->tabRect(i).width() + tolerance || tabs->tabRect(i).right() > tabs->width() + tolerance)
                found << describe(widget, tabs->tabText(i)) + QStringLiteral(": tab cut");
        }
        return;
    }
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget)) {
        // A horizontal scroll bar means the contents are wider than the view, even if no single
        // text is cut.
        if (area->horizontalScrollBar()->isVisible())
            found << describe(widget, QString()) + QStringLiteral(": shows a horizontal scroll bar");
    }
}

void checkOverflow(QWidget *widget, QWidget *window, QStringList &found)
{
    if (insideTabBarOrScrollBar(widget, window))
        return;
    QWidget *clip = clipOf(widget, window);
    // Measured from the clipping area, whose left edge is then 0. In an area 300 wide, a widget at
    // 250 with a width of 60 reaches 310 and is reported, while one reaching 301 is within the
    // tolerance. Only left and right are tested.
    const QPoint at = widget->mapTo(clip, QPoint(0, 0));
    if (at.x() < -tolerance || at.x() + widget->width() > clip->width() + tolerance) {
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        found << describe(widget, text)
                     + QStringLiteral(": reaches past the edge (%1 to %2 of %3)")
                           .arg(at.x())
                           .arg(at.x() + widget->width())
                           .arg(clip->width());
    }
}

} // namespace

// Finds the displayed lines in the text and looks at the characters on both sides of each break:
// two letters or digits mean a split word. “Backup disk” shown as “Back” and “up disk” breaks at
// 4, between k and u, and gives “Back / up disk”. An empty result means no split was found.
QString partedWord(const QString &text, const QStringList &lines)
{
    // Searching on from the end of the previous line keeps a repeated word from matching its
    // earlier place.
    qsizetype from = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const qsizetype at = text.indexOf(lines[i], from);
        // A line not found as it stands was altered, for instance by an ellipsis, so its break
        // cannot be placed and the search gives up.
        if (at < 0 || lines[i].isEmpty())
            return {};
        const qsizetype end = at + lines[i].size();
        if (end > 0 && end < text.size() && text[end - 1].isLetterOrNumber() && text[end].isLetterOrNumber())
            return lines[i] + QStringLiteral(" / ") + lines[i + 1];
        from = end;
    }
    return {};
}

// The window must not be null and must already be laid out at the size to be judged, since sizes
// and positions are read as they are.
QStringList clippedTexts(QWidget *window)
{
    QStringList found;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // isVisibleTo() asks whether the widget would show if the window did, so the window itself
        // may still be hidden. Child windows such as dialogs are skipped, since this window does
        // not clip them.
        if (!widget->isVisibleTo(window) || widget->isWindow())
            continue;
        checkOne(widget, window, found);
        checkOverflow(widget, window, found);
    }
    return found;
}

} // namespace larkspire::test
