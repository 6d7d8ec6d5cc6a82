// The app killed while its privileged /etc/fstab install runs, the install's
// shell left going on its own (the app's death takes neither the helper nor
// the shell), and the next start begun while the orphaned step still runs:
// the start settles its record of the app's lines only once that install has
// ended, so whatever it lands is on the record, and two more starts (all
// unblocked, then the switch off) give the user's file back byte for byte.
// The app runs in a child process (this program again) that the test kills
// with SIGKILL while a step of the install is slowed on the simulated Mac.
#include "Managers/FstabWriter.h"
#include "Managers/PersistenceManager.h"
#include "Managers/SystemFstabAccess.h"

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "support/SimulatedMac.h"
#include "support/StoredVolumeSamples.h"
#include "support/TestWaiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace larkspire;
using test::D1;

namespace {

const char *const kRootVariable = "LARKSPIRE_ORPHAN_TEST_MAC";
const char *const kStagingVariable = "LARKSPIRE_ORPHAN_TEST_STAGING";
const char *const kSettingsVariable = "LARKSPIRE_ORPHAN_TEST_SETTINGS";

const QString kTransfer = test::U1;
const QString kProjects = test::U2;
// The user's file of the report: CR LF endings, a blank line, no final line ending.
const QByteArray kUserFile = "# user head\r\nLABEL=A /Volumes/A apfs rw\r\n\r\n# tail no newline";
// Long enough for the next start to begin while the step still runs, short
// enough to keep the table quick.
const QString kStepDelayMs = QStringLiteral("1500");

/// The real file and the real privileged install on the simulated Mac; every
/// volume may get a rule (the machine has none of these).
class OrphanTestAccess : public StartupBlockFstabAccess {
public:
    explicit OrphanTestAccess(int installWaitMs = FstabWriter::installWaitLimitMs) : m_system({}, installWaitMs) {}

    FstabResult<SystemFstabContents> readSystemFstab() override { return m_system.readSystemFstab(); }
    FstabRules::StartupBlockEligibility startupBlockEligibility(const QString &) override
    {
        return FstabRules::StartupBlockEligibility::eligible(QStringLiteral("apfs"));
    }
    std::optional<FstabError> install(const QString &contents, const QByteArray &expectedCurrent) override
    {
        return m_system.install(contents, expectedCurrent);
    }
    std::optional<QVariantMap> diskInfo(const QString &) override { return std::nullopt; }

private:
    SystemFstabAccess m_system;
};

/// Where one run of the app keeps its machine, its staged copies and its settings.
struct Places {
    QString mac;
    QString staging;
    QString settings;
};

/// One run of the app: the settings file, the simulated Mac, the store.
class AppRun {
public:
    explicit AppRun(const Places &places, int installWaitMs = FstabWriter::installWaitLimitMs)
        : scope(places.mac, places.settings), access(std::make_shared<OrphanTestAccess>(installWaitMs))
    {
        scope.paths() = SystemPaths(places.mac, {}, places.staging);
        store = std::make_unique<PersistenceManager>(scope.defaults(), access);
        store->reconcileStartupBlockRulesAtLaunch();
    }
    ~AppRun()
    {
        settle();
        store.reset();
    }
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(QTest::qWaitFor([] { return Dispatch::waitForGlobalIdle(0); }, 60000));
            QTest::qWait(0);
        }
    }
    QStringList record() { return scope.defaults().stringListValue(PersistenceManager::writtenFstabPairsKey).value_or(QStringList{QStringLiteral("<none>")}); }

    PlatformScope scope;
    std::shared_ptr<OrphanTestAccess> access;
    std::unique_ptr<PersistenceManager> store;
};

/// Processes whose command line holds `needle` (as /proc shows them).
QList<qint64> orphanProcessesNaming(const QByteArray &needle)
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

QByteArray orphanFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

/// The file and the record agree: every pair in the app's exact form that the
/// file holds is on the record, and the record names nothing the file lacks.
void expectAgreement(const QByteArray &bytes, const QStringList &texts, const std::string &when)
{
    const QString text = QString::fromUtf8(bytes);
    const FstabRules::FstabRecord record{texts};
    EXPECT_EQ(record.prunedTo(text).sortedTexts(), record.sortedTexts()) << when << ": recorded but not in the file";
    const QList<FstabRules::ManagedPair> pairs = FstabRules::managedPairs(text);
    const QList<FstabRules::PairClaim> claims = record.claims(pairs);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (FstabRules::isAppForm(pairs.at(i))) {
            EXPECT_TRUE(claims.at(i).owned) << when << ": in the file, off the record: "
                                            << pairs.at(i).markerLine.toStdString();
        }
    }
}

/// A step of the install where the app is killed: the tool, how many calls of
/// it pass first, and whether the orphaned install still lands its file.
struct Step {
    const char *tool;
    int earlier;
    bool lands;
};

std::string nameOf(const Step &step)
{
    return std::string(step.tool) + " #" + std::to_string(step.earlier + 1);
}

