// The privileged helper killed (not the app) while its shell runs the install:
// the shell it started goes with it before the app hears of the failure, so
// nothing writes /etc/fstab after the app answered, and whatever the file then
// holds of the app's, its record knows at the next start.
#include "Managers/FstabWriter.h"
#include "Managers/PersistenceManager.h"
#include "Managers/SystemFstabAccess.h"

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Dispatch.h"
#include "support/SimulatedMac.h"
#include "support/StoredVolumeSamples.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace larkspire;
using test::D1;
using test::U1;

namespace {

/// The real file and the real privileged install; every volume may get a rule.
class HelperKillAccess : public StartupBlockFstabAccess {
public:
    FstabResult<SystemFstabContents> readSystemFstab() override { return m_system.readSystemFstab(); }
    FstabRules::StartupBlockEligibility startupBlockEligibility(const QString &) override
    {
        return FstabRules::StartupBlockEligibility::eligible(QStringLiteral("apfs"));
    }
    std::optional<FstabError> install(const QString &contents, const QByteArray &expectedCurrent) override
    {
        return FstabWriter::install(contents, expectedCurrent);
    }
    std::optional<QVariantMap> diskInfo(const QString &) override { return std::nullopt; }

private:
    SystemFstabAccess m_system;
};

/// Processes whose command line holds `needle` (this user's, as /proc shows them).
QList<qint64> processesNaming(const QByteArray &needle)
{
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            found.append(pid);
    }
    return found;
}

void settleJobs(PersistenceManager &store)
{
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(QTest::qWaitFor([] { return Dispatch::waitForGlobalIdle(0); }, 60000));
        QTest::qWait(0);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.isUpdatingStartupRules(); }, 5000));
}

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(FstabHelperKill, AKilledHelperLeavesNoPairTheRecordDoesNotKnow)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    QTemporaryDir staging;
    PlatformScope scope(mac.root());
    scope.paths() = SystemPaths(mac.root(), {}, staging.path());
    const QString fstab = mac.path(QStringLiteral("/etc/fstab"));
    const QString head = QStringLiteral("# head\nLABEL=x /a hfs rw\n");
    {
        QFile file(fstab);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(head.toUtf8());
    }
    scope.defaults().setValue(PersistenceManager::writtenFstabPairsKey, QStringList{});
    scope.defaults().setValue(PersistenceManager::blockAtStartupKey, true);
    CodableDefaultsStore::save(QList<ManagedVolumeInfo>{{U1, D1, QStringLiteral("Projects")}},
                               PersistenceManager::blockedVolumesKey, scope.defaults());

    // The install's shell stops in its first checksum.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("shasum"), QStringLiteral("--hang")}).succeeded());
    const auto access = std::make_shared<HelperKillAccess>();
    auto store = std::make_unique<PersistenceManager>(scope.defaults(), access);
    store->reconcileStartupBlockRulesAtLaunch();
    ASSERT_TRUE(test::spinUntil([&] { return mac.state().value(QLatin1String("faults")).toArray().isEmpty(); }, 60000));

    // The helper alone is killed; the app gives up on it.
    const QByteArray helper = QFile::encodeName(mac.path(QStringLiteral("/usr/bin/osascript")));
    const QList<qint64> helpers = processesNaming(helper);
    ASSERT_EQ(helpers.size(), 1);
    ASSERT_EQ(::kill(pid_t(helpers.first()), SIGKILL), 0);
    settleJobs(*store);
    EXPECT_TRUE(scope.defaults().boolValue(QStringLiteral("startupBlockBackgroundDeclined")));
    // What was recorded ahead stays on the record until a reading shows it absent.
    const QString written = FstabRules::pairRecordText("# Larkspire block: " + D1 + "-" + U1,
                                                       "UUID=" + U1 + " none apfs rw,noauto");
    EXPECT_EQ(scope.defaults().stringListValue(PersistenceManager::writtenFstabPairsKey), QStringList{written});
    // Nothing of the install's shell is left to finish the write: neither the
    // shell (its command names the staged copy) nor the tool it waits in.
    const QByteArray shell = QFile::encodeName(staging.path());
    const QByteArray tools = QFile::encodeName(mac.root());
    EXPECT_TRUE(processesNaming(shell).isEmpty());
    EXPECT_TRUE(test::spinUntil([&] { return processesNaming(tools).isEmpty(); }, 10000));

    // A start reads the file as it is now: the pair recorded ahead is not there.
    store.reset();
    store = std::make_unique<PersistenceManager>(scope.defaults(), access);
    EXPECT_EQ(scope.defaults().stringListValue(PersistenceManager::writtenFstabPairsKey), QStringList{});
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    EXPECT_TRUE(test::spinUntil([&] { return processesNaming(shell).isEmpty(); }, 30000));
    store.reset();

    // The next start: every pair in the app's form in the file is on its record.
    store = std::make_unique<PersistenceManager>(scope.defaults(), access);
    const QString after = fileText(fstab);
    const QList<FstabRules::ManagedPair> pairs = FstabRules::managedPairs(after);
    const QList<FstabRules::PairClaim> claims = store->fstabRecord().claims(pairs);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (FstabRules::isAppForm(pairs.at(i))) {
            EXPECT_TRUE(claims.at(i).owned) << pairs.at(i).markerLine.toStdString();
        }
    }
    EXPECT_EQ(after, head);
    // The staged copy went with the failed install.
    EXPECT_TRUE(QDir(staging.path()).entryList({QStringLiteral("larkspire-fstab-*")}, QDir::Files).isEmpty());
}
