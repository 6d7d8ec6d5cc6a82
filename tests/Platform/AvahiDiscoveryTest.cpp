// Bonjour discovery against a real avahi-daemon. Avahi ignores loopback
// interfaces, so the test runs its own daemon in private network and mount
// namespaces: a veth pair for the daemon to announce on, a tmpfs over /run for
// its pid file, and a private bus (abstract sockets do not cross network
// namespaces) that DBUS_SYSTEM_BUS_ADDRESS points at. The machine's own
// daemon and bus are never touched. The test program re-runs itself inside
// the namespaces; where they cannot be made the test is skipped with why.
#include "Managers/NetworkShareBrowser.h"
#include "Platform/Linux/DNSSDServiceBrowser.h"
#include "support/TestWaiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

using namespace larkspire;

namespace {

constexpr const char *kInsideVariable = "LARKSPIRE_AVAHI_TEST_INSIDE";
const QString kHostName = QStringLiteral("larkspire-test");
const QString kServiceName = QStringLiteral("Larkspire Test Share");

QString findTool(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

/// Runs a short command; the combined output when it fails, nothing when it succeeds.
std::optional<QString> run(const QString &program, const QStringList &arguments, int timeoutMs = 20'000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return QStringLiteral("%1 did not finish").arg(program);
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll()).trimmed();
    return std::nullopt;
}

/// A child process that is stopped when the test ends, whatever happens.
struct Child {
    QProcess process;
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5'000)) {
                process.kill();
                process.waitForFinished();
            }
        }
    }
};

const BrowsedShareService *findService(const NetworkShareBrowser &browser)
{
    for (const BrowsedShareService &service : browser.services()) {
        if (service.displayName == kServiceName)
            return &service;
    }
    return nullptr;
}