/// The scene of the report at one step: the app blocks two volumes, is killed
/// while the step is slowed, the next start (all unblocked) begins while the
/// step still runs, then a start with the switch off.
void killDuringStep(const Step &step)
{
    SCOPED_TRACE(nameOf(step));
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    QTemporaryDir staging;
    QTemporaryDir settingsFolder;
    const Places places{mac.root(), staging.path(), settingsFolder.filePath(QStringLiteral("settings.plist"))};
    const QString fstab = mac.path(QStringLiteral("/etc/fstab"));
    {
        QFile file(fstab);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(kUserFile), kUserFile.size());
    }
    {
        UserDefaults defaults(places.settings);
        defaults.setValue(PersistenceManager::writtenFstabPairsKey, QStringList{});
        defaults.setValue(PersistenceManager::blockAtStartupKey, true);
        CodableDefaultsStore::save(QList<ManagedVolumeInfo>{{kTransfer, D1, QStringLiteral("Transfer")},
                                                            {kProjects, D1, QStringLiteral("Projects")}},
                                   PersistenceManager::blockedVolumesKey, defaults);
    }

    for (int i = 0; i < step.earlier; ++i)
        ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QString::fromLatin1(step.tool)}).succeeded());
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QString::fromLatin1(step.tool), QStringLiteral("--delay"),
                                                      kStepDelayMs})
                    .succeeded());

    // The app starts, reconciles, and is killed once the step has begun.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRootVariable), places.mac);
    environment.insert(QString::fromLatin1(kStagingVariable), places.staging);
    environment.insert(QString::fromLatin1(kSettingsVariable), places.settings);
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=FstabOrphanedInstallApp.DISABLED_ReconcileUntilKilled"),
               QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(app.waitForStarted(30000));
    const bool reached =
        test::spinUntil([&] { return mac.state().value(QLatin1String("faults")).toArray().isEmpty(); }, 60000);
    app.kill(); // SIGKILL: the app alone, not the install it started
    ASSERT_TRUE(app.waitForFinished(30000));
    ASSERT_TRUE(reached) << app.readAllStandardError().toStdString();

    // The next start, all unblocked, begins while the orphaned step still runs.
    const QByteArray onTheMac = QFile::encodeName(places.mac);
    {
        UserDefaults defaults(places.settings);
        CodableDefaultsStore::save(QList<ManagedVolumeInfo>{}, PersistenceManager::blockedVolumesKey, defaults);
    }
    Log::clearEntries();
    {
        ASSERT_FALSE(orphanProcessesNaming(onTheMac).isEmpty()) << "the install ended before the next start";
        AppRun next(places);
        // Checked once the orphan has ended and the start's jobs are done.
        EXPECT_TRUE(test::spinUntil([&] { return orphanProcessesNaming(onTheMac).isEmpty(); }, 60000));
        next.settle();
        expectAgreement(orphanFileBytes(fstab), next.record(), "after the next start");
        EXPECT_EQ(orphanFileBytes(fstab), kUserFile);
    }
    bool removedTwo = false;
    for (const LogEntry &entry : Log::entries())
        removedTwo = removedTwo || entry.message == QLatin1String("Startup block rules updated (0 added, 2 removed).");
    // Where the orphan landed its file, the start knew its pairs and took them away.
    EXPECT_EQ(removedTwo, step.lands);

    // The start after it, with the switch off.
    {
        UserDefaults defaults(places.settings);
        defaults.setValue(PersistenceManager::blockAtStartupKey, false);
    }
    {
        AppRun last(places);
        last.settle();
        expectAgreement(orphanFileBytes(fstab), last.record(), "after the start with the switch off");
        EXPECT_EQ(last.record(), QStringList{});
    }
    EXPECT_EQ(orphanFileBytes(fstab), kUserFile);
    EXPECT_TRUE(QDir(places.staging).entryList({QStringLiteral("larkspire-fstab-*")}, QDir::Files).isEmpty());
}

} // namespace

// Runs only as the child of the tests below: the app reconciles at start and
// keeps running until it is killed.
TEST(FstabOrphanedInstallApp, DISABLED_ReconcileUntilKilled)
{
    const Places places{qEnvironmentVariable(kRootVariable), qEnvironmentVariable(kStagingVariable),
                        qEnvironmentVariable(kSettingsVariable)};
    ASSERT_FALSE(places.mac.isEmpty());
    AppRun app(places);
    QTest::qWait(120000);
    ADD_FAILURE() << "not killed";
}

// Killed before the install's shell holds its lock: the staged copy of the
// ended run is gone before the next start reads, so the orphan cannot land.
TEST(FstabOrphanedInstallBeforeTheLock, TheOrphanCanNoLongerLand)
{
    for (const Step &step : {Step{"osascript", 0, false}, Step{"flock", 0, false}, Step{"cat", 0, false}})
        killDuringStep(step);
}

