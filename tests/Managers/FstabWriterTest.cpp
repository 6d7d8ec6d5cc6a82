/*
 * Drives the installation of /etc/fstab on a simulated Mac: the new contents are staged in a
 * temporary folder, then a privileged shell command compares hashes, keeps a backup and swaps the
 * file in. The fixture maps the system paths and the staging folder to temporary places, and its
 * install helper runs the call on a worker thread while the main event loop turns. Most tests
 * judge the returned error together with the bytes left in the table, the backup and the staging
 * folder. Others pin the exact command text and the clearing of copies that earlier runs left
 * behind.
 */
#include "Managers/FstabWriter.h"

#include "Platform/Platform.h"
#include "Platform/ProcessIdentity.h"
#include "Platform/SystemInfo.h"
#include "Utilities/PrivilegedShell.h"
#include "support/SimulatedMac.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// The sudo test's dialog returns this, so it has to be the password the simulated Mac accepts.
const QString adminPassword = QStringLiteral("larkspire-admin");

// Gives a marker instead of empty bytes when the file cannot be opened, so that a missing file and
// an empty one compare as different.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

/// A fresh simulated Mac with its own temporary folder for the staged copies.
class FstabWriterTest : public ::testing::Test {
protected:
    FstabWriterTest() : scope(mac.root())
    {
        staging = tmp.filePath(QStringLiteral("staging"));
        QDir().mkpath(staging);
        // Replaces the paths made from mac.root() with ones that also name the staging folder,
        // which is created first because installs write into it.
        scope.paths() = SystemPaths(mac.root(), {}, staging);
    }

