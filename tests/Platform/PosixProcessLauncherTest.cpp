/*
 * Launches real programs and checks what the launcher promises about their output files, input,
 * exit status and process groups. A test first creates output files, then passes them to launch
 * with the program, its arguments and flags for an input pipe and, in the last test, a group of
 * its own. The returned handle is used to feed or close the input and to wait for the exit; status
 * and output are read only after that wait. Everything is written to temporary directories.
 */
#include "Platform/Linux/PosixProcessLauncher.h"
#include "Platform/ProcessHandle.h"
#include "Platform/ProcessOutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <vector>

using namespace larkspire;

namespace {

// The marker keeps a file that can't be opened distinct from an empty one, so a comparison with
// expected content fails visibly.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(PosixProcessLauncher, OutputFileIsNewAndPrivate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PosixProcessLauncher launcher;
    const QString path = dir.filePath(QStringLiteral("out"));

    QString error;
    auto file = launcher.createOutputFile(path, &error);
    ASSERT_TRUE(file) << error.toStdString();
    // This is mode 0600. Qt reports the owner's bits a second time as the current user's, because
    // the test owns the file, so both sets are expected.
    EXPECT_EQ(QFileInfo(path).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(QFileInfo(path).size(), 0);

    // A second creation of the same name is refused, and the first is untouched.
    EXPECT_FALSE(launcher.createOutputFile(path, &error));
    // The text for EEXIST: the name being taken is the reason for the refusal, not some other
    // failure.
    EXPECT_EQ(error, QStringLiteral("File exists"));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(PosixProcessLauncher, OutputFileNeverFollowsAPlantedLink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("victim"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // Never created. Opening a link to a missing target with plain O_CREAT would create that
    // target, so this case catches a creation that follows links even where nothing exists to be
    // overwritten.
    const QString dangling = dir.filePath(QStringLiteral("dangling-target"));
    PosixProcessLauncher launcher;
    for (const QString &linkTarget : {target, dangling}) {
        // Named after its target, so the two links don't collide in the same directory.
        const QString link = dir.filePath(QStringLiteral("link-to-") + QFileInfo(linkTarget).fileName());
        ASSERT_TRUE(QFile::link(linkTarget, link));
        QString error;
        EXPECT_FALSE(launcher.createOutputFile(link, &error)) << link.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(contentOf(target), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(dangling));
}

TEST(PosixProcessLauncher, InputWithoutAPipeAndRepeatedClosesAreHarmless)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PosixProcessLauncher launcher;
    auto out = launcher.createOutputFile(dir.filePath(QStringLiteral("o")), nullptr);
    auto err = launcher.createOutputFile(dir.filePath(QStringLiteral("e")), nullptr);
    ASSERT_TRUE(out && err);

    QString error;
    // The shell writes one line to each stream, which shows below that the two files aren't mixed
    // up. The final false asks for no input pipe.
    auto process = launcher.launch({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo hi; echo oops >&2")},
                                    out.get(), err.get(), false},
                                   &error);
    ASSERT_TRUE(process) << error.toStdString();
    // Without a pipe a write has to report failure, while closing, even twice, has no effect.
    EXPECT_FALSE(process->writeInput(QByteArray("x"), &error));
    process->closeInput();
    process->closeInput();
    ASSERT_TRUE(process->waitForExit(10));
    EXPECT_EQ(process->terminationStatus(), 0);
    EXPECT_FALSE(process->isRunning());
    // Signals after the end are not sent to a pid that may have been reused.
    process->terminate();
    process->kill();
    EXPECT_EQ(out->readAll(), QByteArray("hi\n"));
    EXPECT_EQ(err->readAll(), QByteArray("oops\n"));
    out->close();
    // The file had content a moment ago; after close, readAll gives nothing instead of failing.
    EXPECT_EQ(out->readAll(), QByteArray());
}

TEST(PosixProcessLauncher, ClosingInputBeforeTheWriterStartsMeansNothingIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PosixProcessLauncher launcher;
    auto out = launcher.createOutputFile(dir.filePath(QStringLiteral("o")), nullptr);
    auto err = launcher.createOutputFile(dir.filePath(QStringLiteral("e")), nullptr);
    ASSERT_TRUE(out && err);
    QString error;
    // cat copies its input until end of file. Closing the pipe unused therefore ends it with
    // status 0, and the empty output proves that the late write never reached it.
    auto process = launcher.launch({QStringLiteral("/bin/cat"), {}, out.get(), err.get(), true}, &error);
    ASSERT_TRUE(process) << error.toStdString();
    process->closeInput();
    EXPECT_FALSE(process->writeInput(QByteArray("late"), &error));
    ASSERT_TRUE(process->waitForExit(10));
    EXPECT_EQ(process->terminationStatus(), 0);
    EXPECT_EQ(out->readAll(), QByteArray());
}

} // namespace

namespace {

// Linux lists each thread of the process as a directory here, the main thread included.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

} // namespace

TEST(PosixProcessLauncher, ManyChildrenShareOneExitWatcherAndEachGetsItsOwnStatus)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PosixProcessLauncher launcher;
    std::vector<std::unique_ptr<ProcessOutputFile>> files;
    std::vector<std::shared_ptr<ProcessHandle>> children;
    // Warm up: the shared watcher starts with the first child.
    {
        auto out = launcher.createOutputFile(dir.filePath(QStringLiteral("warm")), nullptr);
        auto process = launcher.launch({QStringLiteral("/bin/true"), {}, out.get(), out.get(), false}, nullptr);
        ASSERT_TRUE(process && process->waitForExit(30));
    }
    // Taken after the warm-up, so a watcher thread that stays alive is already part of the
    // baseline.
    const int before = threadCount();
    constexpr int count = 48;
    // The exit codes run from 0 to 6, so child 10 must report 3. Neighbouring children differ,
    // which exposes a status handed to the wrong handle.
    for (int i = 0; i < count; ++i) {
        files.push_back(launcher.createOutputFile(dir.filePath(QStringLiteral("o%1").arg(i)), nullptr));
        QString error;
        // Each child waits on its own input, so all of them are alive together.
        auto process = launcher.launch({QStringLiteral("/bin/sh"),
                                        {QStringLiteral("-c"), QStringLiteral("read line; exit %1").arg(i % 7)},
                                        files.back().get(), files.back().get(), true},
                                       &error);
        ASSERT_TRUE(process) << error.toStdString();
        children.push_back(process);
    }
    // A thread per child would add 48; the bound of 2 leaves only a little room for unrelated
    // threads.
    EXPECT_LE(threadCount() - before, 2);
    // End of input makes the shell's `read` return, and the shell goes on to its exit command.
    for (auto &child : children)
        child->closeInput();
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(children[size_t(i)]->waitForExit(60)) << i;
        EXPECT_EQ(children[size_t(i)]->terminationStatus(), i % 7);
    }
}

