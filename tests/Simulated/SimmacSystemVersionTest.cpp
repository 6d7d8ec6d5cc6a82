// The macOS version a simulated machine declares: from its machine file, or
// set later through `simmac config`.

#include "support/SimulatedMac.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// `simmac init` of the test machine with its "systemVersion" set to `version`;
/// the exit code.
int initWithSystemVersion(const QTemporaryDir &dir, const QJsonValue &version)
{
    // The test machine serves as the template, so the version is the one thing that differs from
    // test.json.
    QFile source(SimulatedMac::machinesDirectory() + QStringLiteral("/test.json"));
    if (!source.open(QIODevice::ReadOnly))
        return -1;
    QJsonObject machine = QJsonDocument::fromJson(source.readAll()).object();
    // insert adds the key or replaces a value already there, so it does not matter whether
    // test.json declares a version.
    machine.insert(QStringLiteral("systemVersion"), version);
    QFile file(dir.filePath(QStringLiteral("newer.json")));
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write(QJsonDocument(machine).toJson());
    // Closing flushes the JSON to disk. init is a separate process and could otherwise read an
    // empty or cut-off file.
    file.close();
    QProcess init;
    init.start(SimulatedMac::simmacPath(), {QStringLiteral("init"), dir.filePath(QStringLiteral("mac")),
                                            QStringLiteral("--machine"), file.fileName()});
    return init.waitForFinished() ? init.exitCode() : -1;
}

// Reads state.json itself rather than asking simmac. -1 stands for a file that cannot be read, a
// missing key or a value that is not a whole number.
int declaredVersion(const QString &root)
{
    QFile state(root + QStringLiteral("/state.json"));
    if (!state.open(QIODevice::ReadOnly))
        return -1;
    return QJsonDocument::fromJson(state.readAll()).object().value(QStringLiteral("systemVersion")).toInt(-1);
}

} // namespace

TEST(SimmacSystemVersion, AMachineIsMacOS14UnlessItsFileOrConfigSaysOtherwise)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    EXPECT_EQ(declaredVersion(mac.root()), 14);
    EXPECT_TRUE(mac.control(QStringLiteral("config"), {QStringLiteral("system-version"), QStringLiteral("27")})
                    .succeeded());
    EXPECT_EQ(declaredVersion(mac.root()), 27);
    // The state is read again after every refusal: a rejected value must leave the earlier 27 in
    // place, not merely give an error.
    for (const char *refused : {"9", "100", "27.5", ""}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(mac.control(QStringLiteral("config"), {QStringLiteral("system-version"), QString::fromLatin1(refused)})
                         .succeeded());
        EXPECT_EQ(declaredVersion(mac.root()), 27);
    }

    QTemporaryDir newer;
    // init gets the path "mac" below the temporary folder, which does not exist yet and is created
    // by it.
    ASSERT_EQ(initWithSystemVersion(newer, 27), 0);
    EXPECT_EQ(declaredVersion(newer.filePath(QStringLiteral("mac"))), 27);
    QTemporaryDir ancient;
    EXPECT_NE(initWithSystemVersion(ancient, 5), 0) << "not a macOS major version";
}
