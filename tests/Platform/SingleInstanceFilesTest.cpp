// The lock file and the socket of the one-instance lock: there while an
// instance runs, gone once it has let go, and a start that waited while the
// holder quit ends up holding the lock on the file at the path.

#include "Platform/Linux/SingleInstance.h"
#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace larkspire;

namespace {

class InstanceFolder {
public:
    InstanceFolder()
    {
        m_valid = m_home.isValid() && QDir(m_home.path()).mkpath(QStringLiteral("run"))
            && QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    bool isValid() const { return m_valid; }
    QString runtime() const { return QDir(m_home.path()).filePath(QStringLiteral("run")); }
    QString lock() const { return QDir(runtime()).filePath(SingleInstance::lockFileName); }
    QString socket() const { return QDir(runtime()).filePath(SingleInstance::socketName); }
    /// No bus: the lock file alone keeps to one instance.
    QDBusConnection noBus() const
    {
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=") + m_home.filePath(QStringLiteral("no-bus")),
                                             QStringLiteral("no-bus"));
    }
    /// Whether another open file description holds the lock on the file now at the path.
    bool lockHeldByOthers() const
    {
        const int descriptor = ::open(QFile::encodeName(lock()).constData(), O_RDWR | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
        ::close(descriptor);
        return held;
    }

private:
    QTemporaryDir m_home;
    bool m_valid = false;
};

/// The descriptors of this process open on `path`, other than `except`.
int openElsewhere(const QString &path, int except)
{
    int count = 0;
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files | QDir::Dirs)) {
        if (fd.toInt() == except)
            continue;
        const QString linked = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd);
        count += !target.isEmpty() && linked == target;
    }
    return count;
}

} // namespace

TEST(SingleInstanceFiles, TheLockAndTheSocketGoWhenTheInstanceLetsGo)
{
    InstanceFolder folder;
    ASSERT_TRUE(folder.isValid());
    {
        SingleInstance first(folder.noBus(), folder.runtime());
        ASSERT_EQ(first.claim(SingleInstance::Request::popover).kind, SingleInstance::Claim::Kind::first);
        EXPECT_TRUE(QFileInfo::exists(folder.lock()));
        ASSERT_TRUE(test::spinUntil([&] { return QFileInfo::exists(folder.socket()); }, 10000));
        EXPECT_TRUE(folder.lockHeldByOthers());
        first.release();
        EXPECT_FALSE(QFileInfo::exists(folder.lock()));
        EXPECT_FALSE(QFileInfo::exists(folder.socket()));
        // Twice, as at quit and then in the destructor: nothing more happens.
        first.release();
    }
    // A lock file left by an instance that was killed (no holder): the next start takes it.
    {
        QFile stale(folder.lock());
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("12345\n");
    }
    SingleInstance next(folder.noBus(), folder.runtime());
    ASSERT_EQ(next.claim(SingleInstance::Request::popover).kind, SingleInstance::Claim::Kind::first);
    EXPECT_TRUE(folder.lockHeldByOthers());
    next.release();
    EXPECT_FALSE(QFileInfo::exists(folder.lock()));
}

// The holder quits (removes its lock file, then lets the lock go) after a
// later start opened that file and while it waits: the later start must hold
// the lock on the file at the path, or a third start would make a file of its
// own, take its lock and run beside it.
TEST(SingleInstanceFiles, AStartWaitingWhileTheHolderQuitsHoldsTheLockAtThePath)
{
    InstanceFolder folder;
    ASSERT_TRUE(folder.isValid());
    // The holder, quitting: its socket already gone, the lock still held.
    const int holder = ::open(QFile::encodeName(folder.lock()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    std::atomic<bool> quit{false};
    std::thread quitting([&] {
        // Once the later start has the file open: removed, then let go, as a quitting holder does.
        for (int i = 0; i < 1000 && openElsewhere(folder.lock(), holder) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::unlink(QFile::encodeName(folder.lock()).constData());
        ::close(holder);
        quit = true;
    });
    SingleInstance later(folder.noBus(), folder.runtime());
    const SingleInstance::Claim claim = later.claim(SingleInstance::Request::popover);
    quitting.join();
    ASSERT_TRUE(quit);
    EXPECT_EQ(claim.kind, SingleInstance::Claim::Kind::first) << qPrintable(claim.message);
    EXPECT_TRUE(QFileInfo::exists(folder.lock())) << "the lock is held on a file no later start sees";
    EXPECT_TRUE(folder.lockHeldByOthers());
    later.release();
    EXPECT_FALSE(QFileInfo::exists(folder.lock()));
}
