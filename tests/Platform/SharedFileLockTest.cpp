// The shared lock a reading of /etc/fstab takes against the exclusive lock an
// install's shell holds: busy while any process that inherited the shell's
// hold still runs, even once the shell itself was killed.
#include "Platform/SharedFileLock.h"

#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <unistd.h>

using namespace larkspire;

namespace {

using Outcome = SharedFileLock::Outcome;

/// A shell that takes the lock as the install's command does, then runs
/// `rest`; in a process group of its own.
void startLocking(QProcess &shell, const QString &lock, const QString &rest)
{
    shell.setChildProcessModifier([] { ::setpgid(0, 0); });
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec 9>>'%1' && flock -x 9 || exit 1; %2").arg(lock, rest)});
}

Outcome tryOnce(const QString &path)
{
    SharedFileLock lock;
    return lock.tryTake(path);
}

} // namespace

TEST(SharedFileLock, NoFileFreeBusyAndFailed)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("fstab.larkspire.lock"));
    EXPECT_EQ(tryOnce(lock), Outcome::noFile);
    EXPECT_FALSE(QFile::exists(lock)); // never created by a reader

    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SharedFileLock first;
    EXPECT_EQ(first.tryTake(lock), Outcome::taken);
    EXPECT_TRUE(first.isHeld());
    // Readers share it.
    EXPECT_EQ(tryOnce(lock), Outcome::taken);
    first.release();
    EXPECT_FALSE(first.isHeld());

    // A path through a file cannot be opened: failed, with the reason.
    SharedFileLock odd;
    EXPECT_EQ(odd.tryTake(lock + QStringLiteral("/x")), Outcome::failed);
    EXPECT_EQ(odd.error(), ENOTDIR);
    EXPECT_FALSE(odd.isHeld());
}

TEST(SharedFileLock, HeldUntilTheLastStepOfAKilledShellEnds)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("fstab.larkspire.lock"));
    const QString go = dir.filePath(QStringLiteral("go"));
    const QString started = dir.filePath(QStringLiteral("started"));
    // The shell's step waits for a file; the shell is killed meanwhile.
    QProcess shell;
    startLocking(shell, lock,
                 QStringLiteral("sh -c ': > \"%1\"; while [ ! -e \"%2\" ]; do sleep 0.02; done'; echo after")
                     .arg(started, go));
    ASSERT_TRUE(shell.waitForStarted(10000));
    ASSERT_TRUE(test::spinUntil([&] { return QFile::exists(started); }, 10000));
    EXPECT_EQ(tryOnce(lock), Outcome::busy);
    ::kill(pid_t(shell.processId()), SIGKILL); // the shell alone, not its step
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(tryOnce(lock), Outcome::busy); // its step still holds it

    QFile signal(go);
    ASSERT_TRUE(signal.open(QIODevice::WriteOnly));
    signal.close();
    EXPECT_TRUE(test::spinUntil([&] { return tryOnce(lock) == Outcome::taken; }, 10000));
}

TEST(SharedFileLock, AnExclusiveTakerWaitsForTheReader)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("fstab.larkspire.lock"));
    QFile file(lock);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    auto reader = std::make_unique<SharedFileLock>();
    ASSERT_EQ(reader->tryTake(lock), Outcome::taken);
    const QString marker = dir.filePath(QStringLiteral("locked"));
    QProcess shell;
    startLocking(shell, lock, QStringLiteral(": > '%1'").arg(marker));
    ASSERT_TRUE(shell.waitForStarted(10000));
    EXPECT_FALSE(shell.waitForFinished(300)); // waits while the reader holds it
    EXPECT_FALSE(QFile::exists(marker));
    reader.reset();
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(shell.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(marker));
}
