#include "App/BadgedMenuBarIcon.h"
#include "App/MenuBarIconView.h"
#include "Managers/DriveManager.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppAlert.h"
#include "Utilities/PropertyList.h"
#include "Views/Settings/DisplaySettingsSection.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

int alphaAt(const QImage &image, qreal x, qreal y)
{
    const qreal s = image.devicePixelRatio();
    return qAlpha(image.pixel(int(x * s), int(y * s)));
}

} // namespace

TEST(BadgedMenuBarIcon, DotInTheTopRightCornerWithATransparentRing)
{
    const std::optional<QImage> plain = BadgedMenuBarIcon::plainImage(QStringLiteral("externaldrive.fill"));
    const std::optional<QImage> badged = BadgedMenuBarIcon::image(QStringLiteral("externaldrive.fill"));
    ASSERT_TRUE(plain && badged);
    const int w = BadgedMenuBarIcon::symbolSize;
    const int h = BadgedMenuBarIcon::symbolSize;
    EXPECT_EQ(badged->deviceIndependentSize().toSize(), QSize(w + 3, h));
    EXPECT_EQ(plain->deviceIndependentSize().toSize(), QSize(w, h));

    // The dot's centre is opaque black; the symbol is there beside the ring…
    EXPECT_EQ(alphaAt(*badged, w + 3 - 3, 3), 255);
    EXPECT_EQ(QColor(badged->pixel(int((w + 3 - 3) * badged->devicePixelRatio()), int(3 * badged->devicePixelRatio()))).rgb() & 0xFFFFFF,
              0u);
    EXPECT_EQ(alphaAt(*plain, 10.3, 3.2), 255);
    // …but erased in the ring around the dot.
    EXPECT_EQ(alphaAt(*badged, 10.3, 3.2), 0);
    EXPECT_EQ(alphaAt(*badged, 5, 5), 255);

    // Built once per name.
    const std::optional<QImage> again = BadgedMenuBarIcon::image(QStringLiteral("externaldrive.fill"));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->cacheKey(), badged->cacheKey());
    EXPECT_FALSE(BadgedMenuBarIcon::image(QStringLiteral("no.such.symbol")));
}

TEST(BadgedMenuBarIcon, EveryStateSymbolIsBundled)
{
    for (MenuBarIconState state : {MenuBarIconState::normal, MenuBarIconState::busy, MenuBarIconState::reconnecting,
                                   MenuBarIconState::error})
        EXPECT_TRUE(BadgedMenuBarIcon::image(MenuBarIcon::symbolName(state))) << int(state);
}

TEST(MenuBarIconView, FollowsTheManagersAndTheCountSetting)
{
    SimulatedMacManagers mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(mac.waitForDisks());
    MenuBarIconView view(nullptr, mac.driveManager(), mac.shares(), mac.keepAlive(), mac.scope().defaults());
    QCoreApplication::processEvents();
    EXPECT_EQ(view.iconState(), MenuBarIconState::normal);
    const QSize plainSize = view.currentImage().size();

    mac.driveManager().setUserActionError(AppAlert::basic(QStringLiteral("Eject Failed"), QStringLiteral("busy")));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.iconState(), MenuBarIconState::error);
    EXPECT_TRUE(view.toolTip().startsWith(QStringLiteral("Larkspire")));
    EXPECT_TRUE(view.toolTip().endsWith(MenuBarIcon::accessibilityText(MenuBarIconState::error)));
    mac.driveManager().setUserActionError(std::nullopt);

    view.setPendingVersion(QStringLiteral("2.0"));
    QCoreApplication::processEvents();
    EXPECT_EQ(view.currentImage().width(), plainSize.width() + int(3 * BadgedMenuBarIcon::scale));
    EXPECT_TRUE(view.accessibilityStatus().endsWith(QStringLiteral("Update available")));

    const QImage withDot = view.currentImage();
    mac.scope().defaults().setValue(QStringLiteral("showCountInMenuBar"), true);
    QCoreApplication::processEvents();
    // The count keeps the picture's size: a tray scales a wider one down into
    // its square slot, symbol and all. It stands in the lower right corner.
    const QImage counted = view.currentImage();
    EXPECT_EQ(counted.size(), withDot.size());
    EXPECT_NE(counted, withDot);
    // The symbol is drawn as before: away from the corner the pictures agree.
    const QRect awayFromTheCount(0, 0, counted.width() / 3, counted.height() / 4);
    EXPECT_EQ(counted.copy(awayFromTheCount), withDot.copy(awayFromTheCount));
    view.setPendingVersion(std::nullopt);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.accessibilityStatus().startsWith(QString::number(view.mountedCount()) + QStringLiteral(" mounted")));
}

namespace {

QVariantMap settingsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto parsed = PropertyList::parse(file.readAll());
    return parsed ? parsed->toMap() : QVariantMap();
}

} // namespace

