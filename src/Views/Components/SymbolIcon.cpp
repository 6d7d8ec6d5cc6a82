/*
 * Turns SVG resources into tinted pixmaps and icons and caches the results for the whole process.
 * A symbol name is first resolved to a resource path; a found path is rendered in black and white
 * and then recoloured, while an unknown name is logged and gets a drawn placeholder. Icons are
 * assembled from pixmaps of several sizes, so building one also fills the pixmap cache. Each cache
 * and lookup table has its own mutex, and the render caches are emptied by a routine that runs
 * when the application object is destroyed.
 */
#include "Views/Components/SymbolIcon.h"

#include "Utilities/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <mutex>

namespace larkspire::SymbolIcon {
namespace {

const QString kSymbolFolder = QStringLiteral(":/icons/symbols");
const int kIconSizes[] = {16, 22, 24, 32, 48, 64};

// Coverage of a drawn pixel: black ink counts fully, white paints a hole, so
// the SVG's shape survives recolouring including its cut-outs.
QImage recoloured(QImage image, const QColor &colour)
{
    const QRgb tint = colour.rgba();
    const int tr = qRed(tint), tg = qGreen(tint), tb = qBlue(tint), ta = qAlpha(tint);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            // The weights add up to 32, and premultiplied channels never exceed alpha, so grey
            // stays within 0 to alpha. Opaque white gives 255 - 255 = 0 ink, opaque black 255, and
            // black at alpha 128 gives 128.
            const int grey = (qRed(px) * 11 + qGreen(px) * 16 + qBlue(px) * 5) / 32; // premultiplied
            const int ink = qMax(0, qAlpha(px) - grey) * ta / 255;
            // The target format is premultiplied too, so each tint channel is scaled by the ink:
            // red 255 at ink 128 is stored as 128.
            line[x] = qRgba(tr * ink / 255, tg * ink / 255, tb * ink / 255, ink);
        }
    }
    return image;
}

