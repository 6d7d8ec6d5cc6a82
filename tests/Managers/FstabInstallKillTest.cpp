// The privileged /etc/fstab command killed at each of its steps on the
// simulated Mac: the file is the old one, whole, until the rename, and a later
// run still installs the new one.
#include "Managers/FstabWriter.h"

#include "Platform/SystemPaths.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using namespace larkspire;

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

/// Starts the command as the privileged shell runs it, in a process group of
/// its own, so that a kill takes the shell and whatever it started, at once.
void startShell(QProcess &shell, const QString &command)
{
    shell.setChildProcessModifier([] { ::setpgid(0, 0); });
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(FstabInstallKill, AKillAtAnyStepLeavesTheOldFileWhole)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    QTemporaryDir staging;
    const SystemPaths tools(mac.root());
    const QString fstab = tools.fstab();
    const QString staged = staging.filePath(QStringLiteral("larkspire-fstab-1"));
    // Large enough that writing it is no single step of the kernel.
    QByteArray old;
    QByteArray next;
    for (int i = 0; i < 20000; ++i) {
        old += "# old line " + QByteArray::number(i) + " of the file that was there before\n";
        next += "# new line " + QByteArray::number(i) + " of the file that is being installed\n";
    }
    const QString command = FstabWriter::systemFstabWriteCommand(staged, next, old, fstab, tools);

    // Each tool call of the command, in order; `earlier` calls of the same tool pass first.
    struct Step {
        const char *tool;
        int earlier;
    };
    const Step steps[] = {
        {"flock", 0}, {"cat", 0},   {"shasum", 0}, {"awk", 0},   {"shasum", 1}, {"awk", 1},   {"cp", 0},  {"rm", 0},
        {"chmod", 0}, {"chown", 0},  {"sync", 0},  {"shasum", 2}, {"awk", 2},   {"mv", 0},
    };
    for (const Step &step : steps) {
        const std::string name = std::string(step.tool) + " #" + std::to_string(step.earlier + 1);
        ASSERT_TRUE(writeFile(fstab, old)) << name;
        ASSERT_TRUE(writeFile(staged, next)) << name;
        for (int i = 0; i < step.earlier; ++i)
            ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QString::fromLatin1(step.tool)}).succeeded()) << name;
        ASSERT_TRUE(
            mac.control(QStringLiteral("fault"), {QString::fromLatin1(step.tool), QStringLiteral("--hang")}).succeeded())
            << name;

        QProcess shell;
        startShell(shell, command);
        ASSERT_TRUE(shell.waitForStarted(30000)) << name;
        // Every fault taken: the command hangs in the step's tool.
        const bool reached = test::spinUntil(
            [&] { return mac.state().value(QLatin1String("faults")).toArray().isEmpty(); }, 60000);
        EXPECT_TRUE(reached) << name << ": " << shell.readAllStandardError().toStdString();
        EXPECT_EQ(contentsOf(fstab), old) << name << ": changed before the rename";

        ::kill(-pid_t(shell.processId()), SIGKILL);
        ASSERT_TRUE(shell.waitForFinished(30000)) << name;
        ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded()) << name;
        EXPECT_EQ(contentsOf(fstab), old) << name;
        if (!reached)
            return;
    }

    // Whatever a kill left beside the file, the next run installs the new one.
    ASSERT_TRUE(writeFile(fstab, old));
    ASSERT_TRUE(writeFile(staged, next));
    QProcess shell;
    startShell(shell, command);
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    EXPECT_EQ(contentsOf(fstab), next);
    EXPECT_EQ(contentsOf(tools.fstabBackup()), old);
    EXPECT_FALSE(QFileInfo::exists(fstab + FstabWriter::nextSuffix));
}