    QString fstabPath() const { return mac.path(QStringLiteral("/etc/fstab")); }
    QString backupPath() const { return mac.path(QStringLiteral("/etc/fstab.larkspire.bak")); }
    // Changes the table directly, past the installer. A failed ASSERT in here ends this helper but
    // not the test that called it.
    void setFstab(const QByteArray &bytes)
    {
        QFile file(fstabPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Backs the checks that an install leaves no staged copy behind. Folders of a matching name
    // are not counted.
    QStringList stagedFiles() const
    {
        return QDir(staging).entryList({QStringLiteral("larkspire-fstab-*")}, QDir::Files | QDir::Hidden);
    }

    /// Installs off the main thread, as the fstab jobs do, keeping the main loop going.
    std::optional<FstabError> install(const QString &contents, const QByteArray &expected)
    {
        // The lambda captures the arguments by reference, which holds because this function cannot
        // return before future.get() has seen the install end.
        auto future = std::async(std::launch::async, [&] { return FstabWriter::install(contents, expected); });
        // A wait of zero seconds polls without blocking, and qWaitFor handles events between
        // polls. After 60 seconds the test is marked as failed, but get() still waits for the
        // install.
        EXPECT_TRUE(QTest::qWaitFor([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                    60000));
        return future.get();
    }

    // Order matters here: scope comes last, so it is built from a finished mac and is destroyed
    // before the folders it points to are removed.
    SimulatedMac mac;
    QTemporaryDir tmp;
    QString staging;
    PlatformScope scope;
};

} // namespace

namespace {
/// Owner, group and other permission bits.
QFileDevice::Permissions modeOf(const QString &path)
{
    // Qt also reports separate flags for the current user. Masking them off leaves the nine bits
    // of a plain Unix mode, which can be compared whoever runs the test.
    const QFileDevice::Permissions all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return QFileInfo(path).permissions() & all;
}
} // namespace

TEST_F(FstabWriterTest, TheBytesReachTheFileExactlyAndTheOldOneIsKept)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    const QByteArray old = readFile(fstabPath());
    // Shell command substitution strips trailing newlines, so a text that ends in blank lines
    // shows whether the contents survive the trip through the shell.
    const QString text = QStringLiteral("# Larkspire block: NONE-A\nUUID=A none apfs rw,noauto\n\n \n");
    EXPECT_EQ(install(text, old), std::nullopt);
    EXPECT_EQ(readFile(fstabPath()), text.toUtf8()); // trailing blank lines too
    EXPECT_EQ(readFile(backupPath()), old);
    // This is mode 644: the owner may write, the group and others may read.
    EXPECT_EQ(modeOf(fstabPath()),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_TRUE(stagedFiles().isEmpty());

    // A BOM, mixed endings and blank lines arrive as they are.
    const QByteArray written = readFile(fstabPath());
    const QString mixed = QStringLiteral("\uFEFF# head\r\nUUID=A none apfs rw,noauto\n\r\n \n");
    EXPECT_EQ(install(mixed, written), std::nullopt);
    EXPECT_EQ(readFile(fstabPath()), QByteArray("\xEF\xBB\xBF# head\r\nUUID=A none apfs rw,noauto\n\r\n \n"));
    // The reader has to keep the BOM and the line endings as well, or a text that is read, edited
    // and installed again would lose them.
    EXPECT_EQ(FstabWriter::readSystemFstabContents(), mixed);
}

TEST_F(FstabWriterTest, EmptyContentsRemoveTheFile)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    setFstab("UUID=A none apfs rw,noauto\n");
    // An empty text deletes the table instead of leaving an empty file, and the old bytes still go
    // to the backup first.
    EXPECT_EQ(install(QString(), "UUID=A none apfs rw,noauto\n"), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(fstabPath()));
    EXPECT_EQ(readFile(backupPath()), QByteArray("UUID=A none apfs rw,noauto\n"));
    EXPECT_TRUE(stagedFiles().isEmpty());

    // Missing and expected missing: the check passes and the file is made.
    EXPECT_EQ(install(QStringLiteral("x\n"), {}), std::nullopt);
    EXPECT_EQ(readFile(fstabPath()), QByteArray("x\n"));
}

TEST_F(FstabWriterTest, AFileThatChangedAfterTheReadIsLeftAlone)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    struct Case {
        const char *name;
        std::optional<QByteArray> onDisk;
        QByteArray expected;
    };
    // Each case pairs the bytes on disk with the bytes the caller believes it read. The first has
    // two newlines against one, which a comparison that drops trailing newlines would take for
    // equal.
    const Case cases[] = {
        {"one byte more", QByteArray("a\n\n"), "a\n"},
        {"one byte less", QByteArray("a"), "a\n"},
        {"appeared", QByteArray("a\n"), {}},
        {"vanished", std::nullopt, "a\n"},
    };
    for (const Case &c : cases) {
        QFile::remove(fstabPath());
        // With the old backup gone, its absence after the install proves that the refusal came
        // before the copy step.
        QFile::remove(backupPath());
        if (c.onDisk)
            setFstab(*c.onDisk);
        const std::optional<FstabError> error = install(QStringLiteral("new\n"), c.expected);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code, FstabError::fileChanged) << c.name;
        EXPECT_EQ(error->domain, QStringLiteral("Larkspire")) << c.name;
        // For the vanished case the fallback equals the marker from readFile, so this also checks
        // that no file was created.
        EXPECT_EQ(readFile(fstabPath()), c.onDisk.value_or("<missing>")) << c.name;
        EXPECT_FALSE(QFileInfo::exists(backupPath())) << c.name;
        EXPECT_TRUE(stagedFiles().isEmpty()) << c.name;
    }
    // An empty file read as empty passes the check.
    setFstab({});
    EXPECT_EQ(install(QStringLiteral("new\n"), {}), std::nullopt);
}