/// The part that runs inside the namespaces.
void discoverInsideNamespaces()
{
    const QString ip = findTool(QStringLiteral("ip"));
    const QString mount = findTool(QStringLiteral("mount"));
    for (const QStringList &step : {
             QStringList{ip, QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("lsa"), QStringLiteral("type"),
                         QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), QStringLiteral("lsb")},
             // Link-local addresses that exist only inside this namespace.
             QStringList{ip, QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("169.254.77.1/24"),
                         QStringLiteral("dev"), QStringLiteral("lsa")},
             QStringList{ip, QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("169.254.78.1/24"),
                         QStringLiteral("dev"), QStringLiteral("lsb")},
             QStringList{ip, QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lsa"), QStringLiteral("up")},
             QStringList{ip, QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lsb"), QStringLiteral("up")},
             QStringList{mount, QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs"),
                         QStringLiteral("/run")},
         }) {
        const auto failure = run(step.first(), step.mid(1));
        if (failure)
            GTEST_SKIP() << "could not prepare the namespace (" << step.join(QLatin1Char(' ')).toStdString()
                         << "): " << failure->toStdString();
    }

    Child bus;
    const QString busPath = QStringLiteral("/run/larkspire-test-bus");
    bus.process.start(findTool(QStringLiteral("dbus-daemon")),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                       QStringLiteral("--address=unix:path=") + busPath});
    ASSERT_TRUE(test::spinUntil([&] { return QFile::exists(busPath); }, 30'000)) << "the private bus did not start";
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", QStringLiteral("unix:path=%1").arg(busPath).toUtf8());

    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QString configFile = config.filePath(QStringLiteral("avahi-daemon.conf"));
    {
        QFile file(configFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[server]\nhost-name=%1\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=lsa,lsb\n"
                                  "enable-dbus=yes\n[wide-area]\nenable-wide-area=no\n[publish]\n"
                                  "publish-hinfo=no\npublish-workstation=no\n[reflector]\nenable-reflector=no\n")
                       .arg(kHostName)
                       .toUtf8());
    }
    auto daemon = std::make_unique<Child>();
    daemon->process.setProcessChannelMode(QProcess::MergedChannels);
    daemon->process.start(findTool(QStringLiteral("avahi-daemon")),
                          {QStringLiteral("--no-drop-root"), QStringLiteral("--no-chroot"),
                           QStringLiteral("--no-rlimits"), QStringLiteral("-f"), configFile});
    QByteArray daemonLog;
    const bool started = test::spinUntil(
        [&] {
            daemonLog += daemon->process.readAll();
            return daemonLog.contains("Server startup complete") || daemon->process.state() == QProcess::NotRunning;
        },
        30'000);
    ASSERT_TRUE(started && daemon->process.state() == QProcess::Running)
        << "avahi-daemon did not start: " << daemonLog.toStdString();
    DNSSDServiceBrowser dnssd;
    NetworkShareBrowser browser(6.0, true, &dnssd, &MainScheduler::system());
    browser.start();

    Child publish;
    publish.process.setProcessChannelMode(QProcess::MergedChannels);
    publish.process.start(findTool(QStringLiteral("avahi-publish")),
                          {QStringLiteral("-s"), kServiceName, QStringLiteral("_smb._tcp"), QStringLiteral("139")});
    const bool appeared = test::spinUntil(
        [&] {
            const BrowsedShareService *service = findService(browser);
            return service && service->port == 139;
        },
        60'000);
    daemonLog += daemon->process.readAll();
    ASSERT_TRUE(appeared) << "the published service was not resolved; daemon said: " << daemonLog.toStdString()
                          << "; publisher said: " << publish.process.readAll().toStdString();
    // The name the daemon settled on last (a conflict would have renamed it).
    QString hostName = kHostName;
    auto names = QRegularExpression(QStringLiteral("Host name is ([^ ]+)\\.local")).globalMatch(QString::fromUtf8(daemonLog));
    while (names.hasNext())
        hostName = names.next().captured(1);
    const BrowsedShareService *found = findService(browser);
    EXPECT_EQ(found->host, hostName + QStringLiteral(".local"));
    EXPECT_EQ(found->shareProtocol, ShareProtocol::smb);
    EXPECT_FALSE(browser.failed());
    EXPECT_FALSE(browser.isBrowsing());

    // Unpublished (on both interfaces), it leaves the list.
    publish.process.terminate();
    ASSERT_TRUE(publish.process.waitForFinished(10'000));
    EXPECT_TRUE(test::spinUntil([&] { return findService(browser) == nullptr; }, 60'000))
        << "the withdrawn service stayed listed";

    // The daemon going away ends a running browse, and without a daemon a new
    // one fails at once; nothing crashes either way.
    daemon.reset();
    EXPECT_TRUE(test::spinUntil([&] { return browser.failed(); }, 30'000)) << "the daemon's end went unnoticed";
    EXPECT_FALSE(browser.isBrowsing());
    browser.stop();

    NetworkShareBrowser without(6.0, true, &dnssd, &MainScheduler::system());
    without.start();
    EXPECT_TRUE(test::spinUntil([&] { return without.failed(); }, 30'000));
    EXPECT_FALSE(without.isBrowsing());
    EXPECT_TRUE(without.services().isEmpty());
    without.stop();
}

} // namespace

TEST(AvahiDiscovery, FindsAPublishedServiceAndNoticesWhenItAndTheDaemonGo)
{
    if (qEnvironmentVariableIsSet(kInsideVariable)) {
        discoverInsideNamespaces();
        return;
    }

    if (geteuid() != 0)
        GTEST_SKIP() << "making network and mount namespaces needs root";
    for (const char *tool : {"unshare", "ip", "mount", "dbus-daemon", "avahi-daemon", "avahi-publish"}) {
        if (findTool(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
    }
    const QString unshare = findTool(QStringLiteral("unshare"));
    if (const auto failure = run(unshare, {QStringLiteral("--net"), QStringLiteral("--mount"), QStringLiteral("true")}))
        GTEST_SKIP() << "private network and mount namespaces cannot be made here: " << failure->toStdString();

    QProcess inside;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kInsideVariable), QStringLiteral("1"));
    inside.setProcessEnvironment(environment);
    inside.setProcessChannelMode(QProcess::MergedChannels);
    // unshare makes every mount private to the new namespace by default.
    inside.start(unshare, {QStringLiteral("--net"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                           QStringLiteral("private"), QCoreApplication::applicationFilePath(),
                           QStringLiteral("--gtest_filter=AvahiDiscovery.*")});
    ASSERT_TRUE(inside.waitForStarted(10'000));
    if (!inside.waitForFinished(240'000)) {
        inside.kill();
        inside.waitForFinished();
        FAIL() << "the run inside the namespaces did not finish: " << inside.readAll().toStdString();
    }
    const QString output = QString::fromLocal8Bit(inside.readAll());
    std::cout << output.toStdString();
    ASSERT_EQ(inside.exitStatus(), QProcess::NormalExit) << output.toStdString();
    ASSERT_EQ(inside.exitCode(), 0) << output.toStdString();
    if (output.contains(QStringLiteral("[  SKIPPED ]")))
        GTEST_SKIP() << "skipped inside the namespaces (see its output above)";
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
