/*
 * Starts a volume verification that hangs on a simulated Mac, runs the application delegate's
 * termination steps, and checks that the drive manager no longer lists or runs it. The order
 * matters: disks must be listed before the volume can be found, and the verification must be
 * running before termination begins.
 */
#include "App/CompositionRoot.h"
#include "Managers/DriveManager.h"
#include "Managers/VolumeVerifier.h"
#include "Platform/UserDefaults.h"
#include "Utilities/AppDelegate.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {
// Milliseconds allowed for each wait; reaching the limit fails the test.
constexpr int kBound = 30'000;
} // namespace

// Quitting must not leave a `diskutil verifyVolume` running behind the application.
TEST(QuitEndsVerification, TerminatingTheApplicationEndsARunningVerification)
{
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(mac.waitForDisks(kBound));
    std::optional<Volume> transfer;
    // Dereferencing the list relies on the wait for disks having succeeded.
    for (const PhysicalDisk &disk : *mac.driveManager().physicalDisks())
        for (const Volume &volume : disk.allVolumes())
            if (volume.name == QStringLiteral("Transfer"))
                transfer = volume;
    ASSERT_TRUE(transfer.has_value());

    // A verification that only a termination can end: the fault is never released.
    ASSERT_TRUE(mac.mac()
                    .control(QStringLiteral("fault"),
                             {QStringLiteral("diskutil"), QStringLiteral("verifyVolume"), QStringLiteral("--hang")})
                    .succeeded());
    mac.driveManager().verifyVolume(*transfer);
    // Without this wait, the final checks could pass on a verification that had not started yet.
    ASSERT_TRUE(spinUntil([&] { return mac.driveManager().volumeVerifier().isRunning(transfer->id); }, kBound));

    AppDelegate::Services services = CompositionRoot::launchServices();
    AppDelegate::Environment environment;
    environment.defaults = &mac.scope().defaults();
    AppDelegate delegate(services, environment);
    delegate.applicationWillTerminate();

    ASSERT_TRUE(spinUntil([&] { return mac.driveManager().verifyingVolumeIDs().isEmpty(); }, kBound));
    EXPECT_FALSE(mac.driveManager().volumeVerifier().isRunning(transfer->id));
    // Ending through termination must not surface as an error of the user's action.
    EXPECT_FALSE(mac.driveManager().userActionError().has_value());
}
