// Verifications on a pool of four slots, as a two-core machine has it: a
// verification may run for half an hour, and holds no slot while it does, so
// as many verifications as slots never hold up a refresh or other work.

#include "Managers/DriveManager.h"

#include "Utilities/Dispatch.h"
#include "support/VolumeOperationsFixture.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

constexpr int kVerificationSlots = 4;

class VerificationsOnASmallPool : public VolumeOperationsFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dispatch::waitForGlobalIdle());
        Dispatch::setGlobalLimitForTests(kVerificationSlots);
        VolumeOperationsFixture::SetUp();
    }
    void TearDown() override
    {
        drives().volumeVerifier().cancelAll();
        waitUntil([&] { return drives().verifyingVolumeIDs().isEmpty(); });
        VolumeOperationsFixture::TearDown();
        Dispatch::waitForGlobalIdle();
        Dispatch::setGlobalLimitForTests(0);
    }
};

TEST_F(VerificationsOnASmallPool, AsManyVerificationsAsSlotsHoldUpNoRefresh)
{
    ASSERT_TRUE(fault(QStringLiteral("verifyVolume"),
                      {QStringLiteral("--hang"), QStringLiteral("--times"), QStringLiteral("0")}));
    const QStringList names{QStringLiteral("Photos"), QStringLiteral("Data"), QStringLiteral("Time Machine"),
                            QStringLiteral("Installer")};
    ASSERT_EQ(names.size(), kVerificationSlots);
    for (const QString &name : names)
        drives().verifyVolume(*volume(name));
    ASSERT_TRUE(waitUntil([&] {
        int started = 0;
        for (const QStringList &arguments : launcher.argumentLists())
            started += arguments.value(0) == QLatin1String("verifyVolume") ? 1 : 0;
        return started == kVerificationSlots;
    }));

    auto ran = std::make_shared<std::atomic<bool>>(false);
    Dispatch::global([ran] { *ran = true; });
    EXPECT_TRUE(waitUntil([&] { return ran->load(); }, 1000));
    bool refreshed = false;
    drives().refreshDrives(QoS::UserInitiated, [&refreshed] { refreshed = true; });
    EXPECT_TRUE(waitUntil([&] { return refreshed; }, 1000));
    EXPECT_EQ(drives().verifyingVolumeIDs().size(), kVerificationSlots);
}

} // namespace
