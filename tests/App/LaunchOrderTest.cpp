// The start in the order the user sees it: the icon and a turning event loop
// first, the rest built after, without the main thread waiting for the tools.

#include "App/CompositionRoot.h"

#include "App/LarkspireApp.h"
#include "Managers/DriveManager.h"
#include "Utilities/Dispatch.h"
#include "support/ConfigHome.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace larkspire;
using test::ConfigHome;
using test::spinUntil;

namespace {

// A simmac whose tools upgrade hangs until the test lets it go (or 20 s pass).
QString writeHangingSimmac(const QTemporaryDir &dir, const QString &release)
{
    const QString path = dir.filePath(QStringLiteral("simmac"));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write(QStringLiteral("#!/bin/sh\n"
                                "for i in $(seq 400); do [ -e '%1' ] && exit 0; sleep 0.05; done\n"
                                "exit 1\n")
                     .arg(release)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(LaunchOrder, TheToolsUpgradeRunsWhileTheEventLoopTurnsAndTheRestWaitsForIt)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(QDir().mkpath(mac.path("/Library/Application Support/com.apple.TCC")));
    ConfigHome config;
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const QString release = tools.filePath(QStringLiteral("release"));
    const QString simmac = writeHangingSimmac(tools, release);
    ASSERT_FALSE(simmac.isEmpty());

    LaunchOptions options;
    options.simulatedRoot = mac.root();
    CompositionRoot root(options, simmac);
    QElapsedTimer clock;
    clock.start();
    QString error;
    ASSERT_TRUE(root.start(&error)) << qPrintable(error);
    // Generous: the upgrade hangs for up to 20 s.
    EXPECT_LT(clock.elapsed(), 2000) << "the start waited for the tools upgrade";

    bool turned = false;
    QTimer::singleShot(0, [&turned] { turned = true; });
    ASSERT_TRUE(spinUntil([&turned] { return turned; }));
    // Nothing runs the simulated Mac's tools before they are up to date.
    spinUntil([] { return false; }, 300);
    EXPECT_FALSE(root.isBuilt());
    EXPECT_EQ(root.app(), nullptr);

    QFile(release).open(QIODevice::WriteOnly);
    ASSERT_TRUE(spinUntil([&root] { return root.isBuilt(); }, 30000));
    EXPECT_NE(root.app(), nullptr);
    ASSERT_TRUE(spinUntil([] { return DriveManager::shared().physicalDisks().has_value(); }, 30000));
    Dispatch::waitForGlobalIdle();
}

TEST(LaunchOrder, AStartThatEndsBeforeTheRestIsBuiltEndsItsToolsRun)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ConfigHome config;
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const QString simmac = writeHangingSimmac(tools, tools.filePath(QStringLiteral("release")));
    ASSERT_FALSE(simmac.isEmpty());

    LaunchOptions options;
    options.simulatedRoot = mac.root();
    QElapsedTimer clock;
    clock.start();
    {
        CompositionRoot root(options, simmac);
        QString error;
        ASSERT_TRUE(root.start(&error)) << qPrintable(error);
        spinUntil([] { return false; }, 100);
        EXPECT_FALSE(root.isBuilt());
    }
    EXPECT_LT(clock.elapsed(), 5000) << "quitting waited for the hanging tools run";
}

} // namespace