TEST_F(FstabWriterTest, AStagedCopyThatChangedBeforeUseIsRefused)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    const QByteArray old = readFile(fstabPath());
    // The hang holds up the privileged step after staging, which leaves time to alter the copy
    // before the command reads it.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("osascript"), QStringLiteral("--hang")}).succeeded());
    // Calls install directly because the fixture's helper would wait for the end, and the copy has
    // to be altered while the install is under way.
    auto future = std::async(std::launch::async, [&] { return FstabWriter::install(QStringLiteral("mine\n"), old); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stagedFiles().isEmpty(); }, 30000));
    const QString staged = QDir(staging).filePath(stagedFiles().first());
    // This is mode 600, so other ordinary users can neither read nor write the copy while it
    // waits.
    EXPECT_EQ(modeOf(staged), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        // The inner block closes the file, and so flushes it, before the fault is released.
        // Otherwise the command could read a half-written copy.
        QFile file(staged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("theirs\n");
    }
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                                60000));
    const std::optional<FstabError> error = future.get();
    ASSERT_TRUE(error);
    // The command carries the hash of the intended bytes, so the altered copy does not match and
    // the table is left as it was.
    EXPECT_EQ(error->code, FstabError::stagedFileChanged);
    EXPECT_EQ(readFile(fstabPath()), old);
    EXPECT_TRUE(stagedFiles().isEmpty());
}

TEST_F(FstabWriterTest, FailuresOfThePrivilegedCommand)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    struct Case {
        const char *name;
        QStringList fault;
        int code;
        QString description;
    };
    // A cancelled prompt has its own code. The other two share one and differ in the description:
    // a text with "Operation not permitted" becomes a sentence for the user, while the disk full
    // text is passed on unchanged.
    const Case cases[] = {
        {"cancelled prompt", {"osascript", "--cancel"}, FstabError::adminPromptCancelled,
         "The administrator password prompt was cancelled."},
        {"refused by the system",
         {"osascript", "--fail", "0:9: execution error: cp: /etc/fstab.larkspire.bak: Operation not permitted (1)"},
         FstabError::privilegedCommandFailed, "macOS did not allow Larkspire to change /etc/fstab."},
        {"anything else", {"osascript", "--fail", "0:9: execution error: disk full (28)"},
         FstabError::privilegedCommandFailed, "0:9: execution error: disk full (28)"},
    };
    // Read once before the loop, since no case may change the table: a later case would also
    // notice damage done by an earlier one.
    const QByteArray old = readFile(fstabPath());
    for (const Case &c : cases) {
        ASSERT_TRUE(mac.control(QStringLiteral("fault"), c.fault).succeeded()) << c.name;
        const std::optional<FstabError> error = install(QStringLiteral("mine\n"), old);
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code, c.code) << c.name;
        EXPECT_EQ(error->localizedDescription, c.description) << c.name;
        EXPECT_EQ(readFile(fstabPath()), old) << c.name;
        EXPECT_TRUE(stagedFiles().isEmpty()) << c.name;
    }
}

TEST_F(FstabWriterTest, AFileHoldingANulByteIsRefusedBeforeStaging)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    // The length is given because the NUL would otherwise end the array early. The first line has
    // 18 bytes; the hash sign, the NUL, the word tail and a newline bring it to 25.
    const QByteArray withNul("LABEL=x /a hfs rw\n#\0tail\n", 25);
    setFstab(withNul);
    const QString text = QString::fromUtf8(withNul) + "# Larkspire block: NONE-A\nUUID=A none apfs rw,noauto\n";
    // With nowhere to stage, a refusal that came only after staging would be a file error.
    scope.paths() = SystemPaths(mac.root(), {}, tmp.filePath(QStringLiteral("no-such-folder")));
    const std::optional<FstabError> error = install(text, withNul);
    ASSERT_TRUE(error);
    // The write command carries the contents in a shell variable, which cannot hold a NUL, so such
    // a text could not arrive byte for byte.
    EXPECT_EQ(error->code, FstabError::systemError);
    EXPECT_EQ(error->localizedDescription, QStringLiteral("/etc/fstab holds a NUL byte, which Larkspire will not "
                                                          "rewrite. Remove it from the file, then try again."));
    EXPECT_EQ(readFile(fstabPath()), withNul);
    EXPECT_FALSE(QFileInfo::exists(backupPath())); // the privileged command never ran
}

