#include "App/BadgedMenuBarIcon.h"
#include "App/MenuBarIconView.h"
#include "Managers/DriveManager.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppAlert.h"
#include "support/SimulatedMacManagers.h"

#include <QCoreApplication>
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
