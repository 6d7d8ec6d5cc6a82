// The app killed at each step of a startup-block install: whatever it wrote,
// it knows again at the next start, so unblocking everything and switching
// Block at Startup off leaves /etc/fstab as the user had it. The app runs in a
// child process (this program again) that kills itself at the chosen step; the
// install it started is not killed with it.
#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "support/ChildProcess.h"
#include "support/StoredVolumeSamples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>

using namespace larkspire;
using test::D1;
using test::U1;
using test::U2;

namespace {

const char *const kKillRootVariable = "LARKSPIRE_KILL_TEST_ROOT";
const char *const kKillStepVariable = "LARKSPIRE_KILL_TEST_STEP";

/// Where the app can be killed during one install.
enum class KillStep { atRead, beforeInstall, afterRename, afterRecord, none };

/// /etc/fstab of the simulated folder, written as the privileged install
/// does (a whole new file renamed over the old one); the app is killed at
/// `step`.
class KillingFstabAccess : public StartupBlockFstabAccess {
public:
    KillingFstabAccess(QString path, KillStep step) : m_path(std::move(path)), m_step(step) {}

    FstabResult<SystemFstabContents> readSystemFstab() override
    {
        killAt(KillStep::atRead);
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return SystemFstabContents{};
        const QByteArray bytes = file.readAll();
        return SystemFstabContents{QString::fromUtf8(bytes), bytes};
    }
    FstabRules::StartupBlockEligibility startupBlockEligibility(const QString &) override
    {
        return FstabRules::StartupBlockEligibility::eligible(QStringLiteral("apfs"));
    }
    std::optional<FstabError> install(const QString &contents, const QByteArray &) override
    {
        killAt(KillStep::beforeInstall);
        QSaveFile file(m_path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents.toUtf8()) < 0 || !file.commit())
            return FstabError{FstabError::systemError, QStringLiteral("not written")};
        // The command has renamed the file; the app dies before it hears so.
        killAt(KillStep::afterRename);
        return std::nullopt;
    }
    std::optional<QVariantMap> diskInfo(const QString &) override { return std::nullopt; }

    void killAt(KillStep step) const
    {
        if (armed && step == m_step)
            ::raise(SIGKILL);
    }

    /// Set once the app has started: the kill is meant for the install that follows.
    std::atomic<bool> armed{false};

private:
    QString m_path;
    KillStep m_step;
};

/// One run of the app over the simulated folder and the settings file.
class KilledApp {
public:
    KilledApp(const QString &root, KillStep step)
        : scope(root + QStringLiteral("/mac"), root + QStringLiteral("/settings.plist")),
          access(std::make_shared<KillingFstabAccess>(scope.paths().fstab(), step)),
          store(std::make_unique<PersistenceManager>(scope.defaults(), access))
    {
        store->reconcileStartupBlockRulesAtLaunch();
        settle();
        access->armed = true;
    }
    ~KilledApp()
    {
        settle();
        store.reset();
    }
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(QTest::qWaitFor([] { return Dispatch::waitForGlobalIdle(0); }, 10000));
            QTest::qWait(0);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !store->isUpdatingStartupRules(); }, 10000));
    }

    PlatformScope scope;
    std::shared_ptr<KillingFstabAccess> access;
    std::unique_ptr<PersistenceManager> store;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Runs only as the child of the test below: blocks a second volume and is
// killed at the step it is told.
TEST(FstabAppKill, DISABLED_BlockASecondVolumeUntilKilled)
{
    const QString root = qEnvironmentVariable(kKillRootVariable);
    ASSERT_FALSE(root.isEmpty());
    const auto step = KillStep(qEnvironmentVariableIntValue(kKillStepVariable));
    KilledApp app(root, step);
    app.store->block(test::volume(U2, D1, QStringLiteral("Second")));
    app.settle();
    app.access->killAt(KillStep::afterRecord);
}

TEST(FstabAppKill, NoPairOfTheAppsIsLeftAfterAKillAtAnyStepOfAnInstall)
{
    const QByteArray user = "# the user's own\nLABEL=x /a hfs rw\r\n\n# Larkspire block: my note\n";
    for (const KillStep step : {KillStep::atRead, KillStep::beforeInstall, KillStep::afterRename, KillStep::afterRecord}) {
        SCOPED_TRACE(int(step));
        QTemporaryDir root;
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("mac/etc")));
        const QString fstab = root.filePath(QStringLiteral("mac/etc/fstab"));
        {
            QFile file(fstab);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(user) == user.size());
        }
        // Blocking one volume: the record exists from here on.
        {
            KilledApp app(root.path(), KillStep::none);
            app.store->setBlockAtStartup(true);
            app.settle();
            app.store->block(test::volume(U1, D1, QStringLiteral("First")));
        }
        ASSERT_NE(fileBytes(fstab), user);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kKillRootVariable), root.path());
        environment.insert(QString::fromLatin1(kKillStepVariable), QString::number(int(step)));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=FstabAppKill.DISABLED_BlockASecondVolumeUntilKilled"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();

        // The next start: everything unblocked, the switch off.
        {
            KilledApp app(root.path(), KillStep::none);
            const QList<ManagedVolumeInfo> blocked = app.store->blockedVolumes();
            EXPECT_EQ(blocked.size(), 2);
            for (const ManagedVolumeInfo &info : blocked)
                app.store->unblock(info);
            app.settle();
            app.store->setBlockAtStartup(false);
            app.settle();
        }
        EXPECT_EQ(fileBytes(fstab), user);
    }
}
