// The application's icon, as menus, docks and panels show it: readable at the
// sizes desktops draw it, on dark panels and on light ones. The install test
// runs this on the installed file (LARKSPIRE_ICON_FILE) and keeps the pictures.

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

QString iconFile()
{
    const QString installed = qEnvironmentVariable("LARKSPIRE_ICON_FILE");
    return installed.isEmpty() ? QStringLiteral(":/icons/larkspire.svg") : installed;
}

/// The share of the icon's square that stands out from `background`: pixels
/// whose lightness differs from it by a clearly visible step.
double standingOut(const QImage &image, const QColor &background)
{
    constexpr int visibleStep = 70;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += std::abs(QColor(image.pixel(x, y)).lightness() - background.lightness()) >= visibleStep;
    return double(count) / (image.width() * image.height());
}

} // namespace

TEST(AppIcon, StandsOutOnDarkAndLightPanelsFrom16To48Pixels)
{
    QSvgRenderer renderer(iconFile());
    ASSERT_TRUE(renderer.isValid()) << qPrintable(iconFile());
    const QString folder = QStringLiteral(LARKSPIRE_TEST_ARTIFACTS_DIR "/icon/")
                           + (qEnvironmentVariableIsSet("LARKSPIRE_ICON_FILE") ? QStringLiteral("installed")
                                                                               : QStringLiteral("source"));
    QDir().mkpath(folder);
    // A dark panel and menu (as Breeze Dark and Adwaita dark draw them) and a light one.
    const struct {
        const char *name;
        QColor color;
    } panels[] = {{"dark", QColor(0x20, 0x21, 0x24)}, {"light", QColor(0xf6, 0xf6, 0xf6)}};
    for (const auto &panel : panels) {
        for (const int size : {16, 22, 32, 48}) {
            SCOPED_TRACE(QStringLiteral("%1 px on %2").arg(size).arg(QLatin1String(panel.name)).toStdString());
            QImage image(size, size, QImage::Format_RGB32);
            image.fill(panel.color);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                renderer.render(&painter, QRectF(0, 0, size, size));
            }
            // A third of the square, as a filled shape gives; an outline alone gives far less.
            EXPECT_GE(standingOut(image, panel.color), 0.33);
            image.save(QStringLiteral("%1/icon-%2-%3.png").arg(folder).arg(size).arg(QLatin1String(panel.name)));
        }
    }
}
