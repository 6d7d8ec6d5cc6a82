// Started with --show-popover (as the demo and the restart after a language
// change start it), the popover opens under the docked tray icon, not at the
// top centre of the screen.

#include "App/CompositionRoot.h"

#include "App/LarkspireApp.h"
#include "App/PopoverWindow.h"
#include "App/PopupPlacement.h"
#include "App/TrayIconPaintWait.h"
#include "Managers/DriveManager.h"
#include "Utilities/Dispatch.h"
#include "support/ChildProcess.h"
#include "support/ConfigHome.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QWidget>
#include <gtest/gtest.h>

using namespace larkspire;
using test::ChildProcess;
using test::ConfigHome;
using test::spinUntil;

namespace {

// Bounds for a loaded machine; they only end a run that went wrong.
constexpr int popoverStartBoundMs = 60000;

} // namespace

TEST(PopoverUnderTheIcon, ShownAtStartThePopoverOpensUnderTheDockedIcon)
{
    // This comes first because the variable carries the reason the display is missing, which says
    // more than the platform check below. FAIL also returns from the test, so nothing after it
    // runs without a display.
    if (qEnvironmentVariableIsSet("LARKSPIRE_NO_X_REASON"))
        FAIL() << "no virtual display: " << qPrintable(qEnvironmentVariable("LARKSPIRE_NO_X_REASON"));
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        FAIL() << "no X display (run through scripts/with-xvfb)";
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        FAIL() << "trayer is not installed (scripts/install-deps installs it)";

    // The tray scripts/run gives the demo: at the top right of the screen.
    ChildProcess trayer(QStringLiteral("trayer"));
    ASSERT_TRUE(trayer.start(QStringLiteral("trayer"),
                             {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                              QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                              QStringLiteral("--height"), QStringLiteral("28"), QStringLiteral("--SetDockType"),
                              QStringLiteral("true"), QStringLiteral("--transparent"), QStringLiteral("false")},
                             QProcessEnvironment::systemEnvironment()))
        << qPrintable(trayer.errors());
    // A started process is not yet a tray. The application starts only once the tray is announced,
    // so that its icon has somewhere to dock.
    ASSERT_TRUE(spinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, popoverStartBoundMs))
        << qPrintable(trayer.errors());

    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    // The folder has to exist before the start, so that no launch alert about Full Disk Access
    // waits in front of the popover.
    ASSERT_TRUE(QDir().mkpath(mac.path("/Library/Application Support/com.apple.TCC")));
    ConfigHome config;
    LaunchOptions options;
    options.simulatedRoot = mac.root();
    // Nothing below asks for the popover; this option alone must bring it up.
    options.showPopover = true;
    CompositionRoot root(options, SimulatedMac::simmacPath());
    // Set before the start, because the opening under test belongs to the start itself.
    root.setTrayPaintBoundMs(popoverStartBoundMs);
    QString error;
    ASSERT_TRUE(root.start(&error)) << qPrintable(error);
    ASSERT_TRUE(spinUntil([&root] { return root.isBuilt(); }, popoverStartBoundMs));
    QWidget *popover = root.app()->popover();
    ASSERT_TRUE(spinUntil([popover] { return popover->isVisible(); }, popoverStartBoundMs));

    // Null means that no docked icon was found, and then there is no position to compare with.
    const QWidget *icon = TrayIconPaintWait::trayWindow();
    ASSERT_NE(icon, nullptr) << "the icon did not go into the tray";
    // Mapped to screen coordinates, so that it can be compared with the popover's frame.
    const QRect iconFrame(icon->mapToGlobal(QPoint(0, 0)), icon->size());
    const QRect frame = popover->frameGeometry();
    // QRect::bottom() is the last row inside the rectangle: an icon 28 pixels high at y 0 has
    // bottom 27, so the popover may start at 27 at the earliest and at 29 plus the gap at the
    // latest.
    EXPECT_GE(frame.top(), iconFrame.bottom()) << "under the icon";
    EXPECT_LE(frame.top(), iconFrame.bottom() + PopupPlacement::gap + 2) << "right under the icon";
    // The icon's centre need only lie within the popover's width, not at its middle, so a popover
    // shifted sideways to fit the screen edge still passes.
    EXPECT_TRUE(frame.left() <= iconFrame.center().x() && iconFrame.center().x() <= frame.right())
        << "popover from x " << frame.left() << " to " << frame.right() << ", icon at x " << iconFrame.center().x();

    // The first disk load and the background work end before the locals go. They are destroyed in
    // reverse order: the application first, then its settings and machine, and the tray last.
    ASSERT_TRUE(spinUntil([] { return DriveManager::shared().physicalDisks().has_value(); }, popoverStartBoundMs));
    Dispatch::waitForGlobalIdle();
}