// Killed once the shell holds its lock: the next start waits for it.
TEST(FstabOrphanedInstallUnderTheLock, ChecksOfTheStagedCopyAndTheFile)
{
    for (const Step &step : {Step{"shasum", 0, true}, Step{"awk", 0, true}, Step{"shasum", 1, true},
                             Step{"awk", 1, true}, Step{"cp", 0, true}})
        killDuringStep(step);
}

TEST(FstabOrphanedInstallWhileWriting, WritingSyncingAndRenaming)
{
    for (const Step &step : {Step{"rm", 0, true}, Step{"chmod", 0, true}, Step{"chown", 0, true},
                             Step{"sync", 0, true}, Step{"shasum", 2, true}, Step{"mv", 0, true}})
        killDuringStep(step);
}

// An orphan that does not end: the start waits its bound, then leaves the
// record whole (the pairs recorded ahead may land yet) and changes nothing;
// once the orphan lands, the file and the record agree, and the user's next
// change takes the pairs away again.
TEST(FstabOrphanedInstallHung, TheRecordStaysWholeUntilTheOrphanEnds)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    QTemporaryDir staging;
    QTemporaryDir settingsFolder;
    const Places places{mac.root(), staging.path(), settingsFolder.filePath(QStringLiteral("settings.plist"))};
    const QString fstab = mac.path(QStringLiteral("/etc/fstab"));
    {
        QFile file(fstab);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(kUserFile), kUserFile.size());
    }
    {
        UserDefaults defaults(places.settings);
        defaults.setValue(PersistenceManager::writtenFstabPairsKey, QStringList{});
        defaults.setValue(PersistenceManager::blockAtStartupKey, true);
        CodableDefaultsStore::save(QList<ManagedVolumeInfo>{{kTransfer, D1, QStringLiteral("Transfer")},
                                                            {kProjects, D1, QStringLiteral("Projects")}},
                                   PersistenceManager::blockedVolumesKey, defaults);
    }
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("cp"), QStringLiteral("--hang")}).succeeded());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kRootVariable), places.mac);
    environment.insert(QString::fromLatin1(kStagingVariable), places.staging);
    environment.insert(QString::fromLatin1(kSettingsVariable), places.settings);
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=FstabOrphanedInstallApp.DISABLED_ReconcileUntilKilled"),
               QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(app.waitForStarted(30000));
    const bool reached =
        test::spinUntil([&] { return mac.state().value(QLatin1String("faults")).toArray().isEmpty(); }, 60000);
    app.kill();
    ASSERT_TRUE(app.waitForFinished(30000));
    ASSERT_TRUE(reached) << app.readAllStandardError().toStdString();
    QStringList recordedAhead;
    {
        UserDefaults defaults(places.settings);
        recordedAhead = defaults.stringListValue(PersistenceManager::writtenFstabPairsKey).value_or(QStringList());
        CodableDefaultsStore::save(QList<ManagedVolumeInfo>{}, PersistenceManager::blockedVolumesKey, defaults);
    }
    ASSERT_GE(recordedAhead.size(), 2);

    const QByteArray onTheMac = QFile::encodeName(places.mac);
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    Dispatch::setGlobalLimitForTests(4);
    struct Restore {
        ~Restore()
        {
            Dispatch::waitForGlobalIdle();
            Dispatch::setGlobalLimitForTests(0);
        }
    } restore;
    {
        // The next start waits its bound for the orphan, then gives up on reading.
        Log::clearEntries();
        AppRun next(places, 3000);
        const auto waiting = [] {
            for (const LogEntry &entry : Log::entries()) {
                if (entry.message == QLatin1String("An earlier update of /etc/fstab still runs; waiting for it to end"))
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(test::spinUntil(waiting, 10000));
        // Meanwhile the wait holds no slot: with the three others taken, other work still runs.
        test::Gate gate;
        for (int i = 0; i < 3; ++i)
            Dispatch::global([&gate] { gate.wait(); });
        auto ran = std::make_shared<std::atomic<bool>>(false);
        Dispatch::global([ran] { *ran = true; });
        EXPECT_TRUE(test::spinUntil([&] { return ran->load(); }, 2000));
        gate.open();
        next.settle();
        EXPECT_EQ(orphanFileBytes(fstab), kUserFile);
        EXPECT_EQ(next.record(), recordedAhead);
        EXPECT_TRUE(next.scope.defaults().boolValue(QStringLiteral("startupBlockBackgroundDeclined")));

        ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
        EXPECT_TRUE(test::spinUntil([&] { return orphanProcessesNaming(onTheMac).isEmpty(); }, 60000));
        EXPECT_NE(orphanFileBytes(fstab), kUserFile); // landed
        expectAgreement(orphanFileBytes(fstab), next.record(), "once the orphan landed");

        // The user's next change sees the pairs as the app's.
        next.store->setBlockAtStartup(false);
        next.settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !next.store->isUpdatingStartupRules(); }, 60000));
        next.settle();
        EXPECT_EQ(orphanFileBytes(fstab), kUserFile);
        EXPECT_EQ(next.record(), QStringList{});
    }
}
