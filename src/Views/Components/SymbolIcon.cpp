#include "Views/Components/SymbolIcon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace larkspire::SymbolIcon {

QPixmap pixmap(const QString &resource, int size, const QColor &colour)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // Keep the symbol's shape and coverage, replace its colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    painter.end();
    return QPixmap::fromImage(image);
}

QIcon icon(const QString &resource, const QColor &colour)
{
    QIcon result;
    for (int size : {16, 22, 24, 32, 48, 64})
        result.addPixmap(pixmap(resource, size, colour));
    return result;
}

} // namespace larkspire::SymbolIcon
