/*
 * Checks how a simulated Mac's folder is prepared at start: seeded when absent or empty, upgraded
 * when it already holds a machine, left alone when it holds other files, and emptied again when
 * seeding fails. Most tests pass a small shell script as the tool and judge the result by the
 * returned outcome, the folder's contents and the number of times the script ran. The upgrade test
 * uses the real simmac instead, and the last two tests cover finding the tool and the default
 * folder.
 */
#include "App/SimulatedMacFolder.h"
#include "Utilities/Log.h"
#include "support/SimulatedMac.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;
using Outcome = SimulatedMacFolder::Outcome;

namespace {

// A stand-in for the simmac tool with the given shell body; it records each run.
QString writeTool(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The run is recorded before the body, so a body that exits early or kills itself still
    // counts.
    file.write("#!/bin/sh\necho \"$@\" >> \"" + dir.filePath(name + ".runs").toUtf8() + "\"\n" + body + "\n");
    // Closing comes before any run because Linux refuses to execute a file that is still open for
    // writing.
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Each run appends one line, so the newlines give the count; a tool that never ran has no record
// file and counts as 0.
int runs(const QTemporaryDir &dir, const QString &name)
{
    QFile file(dir.filePath(name + ".runs"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(file.readAll().count('\n'));
}

// Hidden entries are included so that a leftover dot file also makes a folder count as not empty.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

const QByteArray seeds = R"(
[ "$1" = upgrade ] && [ -f "$2/state.json" ] && exit 0
[ "$1" = init ] && [ "$3" = --machine ] && [ "$4" = demo ] || exit 9
mkdir -p "$2" && echo '{}' > "$2/state.json")";

} // namespace

TEST(SimulatedMacFolder, SeedsAnAbsentFolderWithTheDemoMachine)
{
    QTemporaryDir tmp;
    const QString tool = writeTool(tmp, "simmac", seeds);
    // The parent folders do not exist yet either.
    const QString folder = tmp.filePath("data/larkspire/simulated-mac");

    const auto result = SimulatedMacFolder::prepare(folder, tool, "demo", 10000);
    EXPECT_EQ(result.outcome, Outcome::Seeded);
    EXPECT_TRUE(SimulatedMacFolder::isSeeded(folder));
    // One run means init alone, with no upgrade tried first. The script writes nothing but
    // state.json, so the privacy folder checked next has to come from prepare itself.
    EXPECT_EQ(runs(tmp, "simmac"), 1);
    // The demo Mac has given the application Full Disk Access.
    EXPECT_TRUE(QFileInfo(folder + "/Library/Application Support/com.apple.TCC").isDir());

    // The next start finds the machine and only brings its tools up to date.
    const auto again = SimulatedMacFolder::prepare(folder, tool, "demo", 10000);
    EXPECT_EQ(again.outcome, Outcome::AlreadySeeded);
    EXPECT_EQ(again.reason, QString());
    // One init from the first start plus one upgrade from the second makes 2.
    EXPECT_EQ(runs(tmp, "simmac"), 2);
}

TEST(SimulatedMacFolder, AMachineMadeByAnEarlierBuildGetsThisBuildsToolsAtStart)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    // As an earlier build left it: its file tools linked to this machine's own,
    // no mv and no sync, and a tool link to a simmac that is gone.
    for (const char *tool : {"/bin/cat", "/bin/cp", "/bin/mv", "/bin/sync", "/usr/bin/shasum"})
        ASSERT_TRUE(QFile::remove(mac.path(tool))) << tool;
    // The first argument is the link's target and the second its name. The old entries had to be
    // removed first, since linking fails on a name already taken.
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/cat"), mac.path("/bin/cat")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/bin/cp"), mac.path("/bin/cp")));
    ASSERT_TRUE(QFile::link(mac.root() + "/gone/simmac", mac.path("/usr/bin/shasum")));

    const auto result = SimulatedMacFolder::prepare(mac.root(), SimulatedMac::simmacPath(), "demo", 30000);
    EXPECT_EQ(result.outcome, Outcome::AlreadySeeded);
    EXPECT_EQ(result.reason, QString());
    // Both sides are resolved to their final file, so links in the tool's own path make no
    // difference. A dangling link resolves to an empty path and would fail the comparison.
    const QString simmac = QFileInfo(SimulatedMac::simmacPath()).canonicalFilePath();
    // diskutil was not altered above; it shows that an upgrade keeps intact tools working.
    for (const char *tool : {"/bin/cat", "/bin/cp", "/bin/mv", "/bin/sync", "/usr/bin/shasum", "/usr/sbin/diskutil"}) {
        const QFileInfo link(mac.path(tool));
        EXPECT_TRUE(link.isSymLink()) << tool;
        EXPECT_EQ(link.canonicalFilePath(), simmac) << tool;
    }
    // The upgraded tools work: a fault set for mv now reaches it.
    ASSERT_TRUE(mac.control("fault", {"mv", "--fail", "mv: refused"}).succeeded());
    const auto moved = mac.run("/bin/mv", {mac.path("/etc/fstab"), mac.path("/etc/elsewhere")});
    EXPECT_EQ(moved.exitCode, 1);
    EXPECT_EQ(moved.err(), QStringLiteral("mv: refused\n"));
    // A real mv would have moved the file, so its presence confirms that the fault was obeyed.
    EXPECT_TRUE(QFileInfo::exists(mac.path("/etc/fstab")));
}

