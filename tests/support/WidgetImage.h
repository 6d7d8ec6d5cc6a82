#pragma once

#include <QImage>
#include <QWidget>

namespace larkspire::test {

/// What `widget` paints by itself, over transparency (no parent's background).
inline QImage paintedAlone(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

} // namespace larkspire::test