// `defaults write … showCountInMenuBar -bool true` while the app runs: the
// icon shows the count and Settings' toggle follows, and the app's next save
// of another setting keeps the key.
TEST(MenuBarIconView, TheCountWrittenFromOutsideShowsAndStays)
{
    SimulatedMacManagers mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(mac.waitForDisks());
    QTemporaryDir home;
    const QString path = home.filePath(QStringLiteral("com.tarnwick.larkspire.plist"));
    UserDefaults defaults(path);
    defaults.setValue(QStringLiteral("showInternalDisks"), false);
    MenuBarIconView view(nullptr, mac.driveManager(), mac.shares(), mac.keepAlive(), defaults);
    DisplaySettingsSection settings(defaults);
    QCoreApplication::processEvents();
    ASSERT_GT(view.mountedCount(), 0);
    const QImage plain = view.currentImage();
    ASSERT_FALSE(settings.toggle(QStringLiteral("showCountInMenuBar"))->isChecked());

    // Written as `defaults` and editors do: a new file renamed over the old one.
    QVariantMap outside = settingsFile(path);
    outside.insert(QStringLiteral("showCountInMenuBar"), true);
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PropertyList::toXml(outside));
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(test::spinUntil([&] { return view.currentImage() != plain; }, 1000));
    EXPECT_TRUE(settings.toggle(QStringLiteral("showCountInMenuBar"))->isChecked());

    // Ticking "Show Internal Disks" saves the settings: the count stays in the file and on the icon.
    settings.toggle(QStringLiteral("showInternalDisks"))->click();
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("showInternalDisks")));
    const QVariantMap saved = settingsFile(path);
    EXPECT_EQ(saved.value(QStringLiteral("showCountInMenuBar")), QVariant(true));
    EXPECT_EQ(saved.value(QStringLiteral("showInternalDisks")), QVariant(true));
    QCoreApplication::processEvents();
    EXPECT_NE(view.currentImage(), plain);
    EXPECT_TRUE(settings.toggle(QStringLiteral("showCountInMenuBar"))->isChecked());
}

namespace {

int luminance(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// The share of the symbol's edge that stands out from the panel: an edge pixel
// counts when a pixel within one of it differs from the panel by a third of the
// scale at least, which is what makes a silhouette readable.
double readableEdge(const QImage &templateImage, const QImage &onPanel, const QColor &panel)
{
    const int panelLuminance = luminance(panel.rgb());
    int edges = 0;
    int readable = 0;
    for (int y = 1; y + 1 < templateImage.height(); ++y) {
        for (int x = 1; x + 1 < templateImage.width(); ++x) {
            if (qAlpha(templateImage.pixel(x, y)) < 128)
                continue;
            const bool edge = qAlpha(templateImage.pixel(x - 1, y)) < 128 || qAlpha(templateImage.pixel(x + 1, y)) < 128
                || qAlpha(templateImage.pixel(x, y - 1)) < 128 || qAlpha(templateImage.pixel(x, y + 1)) < 128;
            if (!edge)
                continue;
            ++edges;
            bool stands = false;
            for (int dy = -1; dy <= 1 && !stands; ++dy)
                for (int dx = -1; dx <= 1 && !stands; ++dx)
                    stands = std::abs(luminance(onPanel.pixel(x + dx, y + dy)) - panelLuminance) >= 85;
            readable += stands ? 1 : 0;
        }
    }
    return edges == 0 ? 0 : double(readable) / edges;
}

} // namespace

// The tray does not say what colour its panel is: the icon (in the desktop's
// text colour, dark here) reads on a light panel and on a dark one. Pictures of
// both, four times enlarged, stay in test-artifacts/tray-icon/.
TEST(MenuBarIconPanels, TheIconReadsOnALightAndADarkPanel)
{
    const QString folder = QStringLiteral(LARKSPIRE_TEST_ARTIFACTS_DIR "/tray-icon/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char *name;
        QColor colour;
    } panels[] = {{"light", QColor(0xf0, 0xf0, 0xf0)}, {"dark", QColor(0x20, 0x20, 0x20)}};
    for (MenuBarIconState state : {MenuBarIconState::normal, MenuBarIconState::error}) {
        for (const bool badged : {false, true}) {
            const QString name = MenuBarIcon::symbolName(state);
            const std::optional<QImage> symbol =
                badged ? BadgedMenuBarIcon::image(name) : BadgedMenuBarIcon::plainImage(name);
            ASSERT_TRUE(symbol);
            const QImage shown = MenuBarIconView::panelImage(*symbol);
            ASSERT_EQ(shown.size(), symbol->size());
            for (const auto &panel : panels) {
                SCOPED_TRACE(QStringLiteral("%1%2 on a %3 panel")
                                 .arg(name, badged ? QStringLiteral(" with the update dot") : QString(),
                                      QLatin1String(panel.name))
                                 .toStdString());
                QImage onPanel(shown.size(), QImage::Format_RGB32);
                onPanel.fill(panel.colour);
                {
                    QPainter painter(&onPanel);
                    QImage device = shown;
                    device.setDevicePixelRatio(1);
                    painter.drawImage(0, 0, device);
                }
                EXPECT_GE(readableEdge(*symbol, onPanel, panel.colour), 0.9);
                if (state == MenuBarIconState::normal && !badged) {
                    EXPECT_TRUE(onPanel.scaled(onPanel.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .save(folder + QStringLiteral("tray-icon-on-%1-panel.png").arg(QLatin1String(panel.name))));
                }
            }
        }
    }
}
