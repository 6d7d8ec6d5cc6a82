/*
 * Draws symbols by name through SymbolIcon and judges the results by their pixels, sizes and cache
 * keys. A table of names is checked against the bundled resources, and a pixel counter tells a
 * drawn shape from an empty or a filled square. Further tests cover tint and transparency, the
 * placeholder for names that are not bundled, pixel ratios, and the reuse of a drawing asked for
 * twice.
 */
#include "Views/Components/SymbolIcon.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Every symbol the popover, its banners and the feedback panel's callers name.
const char *const kPopoverSymbols[] = {
    "arrow.clockwise", "arrow.down.circle", "arrow.down.circle.fill", "arrow.down.right.and.arrow.up.left",
    "arrow.triangle.2.circlepath", "arrow.up.circle.fill", "arrow.up.left.and.arrow.down.right", "bell", "bell.slash",
    "camera.fill", "checkmark", "checkmark.circle.fill", "checkmark.shield", "chevron.right", "doc.on.doc", "eject",
    "eject.circle.fill", "eject.fill", "exclamationmark.triangle", "exclamationmark.triangle.fill", "externaldrive",
    "externaldrive.connected.to.line.below", "externaldrive.fill", "externaldrive.fill.badge.questionmark", "eye.slash",
    "folder", "folder.badge.gearshape", "gearshape", "gearshape.fill", "hand.raised", "info.circle.fill",
    "internaldrive", "internaldrive.fill", "key.slash", "keyboard", "magnifyingglass", "lock.circle", "lock.fill", "lock.open.fill",
    "minus.circle", "moon.zzz", "moon.zzz.fill", "network", "opticaldisc", "pencil", "pin", "pin.fill", "pin.slash",
    "play.fill", "plus.circle", "power", "server.rack", "shippingbox.fill", "terminal", "wifi", "xmark.circle",
};

// Counts pixels with an alpha above 0, so faint anti-aliased edges count as ink too.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

} // namespace

TEST(SymbolIcon, EveryPopoverSymbolIsBundledAndDraws)
{
    const QStringList bundled = SymbolIcon::bundledSymbols();
    for (const char *name : kPopoverSymbols) {
        const QString symbol = QString::fromLatin1(name);
        // A symbol without a resource draws a placeholder, which has ink as well, so the pixel
        // counts below would not notice it. ASSERT ends the test here instead.
        ASSERT_TRUE(SymbolIcon::resourceForSymbol(symbol)) << name;
        EXPECT_TRUE(bundled.contains(symbol)) << name;
        const QImage image = SymbolIcon::symbol(symbol, 24, Qt::black).toImage();
        EXPECT_EQ(image.size(), QSize(24, 24)) << name;
        // Drawn, and not a filled square: a real shape.
        const int inked = inkedPixels(image);
        // Of the 576 pixels of a 24 by 24 image, more than 24 and fewer than 576 must hold ink.
        EXPECT_GT(inked, 24) << name;
        EXPECT_LT(inked, 24 * 24) << name;
    }
}

TEST(SymbolIcon, DrawsInTheGivenTintAndKeepsCutOuts)
{
    const QColor orange(0xff, 0x95, 0x00);
    const QImage image = SymbolIcon::symbol(QStringLiteral("checkmark.circle.fill"), 48, orange).toImage();
    // Inside the filled circle, away from the check: the tint.
    const QColor plate = image.pixelColor(24, 6);
    // QColor::rgb() leaves the real alpha out, so colour and opacity are compared separately.
    EXPECT_EQ(plate.rgb(), orange.rgb());
    EXPECT_EQ(plate.alpha(), 255);
    // On the check mark: a hole.
    EXPECT_LT(image.pixelColor(21, 31).alpha(), 40);
    // Outside the circle: nothing.
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);

    // A translucent tint stays translucent.
    const QImage faded = SymbolIcon::symbol(QStringLiteral("checkmark.circle.fill"), 48, QColor(0, 0, 0, 102)).toImage();
    // An alpha of 102 out of 255 is 40 percent; two steps either way are allowed for rounding.
    EXPECT_NEAR(faded.pixelColor(24, 6).alpha(), 102, 2);
}