QImage blankSymbolImage(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QPixmap placeholder(int size, const QColor &colour, qreal devicePixelRatio)
{
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QImage image = blankSymbolImage(pixels);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out on a 24-unit grid; size 16 at ratio 2 gives 32 pixels and a
    // scale of 1.33, so pen, box and question mark grow together.
    painter.scale(pixels / 24.0, pixels / 24.0);
    QPen pen(colour, 1.6, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setDashPattern({2.0, 1.5});
    painter.setPen(pen);
    painter.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
    painter.end();
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

// Rendered symbols, so that a list of a hundred rows draws each SVG once per
// size and tint rather than once per row. The keys are few (symbols × sizes ×
// tints the views use); the bound only guards against a caller that keeps
// inventing sizes or colours.
constexpr qsizetype kCacheLimit = 1024;

// A mutex-guarded map from render key to finished value, used for both pixmaps and icons. Values
// are handed out as copies, which Qt's implicit sharing keeps cheap and which stay valid after the
// map is cleared.
template <typename Value>
class RenderCache {
public:
    template <typename Make>
    Value value(const QString &key, Make make)
    {
        {
            std::lock_guard lock(m_mutex);
            const auto it = m_values.constFind(key);
            if (it != m_values.cend())
                return *it;
        }
        // Made with the mutex released, so a slow render does not block other lookups. Two threads
        // that miss the same key may both render it; the later insert then replaces an equal
        // value.
        Value made = make();
        std::lock_guard lock(m_mutex);
        // At the limit the whole map is dropped rather than single entries, which avoids tracking
        // use; whatever is still needed is rendered again on its next request.
        if (m_values.size() >= kCacheLimit)
            m_values.clear();
        m_values.insert(key, made);
        return made;
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_values.clear();
    }

private:
    std::mutex m_mutex;
    QHash<QString, Value> m_values;
};

// Never destroyed: pixmaps must go while the application still exists, so the
// caches are emptied when it ends instead.
RenderCache<QPixmap> &pixmapCache();
// Declared ahead of their definitions because the clearing routine names both caches, while their
// creation in turn registers that routine.
RenderCache<QIcon> &iconCache();

void clearRenderCaches()
{
    pixmapCache().clear();
    iconCache().clear();
}

void clearRenderCachesAtExit()
{
    // Both caches pass through here when they are created, and the flag makes sure the routine is
    // registered once.
    static std::once_flag once;
    std::call_once(once, [] { qAddPostRoutine(clearRenderCaches); });
}

template <typename Value>
RenderCache<Value> *makeRenderCache()
{
    clearRenderCachesAtExit();
    return new RenderCache<Value>;
}

RenderCache<QPixmap> &pixmapCache()
{
    // A function-local static is created on first use and its initialisation is thread-safe. The
    // pointer is never deleted, so no destructor touches a pixmap during static destruction.
    static RenderCache<QPixmap> *cache = makeRenderCache<QPixmap>();
    return *cache;
}

RenderCache<QIcon> &iconCache()
{
    static RenderCache<QIcon> *cache = makeRenderCache<QIcon>();
    return *cache;
}

QString renderKey(const QString &what, int size, const QColor &colour, qreal devicePixelRatio)
{
    // Every input that changes the pixels is part of the key. The colour is written as hexadecimal
    // with its alpha, so opaque blue() at size 16 and ratio 1 ends in "|16|ff007aff|1".
    return what + u'|' + QString::number(size) + u'|' + QString::number(colour.rgba(), 16) + u'|' +
           QString::number(devicePixelRatio);
}

void reportUnknown(const QString &name)
{
    static std::mutex mutex;
    static QSet<QString> reported;
    std::lock_guard lock(mutex);
    if (reported.contains(name))
        return;
    reported.insert(name);
    Log::app().error("No bundled symbol named %{public}s; drawing a placeholder.", {name});
}

QPixmap renderedPixmap(const QString &resource, int size, const QColor &colour, qreal devicePixelRatio)
{
    // Size 16 at ratio 1.5 is drawn with 24 real pixels. The lower bound of 1 avoids a null image,
    // which a painter could not draw on.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QImage image = blankSymbolImage(pixels);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    // The painter must let go of the image before it is moved into recoloured().
    painter.end();
    QPixmap result = QPixmap::fromImage(recoloured(std::move(image), colour));
    // Marks the 24 pixels as 16 logical ones, so the pixmap keeps its requested size on screen and
    // is only sharper.
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

std::optional<QString> findResource(const QString &name)
{
    // Names are dotted lower-case words; anything else cannot be a bundled
    // file and must not reach into another resource folder.
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9]+(\\.[a-z0-9]+)*$"));
    // "eject.fill" passes, while "../larkspire", "a..b" and an empty name are turned away before a
    // path is built.
    if (!valid.match(name).hasMatch())
        return std::nullopt;
    const QString path = kSymbolFolder + QLatin1Char('/') + name + QStringLiteral(".svg");
    if (!QFile::exists(path))
        return std::nullopt;
    return path;
}

} // namespace

QPixmap pixmap(const QString &resource, int size, const QColor &colour, qreal devicePixelRatio)
{
    return pixmapCache().value(renderKey(resource, size, colour, devicePixelRatio), [&] {
        return renderedPixmap(resource, size, colour, devicePixelRatio);
    });
}

QIcon icon(const QString &resource, const QColor &colour)
{
    // An icon holds several sizes, so 0 and 1.0 are fixed fillers in its key; only resource and
    // colour tell icons apart.
    return iconCache().value(renderKey(resource, 0, colour, 1.0), [&] {
        QIcon result;
        for (int size : kIconSizes)
            result.addPixmap(pixmap(resource, size, colour));
        return result;
    });
}

std::optional<QString> resourceForSymbol(const QString &name)
{
    // Looked up once per name: the views ask for the same few names on every row.
    static std::mutex mutex;
    // Misses are stored as well, as an empty optional, so an unknown name does not search the
    // resources on each request.
    static QHash<QString, std::optional<QString>> known;
    {
        std::lock_guard lock(mutex);
        const auto it = known.constFind(name);
        if (it != known.cend())
            return *it;
    }
    std::optional<QString> found = findResource(name);
    std::lock_guard lock(mutex);
    if (known.size() >= kCacheLimit)
        known.clear();
    known.insert(name, found);
    return found;
}

QStringList bundledSymbols()
{
    QStringList names;
    // QDir::Name gives the sorted order, and chopped(4) below removes ".svg", turning
    // "eject.fill.svg" into "eject.fill".
    const QStringList files = QDir(kSymbolFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        names.append(file.chopped(4));
    return names;
}

QPixmap symbol(const QString &name, int size, const QColor &colour, qreal devicePixelRatio)
{
    if (const std::optional<QString> resource = resourceForSymbol(name))
        return pixmap(*resource, size, colour, devicePixelRatio);
    reportUnknown(name);
    // The leading "?" keeps placeholder entries apart from bundled symbols, whose keys begin with
    // the ":/" of their path.
    return pixmapCache().value(renderKey(u'?' + name, size, colour, devicePixelRatio),
                               [&] { return placeholder(size, colour, devicePixelRatio); });
}

QIcon symbolIcon(const QString &name, const QColor &colour)
{
    if (const std::optional<QString> resource = resourceForSymbol(name))
        return icon(*resource, colour);
    // symbol() is called for each size and reports the name every time, but reportUnknown() lets
    // only the first report through.
    return iconCache().value(renderKey(u'?' + name, 0, colour, 1.0), [&] {
        QIcon result;
        for (int size : kIconSizes)
            result.addPixmap(symbol(name, size, colour));
        return result;
    });
}

} // namespace larkspire::SymbolIcon
