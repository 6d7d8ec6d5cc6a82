/*
 * Builds a share manager on a fresh simulated machine and routes its table reads, commands and
 * opened URLs through hooks that count, record, hold or answer them. SetUp goes from the machine
 * to the platform, the store and the managers, since each step takes pointers to earlier ones, and
 * ends with a refresh so that tests start from a known mount state. The hooks share the gates and
 * records with the test under m_mutex, and TearDown opens the gates before it ends the manager.
 */
#include "support/SharesOnSimulatedMac.h"

#include "Utilities/Dispatch.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/MountTable.h"
#include "Utilities/Shell.h"
#include "Utilities/UUIDText.h"
#include "support/QuietKeepAlive.h"
#include "support/ShareManagerTeardown.h"

namespace larkspire::test {

void SharesOnSimulatedMac::SetUp()
{
    ASSERT_TRUE(mac.isValid()) << mac.error().toStdString();
    ASSERT_TRUE(home.isValid());
    scope = std::make_unique<PlatformScope>(mac.root());
    services = std::make_unique<SimulatedPlatform>(mac.root());
    services->install(scope->platform());
    paths = std::make_unique<SystemPaths>(mac.root(), home.path());
    // Set after install, so the test's own paths and password store are the ones that stand.
    scope->platform().paths = paths.get();
    scope->platform().passwordStore = &passwords;
    store = std::make_unique<PersistenceManager>(scope->defaults());

    keepAlive = std::make_unique<KeepAliveManager>(quietKeepAliveOptions(store.get(), &scope->defaults()));

    NetworkMountManager::Options options;
    options.store = store.get();
    options.defaults = &scope->defaults();
    options.millisecondsPerSecond = millisecondsPerSecond();
    options.readMountTable = [this] {
        // Counted before any wait, so a test can see that a held read has begun.
        ++tableReads;
        // The gate is taken under the lock but waited on outside it, because a read parked with
        // m_mutex held would block commands() and holdNextTableRead(). The table is read after the
        // wait, so a held read returns the mounts as they are once the gate opens.
        std::shared_ptr<Gate> gate;
        {
            std::lock_guard lock(m_mutex);
            if (!m_tableGates.isEmpty())
                gate = m_tableGates.takeFirst();
        }
        if (gate)
            gate->wait();
        return MountTable::networkShares();
    };
    options.runCommand = [this](const QString &executable, const QStringList &arguments, double timeout) {
        const Command command{executable, arguments, timeout};
        // The command is recorded first, so intercepted ones are listed too. The interceptor is
        // called outside the lock, which lets it call commands() without a deadlock.
        std::function<std::optional<ProcessResult>(const Command &)> intercept;
        {
            std::lock_guard lock(m_mutex);
            m_commands.append(command);
            intercept = interceptCommand;
        }
        if (intercept) {
            if (auto answer = intercept(command))
                return *answer;
        }
        return runProcess(executable, arguments, std::nullopt, timeout);
    };
    // Reports success without opening anything.
    options.openURL = [this](const QUrl &url) {
        std::lock_guard lock(m_mutex);
        m_openedURLs.append(url);
        return true;
    };
    options.mounterOptions.keepAlive = keepAlive.get();
    options.mounterOptions.netFSTimeout = 5;
    manager = std::make_unique<NetworkMountManager>(options);
    refreshNow();
}

void SharesOnSimulatedMac::TearDown()
{
    // A gate already taken by a read is no longer in m_tableGates, so the test must open it or
    // list it in openedAtEnd. A read still parked would keep the wait in endShareManager from
    // ending.
    for (auto &gate : openedAtEnd)
        gate->open();
    {
        std::lock_guard lock(m_mutex);
        for (auto &gate : m_tableGates)
            gate->open();
    }
    endShareManager(manager);
}

NetworkShare SharesOnSimulatedMac::saved(const QString &name, const QString &path, const QString &user)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = name;
    share.server = QStringLiteral("nas.local");
    share.sharePath = path;
    share.username = user;
    share.shareProtocol = ShareProtocol::smb;
    store->addNetworkShare(share);
    // The password is filed under the share's id in upper case. A share without a user gets no
    // Keychain item.
    if (!user.isEmpty())
        KeychainManager::shared().save(QStringLiteral("wonderland"), UUIDText::upper(share.id), share.name,
                                       KeychainManager::ItemKind::networkShare);
    return share;
}

void SharesOnSimulatedMac::mountNow(const NetworkShare &share)
{
    bool done = false;
    bool success = false;
    std::optional<QString> message;
    manager->mount(share, true, [&](bool ok, const std::optional<QString> &text) {
        done = true;
        success = ok;
        message = text;
    });
    // A missing callback fails here after 20 seconds, while a refused mount fails on the next line
    // with the manager's message. A failed assertion leaves only this helper, not the calling
    // test.
    ASSERT_TRUE(spinUntil([&] { return done; }, 20000));
    ASSERT_TRUE(success) << message.value_or(QString()).toStdString();
    ASSERT_TRUE(manager->isMounted(share));
}

void SharesOnSimulatedMac::refreshNow()
{
    bool done = false;
    manager->refreshMountStatus(false, [&done] { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done; }));
}

void SharesOnSimulatedMac::unmountBehindTheBack(const QString &folder)
{
    // Goes straight to the machine's tool rather than through runCommand, so commands() does not
    // list it.
    const auto result = mac.run(QStringLiteral("/sbin/umount"), {folder});
    ASSERT_TRUE(result.succeeded()) << result.err().toStdString();
}

void SharesOnSimulatedMac::makeBusy(const QString &folder)
{
    const auto result = mac.control(QStringLiteral("set-busy"),
                                    {folder, QStringLiteral("--pid"), QStringLiteral("4242"), QStringLiteral("--path"),
                                     folder + QStringLiteral("/open.txt")});
    ASSERT_TRUE(result.succeeded()) << result.err().toStdString();
}

void SharesOnSimulatedMac::fault(const QStringList &arguments)
{
    const auto result = mac.control(QStringLiteral("fault"), arguments);
    ASSERT_TRUE(result.succeeded()) << result.err().toStdString();
}

QList<SharesOnSimulatedMac::Command> SharesOnSimulatedMac::commands() const
{
    std::lock_guard lock(m_mutex);
    return m_commands;
}

QList<QUrl> SharesOnSimulatedMac::openedURLs() const
{
    std::lock_guard lock(m_mutex);
    return m_openedURLs;
}

std::shared_ptr<Gate> SharesOnSimulatedMac::holdNextTableRead()
{
    // Gates queue up and each holds one read: after two calls the next two reads wait, one on each
    // gate, and the third passes.
    auto gate = std::make_shared<Gate>();
    std::lock_guard lock(m_mutex);
    m_tableGates.append(gate);
    return gate;
}

} // namespace larkspire::test