TEST(SymbolIcon, UnknownNamesDrawAVisiblePlaceholder)
{
    // An unknown name, a path leading upwards, a name that differs from eject.fill only in letter
    // case and one with a folder in it must all miss.
    for (const char *name : {"no.such.symbol", "../larkspire", "Eject.Fill", "", "icons/quit"}) {
        const QString symbol = QString::fromLatin1(name);
        EXPECT_FALSE(SymbolIcon::resourceForSymbol(symbol)) << name;
        const QImage image = SymbolIcon::symbol(symbol, 24, Qt::red).toImage();
        EXPECT_EQ(image.size(), QSize(24, 24));
        EXPECT_GT(inkedPixels(image), 20) << name;
    }
    const QImage a = SymbolIcon::symbol(QStringLiteral("no.such.symbol"), 24, Qt::red).toImage();
    const QImage b = SymbolIcon::symbol(QStringLiteral("eject.fill"), 24, Qt::red).toImage();
    // Both images have the same size and tint, so they can differ only in the shape drawn.
    EXPECT_NE(a, b);
}

TEST(SymbolIcon, HonoursTheDevicePixelRatioAndIconSizes)
{
    const QPixmap sharp = SymbolIcon::symbol(QStringLiteral("eject.fill"), 16, Qt::black, 2.0);
    // The size asked for is in logical pixels: 16 at a ratio of 2.0 gives 32 device pixels a side,
    // which is what QPixmap::size() reports.
    EXPECT_EQ(sharp.size(), QSize(32, 32));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    const QIcon icon = SymbolIcon::symbolIcon(QStringLiteral("power"), Qt::red);
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    // The skeleton's own resources still draw by path.
    EXPECT_GT(inkedPixels(SymbolIcon::pixmap(QStringLiteral(":/icons/larkspire.svg"), 22, Qt::black).toImage()), 20);
}

TEST(SymbolIcon, DrawsEachNameSizeAndTintOnce)
{
    const QString name = QStringLiteral("eject.fill");
    // Copies of a pixmap share its cacheKey(), while one drawn separately gets its own. Equal keys
    // therefore show that a drawing was reused, which equal pixels could not.
    const QPixmap first = SymbolIcon::symbol(name, 16, Qt::red);
    // The same drawing is handed out again rather than drawn anew.
    EXPECT_EQ(SymbolIcon::symbol(name, 16, Qt::red).cacheKey(), first.cacheKey());
    EXPECT_EQ(SymbolIcon::symbolIcon(name, Qt::red).cacheKey(), SymbolIcon::symbolIcon(name, Qt::red).cacheKey());
    // Another tint, size or pixel ratio is another drawing.
    EXPECT_NE(SymbolIcon::symbol(name, 16, Qt::blue).cacheKey(), first.cacheKey());
    EXPECT_NE(SymbolIcon::symbol(name, 18, Qt::red).cacheKey(), first.cacheKey());
    const QPixmap sharp = SymbolIcon::symbol(name, 16, Qt::red, 2.0);
    EXPECT_NE(sharp.cacheKey(), first.cacheKey());
    EXPECT_EQ(sharp.size(), QSize(32, 32));
    // The same red at about half opacity: a lookup that ignored alpha would hand back the opaque
    // drawing.
    EXPECT_NE(SymbolIcon::symbol(name, 16, QColor(255, 0, 0, 128)).cacheKey(), first.cacheKey());
    // Placeholders too.
    const QString unknown = QStringLiteral("no.such.symbol");
    EXPECT_EQ(SymbolIcon::symbol(unknown, 16, Qt::red).cacheKey(), SymbolIcon::symbol(unknown, 16, Qt::red).cacheKey());
}