TEST_F(FstabWriterTest, LeftoverStagedCopiesAreRemovedAtStart)
{
    const QString uuid = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
    // Both spellings of the UUID count as a staged copy's name, upper case and lower case.
    const QStringList leftovers{"larkspire-fstab-" + uuid, "larkspire-fstab-" + uuid.toLower()};
    // Each near miss breaks one part of the pattern: no UUID after the prefix, a suffix after the
    // UUID, or another prefix.
    const QStringList others{"larkspire-fstab-notes", "larkspire-fstab-" + uuid + ".txt", "other-" + uuid};
    const QDateTime start = QDateTime::currentDateTime();
    // Dates the files one minute beyond the age limit, so they lie 60 seconds before the cutoff
    // passed to the clean-up below.
    const QDateTime old = start.addSecs(-FstabWriter::leftoverStagedCopyAgeSeconds - 60);
    for (const QString &name : leftovers + others) {
        QFile file(QDir(staging).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(name);
        // QFile can set a file time only while the file is open, so this comes before the file
        // goes out of scope.
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // A copy written moments ago may be another run's install waiting for its password.
    const QString young = "larkspire-fstab-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QFile file(QDir(staging).filePath(young));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder or a link of that name is no staged copy.
    ASSERT_TRUE(QDir(staging).mkdir("larkspire-fstab-" + QUuid::createUuid().toString(QUuid::WithoutBraces)));
    const QString linked = "larkspire-fstab-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A symbolic link may be made before its target exists. The target is created next, and its
    // survival is checked after the clean-up.
    ASSERT_TRUE(QFile::link(tmp.filePath(QStringLiteral("kept")), QDir(staging).filePath(linked)));
    {
        QFile kept(tmp.filePath(QStringLiteral("kept")));
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    }

    EXPECT_EQ(FstabWriter::removeLeftoverStagedCopies(
                  staging, start.addSecs(-FstabWriter::leftoverStagedCopyAgeSeconds)),
              2);
    // QDir::System makes the listing include links whose target is gone, so a broken link would
    // not pass for a removed one.
    QStringList remaining = QDir(staging).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : leftovers)
        EXPECT_FALSE(remaining.contains(name)) << qPrintable(name);
    for (const QString &name : others)
        EXPECT_TRUE(remaining.contains(name)) << qPrintable(name);
    EXPECT_TRUE(remaining.contains(linked));
    EXPECT_TRUE(remaining.contains(young));
    EXPECT_TRUE(QFileInfo::exists(tmp.filePath(QStringLiteral("kept"))));
    // The three besides the near misses are the young copy, the folder and the link, which makes
    // six entries in total.
    EXPECT_EQ(remaining.size(), others.size() + 3);
}

TEST_F(FstabWriterTest, OutsideTextNeverReachesTheShell)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    // Staged in a folder whose name holds a quote and a blank.
    staging = tmp.filePath(QStringLiteral("it's here"));
    QDir().mkpath(staging);
    // The paths set in the constructor still name the first staging folder, so they have to be
    // replaced after staging changes.
    scope.paths() = SystemPaths(mac.root(), {}, staging);

    const QString canary = tmp.filePath(QStringLiteral("canary"));
    // Tries three ways out of quoting: a single quote that ends a quoted string, backticks, and a
    // substitution within double quotes. If a shell evaluated one of them, the canary file would
    // appear.
    const QString hostile = "a'$(touch " + canary + ")'b `touch " + canary + "` \"$(touch " + canary + ")\"";
    const QString text = "# Larkspire block: " + hostile + "-X\nUUID=X none apfs rw,noauto\n";
    EXPECT_EQ(install(text, readFile(fstabPath())), std::nullopt);
    EXPECT_EQ(readFile(fstabPath()), text.toUtf8());
    EXPECT_FALSE(QFileInfo::exists(canary));
    EXPECT_TRUE(stagedFiles().isEmpty());

    const QString command = FstabWriter::systemFstabWriteCommand(QStringLiteral("/tmp/larkspire-fstab-1"), text.toUtf8(),
                                                                 {}, QStringLiteral("/etc/fstab"));
    // The command holds the staged file's path and the hashes but not the contents, so text from
    // the table has no way into it.
    EXPECT_FALSE(command.contains(QStringLiteral("touch")));
    // A quote inside the path closes the quoted string, is added with a backslash, and opens a new
    // string. The shell joins the three pieces into one word.
    EXPECT_EQ(FstabWriter::shellQuoted(QStringLiteral("/tmp/it's")), QStringLiteral("'/tmp/it'\\''s'"));
}

