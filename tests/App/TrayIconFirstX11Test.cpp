// At start the tray icon's pixels come before the rest of the application is
// built: a user sees the icon at once, not once the popover exists.

#include "App/CompositionRoot.h"

#include "App/LarkspireApp.h"
#include "App/TrayIconPaintWait.h"
#include "Managers/DriveManager.h"
#include "Utilities/Dispatch.h"
#include "support/ChildProcess.h"
#include "support/ConfigHome.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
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
constexpr int firstPaintBoundMs = 60000;

/// Notes, at the first paint of the application's tray window, whether the
/// rest of the application had been built by then.
class FirstTrayPaint : public QObject {
public:
    explicit FirstTrayPaint(const CompositionRoot &root) : m_root(root) { qApp->installEventFilter(this); }
    ~FirstTrayPaint() override { qApp->removeEventFilter(this); }
    std::optional<bool> builtAtFirstPaint;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !builtAtFirstPaint && watched == TrayIconPaintWait::trayWindow())
            builtAtFirstPaint = m_root.isBuilt();
        return false;
    }

private:
    const CompositionRoot &m_root;
};

TEST(TrayIconFirst, TheIconIsPaintedBeforeTheRestIsBuilt)
{
    if (qEnvironmentVariableIsSet("LARKSPIRE_NO_X_REASON"))
        FAIL() << "no virtual display: " << qPrintable(qEnvironmentVariable("LARKSPIRE_NO_X_REASON"));
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        FAIL() << "no X display (run through scripts/with-xvfb)";
    if (QStandardPaths::findExecutable(QStringLiteral("trayer")).isEmpty())
        FAIL() << "trayer is not installed (scripts/install-deps installs it)";

    ChildProcess trayer(QStringLiteral("trayer"));
    ASSERT_TRUE(trayer.start(QStringLiteral("trayer"),
                             {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--SetDockType"),
                              QStringLiteral("true"), QStringLiteral("--transparent"), QStringLiteral("false")},
                             QProcessEnvironment::systemEnvironment()))
        << qPrintable(trayer.errors());
    ASSERT_TRUE(spinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, firstPaintBoundMs))
        << qPrintable(trayer.errors());

    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(QDir().mkpath(mac.path("/Library/Application Support/com.apple.TCC")));
    ConfigHome config;
    LaunchOptions options;
    options.simulatedRoot = mac.root();
    CompositionRoot root(options, SimulatedMac::simmacPath());
    // However slowly the loaded display docks the icon.
    root.setTrayPaintBoundMs(firstPaintBoundMs);
    FirstTrayPaint paint(root);
    QString error;
    ASSERT_TRUE(root.start(&error)) << qPrintable(error);
    ASSERT_NE(TrayIconPaintWait::trayWindow(), nullptr) << "the icon did not go into the tray";

    ASSERT_TRUE(spinUntil([&paint] { return paint.builtAtFirstPaint.has_value(); }, firstPaintBoundMs));
    EXPECT_FALSE(*paint.builtAtFirstPaint);
    ASSERT_TRUE(spinUntil([&root] { return root.isBuilt(); }, firstPaintBoundMs));
    ASSERT_TRUE(spinUntil([] { return DriveManager::shared().physicalDisks().has_value(); }, firstPaintBoundMs));
    Dispatch::waitForGlobalIdle();
}

} // namespace