namespace {

/// Whether the process still runs: present and not a zombie.
bool launcherChildRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // No stat file means the process is gone altogether.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The state letter stands two places after the parenthesis that closes the program name. In
    // "123 (sleep) S 1" that is position 10, and the letter is at 12. The last parenthesis is
    // searched for because the name may contain some itself.
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() && text.at(close + 2) != 'Z' && text.at(close + 2) != 'X';
}

} // namespace

// A program that leads its own group: when it is killed from outside, what it
// started goes with it before its end is reported; without its own group, a
// child it started outlives it (the control).
TEST(PosixProcessLauncher, AGroupLeadersChildrenEndWithIt)
{
    for (const bool ownGroup : {true, false}) {
        PosixProcessLauncher launcher;
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("child"));
        auto out = launcher.createOutputFile(dir.filePath(QStringLiteral("o")), nullptr);
        auto err = launcher.createOutputFile(dir.filePath(QStringLiteral("e")), nullptr);
        QString error;
        // The shell puts a sleep in the background, writes its pid to the file and waits, so both
        // are alive when the shell is killed.
        auto process = launcher.launch({QStringLiteral("/bin/sh"),
                                        {QStringLiteral("-c"), QStringLiteral("sleep 60 & echo $! > '%1'; wait").arg(pidFile)},
                                        out.get(), err.get(), false, ownGroup},
                                       &error);
        ASSERT_TRUE(process) << error.toStdString();
        qint64 child = 0;
        // The file may be missing or still empty at first. Both leave child at 0, so polling goes
        // on, for about five seconds at most.
        for (int i = 0; i < 500 && child == 0; ++i) {
            QFile file(pidFile);
            if (file.open(QIODevice::ReadOnly))
                child = file.readAll().trimmed().toLongLong();
            if (child == 0)
                QThread::msleep(10);
        }
        // Also guards the kill at the end: pid 0 would address the test's own process group.
        ASSERT_GT(child, 0);
        // Sent straight to the shell's pid, not through the handle or to the group, so the
        // launcher learns of the death only from the exit itself.
        ASSERT_EQ(::kill(pid_t(process->processIdentifier()), SIGKILL), 0);
        ASSERT_TRUE(process->waitForExit(10));
        if (ownGroup) {
            // Killed before the end was reported; gone once its new parent reaps it.
            for (int i = 0; i < 500 && launcherChildRuns(child); ++i)
                QThread::msleep(10);
            EXPECT_FALSE(launcherChildRuns(child));
        } else {
            // The sleep would outlast the test by up to a minute, so it is killed once its
            // survival has been checked.
            EXPECT_TRUE(launcherChildRuns(child));
            ::kill(pid_t(child), SIGKILL);
        }
    }
}