TEST_F(FstabWriterTest, FromVersion27TheCommandRunsThroughSudo)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    // Has to be set before the install, since the version decides the route. On this one the
    // password comes from the dialog set below.
    scope.info().osMajorVersion = 27;
    int asked = 0;
    PrivilegedShell::setPasswordDialog([&](const QString &, bool) -> std::optional<QString> {
        ++asked;
        return adminPassword;
    });
    const QByteArray old = readFile(fstabPath());
    EXPECT_EQ(install(QStringLiteral("via sudo\n"), old), std::nullopt);
    // The dialog is set on the class and refers to the local counter, so it is cleared before the
    // test ends. A later call would otherwise write to a variable that is gone.
    PrivilegedShell::setPasswordDialog({});
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readFile(fstabPath()), QByteArray("via sudo\n"));
}

TEST(FstabWriter, ThisMachinesOwnMountTableIsNeverTouched)
{
    PlatformScope scope; // no simulated folder
    // On a computer without this file both reads give the missing marker, so the comparison at the
    // end holds there too.
    const QByteArray before = readFile(QStringLiteral("/etc/fstab"));
    auto future = std::async(std::launch::async, [] { return FstabWriter::install(QStringLiteral("x\n"), {}); });
    const std::optional<FstabError> error = future.get();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, FstabError::privilegedCommandFailed);
    EXPECT_EQ(error->localizedDescription, QStringLiteral("Larkspire does not change this computer's own /etc/fstab."));
    EXPECT_EQ(readFile(QStringLiteral("/etc/fstab")), before);
}

