/*
 * Sizes a flat button from its title, icon and style margins, and takes only the height from
 * `QPushButton`.
 */
#include "Views/Components/LinkButton.h"

#include <QStyle>

namespace larkspire {

LinkButton::LinkButton(const QIcon &icon, const QString &title, QWidget *parent) : QPushButton(icon, title, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

QSize LinkButton::sizeHint() const
{
    QString title = text();
    // The `&` that marks a mnemonic is not drawn, so it must not add width.
    title.remove(u'&');
    int width = fontMetrics().horizontalAdvance(title);
    if (!icon().isNull())
        width += iconSize().width() + 4;
    const QStyle *buttonStyle = style();
    width += 2 * buttonStyle->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this)
             + 2 * buttonStyle->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return {width, QPushButton::sizeHint().height()};
}

QSize LinkButton::minimumSizeHint() const
{
    // Equal to the hint, so a layout respecting minimum sizes does not cut the title.
    return sizeHint();
}

} // namespace larkspire
