#include "App/BadgedMenuBarIcon.h"

#include "Views/Components/SymbolIcon.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <QPainterPath>

namespace larkspire::BadgedMenuBarIcon {
namespace {

QImage blankIconImage(QSizeF logical)
{
    QImage image((logical * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

std::optional<QImage> plainImage(const QString &symbolName)
{
    if (!SymbolIcon::resourceForSymbol(symbolName))
        return std::nullopt;
    QImage image = blankIconImage(QSizeF(symbolSize, symbolSize));
    QPainter painter(&image);
    painter.drawPixmap(QRectF(0, 0, symbolSize, symbolSize),
                       SymbolIcon::symbol(symbolName, symbolSize, Qt::black, scale),
                       QRectF(0, 0, symbolSize * scale, symbolSize * scale));
    return image;
}

std::optional<QImage> image(const QString &symbolName)
{
    // Main thread only, like the tray it feeds: no lock.
    static QHash<QString, QImage> cache;
    if (const auto found = cache.constFind(symbolName); found != cache.constEnd())
        return *found;
    const std::optional<QImage> symbol = plainImage(symbolName);
    if (!symbol)
        return std::nullopt;

    const qreal w = symbolSize;
    const qreal h = symbolSize;
    QImage badged = blankIconImage(QSizeF(w + 3, h));
    QPainter painter(&badged);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QRectF(0, 0, w, h), *symbol);
    // The top-right corner; y grows downwards here.
    const QRectF dot(w + 3 - 6, 0, 6, 6);
    painter.setPen(Qt::NoPen);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    painter.drawEllipse(dot.adjusted(-1.5, -1.5, 1.5, 1.5));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawEllipse(dot);
    painter.end();

    cache.insert(symbolName, badged);
    return badged;
}

QImage tinted(const QImage &templateImage, const QColor &colour)
{
    QImage result = templateImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(templateImage.devicePixelRatio());
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), result.deviceIndependentSize()), colour);
    return result;
}

QImage outlined(const QImage &templateImage, const QColor &colour)
{
    if (templateImage.isNull())
        return templateImage;
    const QColor halo = colour.lightnessF() < 0.5 ? QColor(255, 255, 255, 235) : QColor(0, 0, 0, 235);
    const QImage haloShape = tinted(templateImage, halo);
    QImage result(templateImage.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    result.setDevicePixelRatio(templateImage.devicePixelRatio());
    QPainter painter(&result);
    // The halo is the shape pushed one logical pixel every way; drawn in device
    // pixels, so the glyph keeps its place and size.
    const int reach = std::max(1, int(std::lround(templateImage.devicePixelRatio())));
    QImage device = haloShape;
    device.setDevicePixelRatio(1);
    painter.save();
    painter.scale(1 / templateImage.devicePixelRatio(), 1 / templateImage.devicePixelRatio());
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (dx != 0 || dy != 0)
                painter.drawImage(QPoint(dx, dy), device);
    QImage glyph = tinted(templateImage, colour);
    glyph.setDevicePixelRatio(1);
    // Over the halo, so the glyph's soft edge blends into the halo rather than
    // into the panel.
    painter.drawImage(QPoint(0, 0), glyph);
    painter.restore();
    return result;
}

QImage withText(const QImage &templateImage, const QString &text)
{
    // A tray gives each icon a square slot and scales a wider picture down to
    // fit it, symbol and all. So the picture keeps the symbol's size and the
    // count stands in a pill at its lower right corner, the number cut out of
    // the pill and the pill set off from the symbol by a transparent ring.
    QImage result = templateImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(templateImage.devicePixelRatio());
    const QSizeF size = result.deviceIndependentSize();
    QFont font;
    font.setPixelSize(9);
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    const qreal height = 9;
    const qreal width = std::min(size.width(), std::max(height, metrics.horizontalAdvance(text) + 3));
    const QRectF pill(size.width() - width, size.height() - height, width, height);

    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(pill.adjusted(-1.5, -1.5, 1.5, 1.5), height / 2 + 1.5, height / 2 + 1.5);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawRoundedRect(pill, height / 2, height / 2);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(pill, Qt::AlignCenter, text);
    return result;
}

} // namespace larkspire::BadgedMenuBarIcon
