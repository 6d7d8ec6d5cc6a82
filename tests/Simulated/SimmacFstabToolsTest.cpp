// The simulated Mac's tools of the privileged /etc/fstab command.

#include "support/SimulatedMac.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace larkspire;

TEST(SimmacFstabTools, ShasumPrintsTheDigestTwoBlanksAndTheName)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    const QByteArray data("line one\nline two\n\n");
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());

    auto r = mac.run(QStringLiteral("/usr/bin/shasum"), {QStringLiteral("-a"), QStringLiteral("256")}, data);
    ASSERT_TRUE(r.succeeded()) << qPrintable(r.err());
    EXPECT_EQ(r.out(), digest + QStringLiteral("  -\n"));

    r = mac.run(QStringLiteral("/usr/bin/shasum"), {QStringLiteral("-a"), QStringLiteral("256")});
    EXPECT_EQ(r.out(), QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855  -\n"));

    const QString fstab = mac.path(QStringLiteral("/etc/fstab"));
    r = mac.run(QStringLiteral("/usr/bin/shasum"), {QStringLiteral("-a"), QStringLiteral("256"), fstab});
    ASSERT_TRUE(r.succeeded()) << qPrintable(r.err());
    QFile file(fstab);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.out(), QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()) +
                           QStringLiteral("  ") + fstab + u'\n');

    r = mac.run(QStringLiteral("/usr/bin/shasum"), {QStringLiteral("-a"), QStringLiteral("1")}, data);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out().isEmpty());
}

TEST(SimmacFstabTools, TheCommandsToolsAreThisMachinesOwn)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    for (const char *tool : {"/bin/cat", "/usr/bin/awk", "/bin/cp", "/bin/chmod", "/bin/rm"}) {
        const QFileInfo link(mac.path(QString::fromLatin1(tool)));
        EXPECT_TRUE(link.isSymLink()) << tool;
        EXPECT_TRUE(QFileInfo(link.symLinkTarget()).isExecutable()) << tool;
    }
    // They work as their Mac paths inside a shell, as the privileged command runs them.
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("printf 'a b\\n' | '%1' '{print $2}'").arg(mac.path("/usr/bin/awk"))});
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.readAllStandardOutput(), QByteArray("b\n"));
}