TEST(SimulatedMacFolder, AFailedSeedLeavesAnEmptyFolderAndIsTriedAgainNextStart)
{
    QTemporaryDir tmp;
    // Leaves both a nested folder and a file behind before failing with 64, so the cleanup has to
    // remove more than plain files.
    const QString broken = writeTool(tmp, "broken", R"(mkdir -p "$2/usr/sbin"; touch "$2/half-written"
echo "usage: simmac init DIR" >&2; exit 64)");
    const QString folder = tmp.filePath("simulated-mac");
    // Entries from earlier tests are dropped, so a match below can only come from this failed
    // seed.
    Log::clearEntries();

    const auto failed = SimulatedMacFolder::prepare(folder, broken, "demo", 10000);
    EXPECT_EQ(failed.outcome, Outcome::NotSeeded);
    // The reason carries both the exit code and what the tool wrote to standard error.
    EXPECT_TRUE(failed.reason.contains("64"));
    EXPECT_TRUE(failed.reason.contains("usage: simmac init DIR"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(entries(folder).isEmpty());
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged = logged || (entry.level == LogLevel::Error && entry.message.contains("starting on an empty folder"));
    EXPECT_TRUE(logged);

    const QString good = writeTool(tmp, "simmac", seeds);
    // The folder now exists but is empty, which must count as unseeded, not as someone else's
    // folder.
    EXPECT_EQ(SimulatedMacFolder::prepare(folder, good, "demo", 10000).outcome, Outcome::Seeded);
    EXPECT_TRUE(SimulatedMacFolder::isSeeded(folder));
}

TEST(SimulatedMacFolder, FailuresOfTheToolItself)
{
    struct Case {
        const char *name;
        QByteArray body;
        bool present;
        int timeoutMs;
        const char *reason;
    };
    // Each row fails at a different point: no tool to start, exit 0 without state.json, death by
    // signal, and a 30 second sleep against a 300 ms limit. The exec replaces the shell, so the
    // process that is timed out is the sleep itself.
    const Case cases[] = {
        {"tool missing", "", false, 10000, "not found"},
        {"success without a machine", "mkdir -p \"$2\"; exit 0", true, 10000, "no state.json"},
        {"killed by a signal", "kill -9 $$", true, 10000, "crashed"},
        {"hangs", "exec sleep 30", true, 300, "did not finish"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps one failure's leftovers from affecting the next.
        QTemporaryDir tmp;
        // A missing tool is passed as an empty path, the same value the lookup returns when it
        // finds none.
        const QString tool = c.present ? writeTool(tmp, "simmac", c.body) : QString();
        const QString folder = tmp.filePath("mac");
        const auto result = SimulatedMacFolder::prepare(folder, tool, "demo", c.timeoutMs);
        EXPECT_EQ(result.outcome, Outcome::NotSeeded);
        EXPECT_TRUE(result.reason.contains(c.reason)) << result.reason.toStdString();
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(entries(folder).isEmpty());
    }
}

TEST(SimulatedMacFolder, NeverTouchesAFolderHoldingOtherFiles)
{
    QTemporaryDir tmp;
    const QString tool = writeTool(tmp, "simmac", seeds);
    const QString folder = tmp.filePath("mac");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile keep(folder + "/notes.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();

    const auto result = SimulatedMacFolder::prepare(folder, tool, "demo", 10000);
    EXPECT_EQ(result.outcome, Outcome::LeftAsIs);
    // This script would have seeded the folder had it been called, so a count of 0 shows that
    // prepare decided before starting it.
    EXPECT_EQ(runs(tmp, "simmac"), 0);
    EXPECT_EQ(entries(folder), QStringList{"notes.txt"});
}

TEST(SimulatedMacFolder, FindsTheToolBuiltOrBesideTheApplication)
{
    QTemporaryDir tmp;
    // The bodies are empty because only the returned paths are compared.
    const QString built = writeTool(tmp, "simmac", "");
    QDir().mkpath(tmp.filePath("bin"));
    QTemporaryDir appDir;
    const QString beside = writeTool(appDir, "simmac", "");

    // Installed beside the application: that one, though the build's is still there.
    EXPECT_EQ(SimulatedMacFolder::simmacExecutable(built, appDir.path()), beside);
    EXPECT_EQ(SimulatedMacFolder::simmacExecutable(tmp.filePath("gone"), appDir.path()), beside);
    // Run from the build folder, where no simmac lies beside the program.
    EXPECT_EQ(SimulatedMacFolder::simmacExecutable(built, tmp.filePath("bin")), built);
    // With neither candidate present the result is an empty string.
    EXPECT_EQ(SimulatedMacFolder::simmacExecutable(tmp.filePath("gone"), tmp.filePath("bin")), QString());
    // A folder of that name is not a tool.
    EXPECT_EQ(SimulatedMacFolder::simmacExecutable(tmp.filePath("bin"), tmp.filePath("bin")), QString());
}

TEST(SimulatedMacFolder, DefaultLocationFollowsXdgDataHome)
{
    // The variable belongs to the whole process, so its old value is put back for later tests. A
    // null array means it was unset, which differs from set but empty.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/larkspire-data-home");
    // A failed EXPECT lets the test continue, so the restoring code below still runs; an ASSERT
    // here would skip it.
    EXPECT_EQ(SimulatedMacFolder::defaultLocation(), QStringLiteral("/tmp/larkspire-data-home/larkspire/simulated-mac"));
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}