TEST(FstabWriter, CommandsWithoutASimulatedFolderAreTheSystemsText)
{
    const QByteArray staged = "UUID=A none apfs rw,noauto\n";
    const QByteArray current = "old\n";
    const QString stagedHash = FstabWriter::sha256Hex(staged);
    const QString currentHash = FstabWriter::sha256Hex(current);
    // This is the SHA-256 of zero bytes. The commands below use it when the table was read as
    // empty or missing.
    EXPECT_EQ(FstabWriter::sha256Hex({}), QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));

    // The expected bytes are not empty here, so in the command's check a missing table takes the
    // false branch and counts as changed.
    const QString write = FstabWriter::systemFstabWriteCommand(QStringLiteral("/var/folders/T/larkspire-fstab-1"), staged,
                                                               current, QStringLiteral("/etc/fstab"));
    // Opening for append creates the lock file without cutting it. The shell holds the lock
    // through descriptor 9 until it exits, so checks, backup and rename of two installs cannot
    // mix.
    const QString lock = QStringLiteral("exec 9>>'/etc/fstab.larkspire.lock' && /usr/bin/flock -x 9 || exit 1; ");
    // The steps in order: load the staged copy and check its hash, check the table, copy the
    // backup, write a new file beside the table, check the table again, rename. The rename stays
    // within one folder, so a reader finds either the old table or the new one. The dot printed
    // after the contents and then cut off saves trailing newlines from command substitution. The
    // new file is written from the checked variable, so a later change to the staged copy has no
    // effect.
    EXPECT_EQ(write,
              lock + "larkspire_staged=\"$(/bin/cat '/var/folders/T/larkspire-fstab-1' && printf .)\" || { echo "
              "LARKSPIRE_STAGED_FSTAB_CHANGED >&2; exit 1; }; larkspire_staged=\"${larkspire_staged%.}\"; [ \"$(printf "
              "'%s' \"$larkspire_staged\" | /usr/bin/shasum -a 256 | /usr/bin/awk '{print $1}')\" = \"" +
                  stagedHash +
                  "\" ] || { echo LARKSPIRE_STAGED_FSTAB_CHANGED >&2; exit 1; }; if [ -e '/etc/fstab' ]; then [ \"$(/usr/bin/shasum "
                  "-a 256 < '/etc/fstab' | /usr/bin/awk '{print $1}')\" = \"" +
                  currentHash +
                  "\" ]; else false; fi || { echo LARKSPIRE_FSTAB_CHANGED >&2; exit 1; }; if [ -e '/etc/fstab' ]; then "
                  "/bin/cp -p '/etc/fstab' '/etc/fstab.larkspire.bak' || exit 1; fi; /bin/rm -f '/etc/fstab.larkspire.new' && "
                  "printf '%s' \"$larkspire_staged\" > '/etc/fstab.larkspire.new' && /bin/chmod 644 "
                  "'/etc/fstab.larkspire.new' && /usr/sbin/chown root:wheel '/etc/fstab.larkspire.new' && /bin/sync || "
                  "{ larkspire_status=$?; /bin/rm -f '/etc/fstab.larkspire.new'; exit $larkspire_status; }; "
                  "if [ -e '/etc/fstab' ]; then [ \"$(/usr/bin/shasum -a 256 < '/etc/fstab' | /usr/bin/awk '{print $1}')\" = \"" +
                  currentHash +
                  "\" ]; else false; fi || { /bin/rm -f '/etc/fstab.larkspire.new'; echo LARKSPIRE_FSTAB_CHANGED >&2; exit 1; }; "
                  "/bin/mv -f '/etc/fstab.larkspire.new' '/etc/fstab' || { larkspire_status=$?; /bin/rm -f "
                  "'/etc/fstab.larkspire.new'; exit $larkspire_status; }");
    // Pins the order: the staged copy is loaded after the lock is held and before the table is
    // looked at.
    EXPECT_TRUE(write.startsWith(lock + FstabWriter::stagedContentsLoadCommand(
                                            QStringLiteral("/var/folders/T/larkspire-fstab-1"), staged) +
                                 "; "));

    // No staged path means removal, so the load step is missing. With empty expected bytes the
    // branch for a missing table is true, and the check passes when there is nothing to remove.
    const QString remove =
        FstabWriter::systemFstabWriteCommand(std::nullopt, {}, {}, QStringLiteral("/etc/fstab"));
    EXPECT_EQ(remove, lock + "if [ -e '/etc/fstab' ]; then [ \"$(/usr/bin/shasum -a 256 < '/etc/fstab' | /usr/bin/awk '{print "
                      "$1}')\" = \"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\" ]; else true; fi || "
                      "{ echo LARKSPIRE_FSTAB_CHANGED >&2; exit 1; }; if [ -e '/etc/fstab' ]; then /bin/cp -p "
                      "'/etc/fstab' '/etc/fstab.larkspire.bak' || exit 1; fi; if [ -e '/etc/fstab' ]; then [ \"$(/usr/bin/shasum "
                      "-a 256 < '/etc/fstab' | /usr/bin/awk '{print $1}')\" = "
                      "\"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\" ]; else true; fi || "
                      "{ echo LARKSPIRE_FSTAB_CHANGED >&2; exit 1; }; /bin/rm -f '/etc/fstab'");

    // Inside a simulated folder whose path needs quoting, the tools are quoted too.
    const SystemPaths odd(QStringLiteral("/tmp/a b"));
    // The root holds a blank, so an unquoted tool path would fall apart into two words in the
    // shell.
    const QString mapped = FstabWriter::systemFstabWriteCommand(std::nullopt, {}, {}, odd.fstab(), odd);
    EXPECT_TRUE(mapped.contains(QStringLiteral("'/tmp/a b/usr/bin/shasum' -a 256 < '/tmp/a b/etc/fstab'")));
    EXPECT_TRUE(mapped.contains(QStringLiteral("'/tmp/a b/bin/rm' -f '/tmp/a b/etc/fstab'")));
    EXPECT_TRUE(mapped.startsWith(QStringLiteral("exec 9>>'/tmp/a b/etc/fstab.larkspire.lock' && '/tmp/a b/usr/bin/flock' -x 9")));
}

