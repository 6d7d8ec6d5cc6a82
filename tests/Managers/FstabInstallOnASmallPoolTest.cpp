// /etc/fstab installs on a pool of four slots: an install waits for its
// privileged command, and for its turn after another install, without holding
// a slot, so installs on every slot never stop other work, and they run one
// after the other.
#include "Managers/FstabWriter.h"

#include "Platform/Platform.h"
#include "Utilities/Dispatch.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

using namespace larkspire;
using larkspire::test::spinUntil;

namespace {

constexpr int kInstallSlots = 4;

QByteArray installedBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

TEST(FstabInstallOnASmallPool, InstallsOnEverySlotAndOtherWorkAllGoOn)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    Dispatch::setGlobalLimitForTests(kInstallSlots);
    struct Restore {
        ~Restore()
        {
            Dispatch::waitForGlobalIdle();
            Dispatch::setGlobalLimitForTests(0);
        }
    } restore;
    QTemporaryDir tmp;
    PlatformScope scope(mac.root());
    scope.paths() = SystemPaths(mac.root(), {}, tmp.path());
    const QString fstab = mac.path(QStringLiteral("/etc/fstab"));
    const QByteArray old = installedBytes(fstab);

    // Each privileged command waits until released.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("osascript"), QStringLiteral("--hang")}).succeeded());
    struct Outcomes {
        std::mutex lock;
        QList<std::optional<FstabError>> errors;
    };
    auto outcomes = std::make_shared<Outcomes>();
    auto started = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < kInstallSlots; ++i) {
        Dispatch::global([outcomes, started, old] {
            ++*started;
            const std::optional<FstabError> error = FstabWriter::install(QStringLiteral("# installed\n"), old);
            std::lock_guard lock(outcomes->lock);
            outcomes->errors.append(error);
        });
    }
    // An install on every slot, the first one's command started: the others
    // wait their turn without holding a slot.
    EXPECT_TRUE(spinUntil([&] { return started->load() == kInstallSlots && Dispatch::outsideCallsRunning() >= 1; },
                          30000));
    auto ran = std::make_shared<std::atomic<bool>>(false);
    Dispatch::global([ran] { *ran = true; });
    EXPECT_TRUE(spinUntil([&] { return ran->load(); }, 5000));

    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    ASSERT_TRUE(spinUntil(
        [&] {
            std::lock_guard lock(outcomes->lock);
            return outcomes->errors.size() == kInstallSlots;
        },
        60000));
    // One install found the file it expected; the others found it changed and changed nothing.
    EXPECT_EQ(installedBytes(fstab), "# installed\n");
    EXPECT_EQ(outcomes->errors.count(std::nullopt), 1);
}

} // namespace
