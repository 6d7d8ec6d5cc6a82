// The simulated Mac's tools of the privileged /etc/fstab command.

#include "support/SimulatedMac.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

using namespace larkspire;

// Compares the tool's output with digests that Qt computes from the same bytes, including the
// exact spacing and the final newline, since whoever splits this line depends on them.
TEST(SimmacFstabTools, ShasumPrintsTheDigestTwoBlanksAndTheName)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    const QByteArray data("line one\nline two\n\n");
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());

    // With no file argument the tool hashes its standard input and prints "-" in place of a name.
    auto r = mac.run(QStringLiteral("/usr/bin/shasum"), {QStringLiteral("-a"), QStringLiteral("256")}, data);
    ASSERT_TRUE(r.succeeded()) << qPrintable(r.err());
    EXPECT_EQ(r.out(), digest + QStringLiteral("  -\n"));

    r = mac.run(QStringLiteral("/usr/bin/shasum"), {QStringLiteral("-a"), QStringLiteral("256")});
    EXPECT_EQ(r.out(), QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855  -\n"));

    const QString fstab = mac.path(QStringLiteral("/etc/fstab"));
    // With a file argument, the name printed is the path exactly as it was passed.
    r = mac.run(QStringLiteral("/usr/bin/shasum"), {QStringLiteral("-a"), QStringLiteral("256"), fstab});
    ASSERT_TRUE(r.succeeded()) << qPrintable(r.err());
    QFile file(fstab);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(r.out(), QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex()) +
                           QStringLiteral("  ") + fstab + u'\n');

    // Algorithm 1 is refused with exit code 1 and nothing on standard output, so a caller that
    // captures the output cannot take it for a digest.
    r = mac.run(QStringLiteral("/usr/bin/shasum"), {QStringLiteral("-a"), QStringLiteral("1")}, data);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out().isEmpty());
}

TEST(SimmacFstabTools, TheFileToolsActAsThisMachinesOwnAndTakeFaults)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    for (const char *tool :
         {"/bin/cat", "/usr/bin/awk", "/bin/cp", "/bin/chmod", "/bin/rm", "/bin/mv", "/bin/sync", "/usr/bin/flock"}) {
        // The tools are links to one and the same program. Both sides are resolved to canonical
        // paths, so a link on the way to that program does not spoil the comparison.
        const QFileInfo link(mac.path(QString::fromLatin1(tool)));
        EXPECT_TRUE(link.isSymLink()) << tool;
        EXPECT_EQ(link.canonicalFilePath(), QFileInfo(SimulatedMac::simmacPath()).canonicalFilePath()) << tool;
    }
    // Runs a script in the host's shell and returns its exit code with standard output followed by
    // standard error, so one comparison covers the result and the error text.
    const auto shell = [&](const QString &script) {
        QProcess process;
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
        EXPECT_TRUE(process.waitForFinished(30000));
        return std::make_pair(process.exitCode(), process.readAllStandardOutput() + process.readAllStandardError());
    };
    // They work by their Mac paths inside a shell, as the privileged command runs them.
    const QString a = mac.path(QStringLiteral("/etc/a")), b = mac.path(QStringLiteral("/etc/b"));
    // The single quotes keep the shell from expanding $2, which is meant for awk.
    EXPECT_EQ(shell(QStringLiteral("printf 'x y\\n' | '%1' '{print $2}'").arg(mac.path("/usr/bin/awk"))),
              std::make_pair(0, QByteArray("y\n")));
    // The "&&" chain stops at the first tool that fails, so "one" with exit code 0 shows that all
    // of them worked. Passing the five paths to one arg call fills the markers in a single pass; a
    // "%" inside a path is not taken for another marker.
    EXPECT_EQ(shell(QStringLiteral("printf 'one' > '%1' && '%2' '%1' '%3' && '%4' && '%5' '%3'")
                        .arg(a, mac.path("/bin/mv"), b, mac.path("/bin/sync"), mac.path("/bin/cat"))),
              std::make_pair(0, QByteArray("one")));
    // The source is gone, so the file was moved, not copied. The target stays for the rm calls
    // below.
    EXPECT_FALSE(QFileInfo::exists(a));

    // A fault stops the one call it catches, before the tool acts.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("rm"), QStringLiteral("--fail"),
                                                      QStringLiteral("rm: simulated failure")})
                    .succeeded());
    // The fault wins even over -f: exit code 1 and the given text.
    EXPECT_EQ(shell(QStringLiteral("'%1' -f '%2'").arg(mac.path("/bin/rm"), b)),
              std::make_pair(1, QByteArray("rm: simulated failure\n")));
    EXPECT_TRUE(QFileInfo::exists(b));
    // The same command again: the fault was used up by the first call, so this one really deletes
    // the file.
    EXPECT_EQ(shell(QStringLiteral("'%1' -f '%2'").arg(mac.path("/bin/rm"), b)).first, 0);
    EXPECT_FALSE(QFileInfo::exists(b));
}