// A staged copy's name says whose and what it is: this user's copies of runs
// that ended go at the next start and after each install; another user's, a
// run's that still runs and anything else of a like name stay.
TEST_F(FstabWriterTest, LeftoverCopiesOfEndedRunsGoAtStartAndAfterEachInstall)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    const QString uid = QString::number(ProcessIdentity::currentUserID());
    // The name carries the user and the process, which lets a later clean-up tell whose copy it is
    // and whether that run has ended.
    const QString own = FstabWriter::stagedFileName();
    EXPECT_TRUE(own.startsWith("larkspire-fstab-staged-u" + uid + "-p"
                               + QString::number(ProcessIdentity::currentProcessID()) + "-"))
        << qPrintable(own);

    // A run that has ended, and one that still runs.
    QProcess ended;
    ended.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(ended.waitForStarted());
    // Has to be read before waitForFinished, because QProcess reports 0 once the process has
    // ended.
    const qint64 endedPid = ended.processId();
    // Waiting also reaps the child. Until then its ID would still exist in the process table and
    // could pass for a running one.
    ASSERT_TRUE(ended.waitForFinished());
    QProcess running;
    running.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    const auto named = [&](const QString &user, qint64 pid) {
        return "larkspire-fstab-staged-u" + user + "-p" + QString::number(pid) + "-"
               + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    };
    // A copy with this process's own ID has to go as well, although the process is still running.
    const QStringList gone{named(uid, endedPid), named(uid, ProcessIdentity::currentProcessID())};
    // In order: a live process, another user, an ending that is no UUID, and the name form without
    // user and process, which goes by age and is fresh here.
    const QStringList kept{named(uid, running.processId()), named(QString::number(ProcessIdentity::currentUserID() + 1), endedPid),
                           "larkspire-fstab-staged-u" + uid + "-p" + QString::number(endedPid) + "-notes",
                           "larkspire-fstab-" + QUuid::createUuid().toString(QUuid::WithoutBraces)};
    const auto writeAll = [&] {
        for (const QString &name : gone + kept) {
            QFile file(QDir(staging).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(name);
        }
    };
    writeAll();
    // As a start calls it: no age is asked of the named copies.
    EXPECT_EQ(FstabWriter::removeLeftoverStagedCopies(
                  staging, QDateTime::currentDateTime().addSecs(-FstabWriter::leftoverStagedCopyAgeSeconds)),
              gone.size());
    QStringList remaining = stagedFiles();
    // The names hold random UUIDs and the two lists are built in different orders, so both are
    // sorted before they are compared.
    remaining.sort();
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(remaining, expected);

    // After an install, too.
    for (const QString &name : kept)
        QFile::remove(QDir(staging).filePath(name));
    writeAll();
    setFstab("# a\n");
    EXPECT_EQ(install(QStringLiteral("# a\n# b\n"), "# a\n"), std::nullopt);
    remaining = stagedFiles();
    remaining.sort();
    // The same four names must remain, which shows that the install removed its own staged copy
    // along with the two leftovers.
    EXPECT_EQ(remaining, expected);
    // The process has to live until this last check, since its running ID is what protects its
    // copy.
    running.kill();
    running.waitForFinished();
}
