/*
 * Runs the drive and notification managers against a simulated Mac and checks which ways of losing
 * a USB stick lead to a warning. The fixture installs its own notification manager as the shared
 * one and records requests instead of showing them. Each round attaches the stick, refreshes until
 * it is listed as mounted, removes it, polls the workspace for the change and refreshes again.
 * Pulling the stick out must warn once, while ejecting it from a shell or through the drive
 * manager must not warn.
 */
#include "Managers/DriveManager.h"
#include "Managers/NotificationManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Simulated/SimulatedWorkspace.h"
#include "Platform/UserDefaults.h"
#include "Platform/UserNotifications.h"
#include "Utilities/Log.h"

#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// Keeps what would have been shown.
class ShownNotifications : public UserNotifications {
public:
    QList<Request> shown;
    void setResponseHandler(ResponseHandler) override {}
    void setCategories(const QList<Category> &) override {}
    // Permission is reported as granted, and at once, so no request is held back waiting for an
    // answer.
    void authorizationStatus(std::function<void(AuthorizationStatus)> completion) override
    {
        completion(AuthorizationStatus::authorized);
    }
    void requestAuthorization(std::function<void(bool, const std::optional<QString> &)> completion) override
    {
        completion(true, std::nullopt);
    }
    // The request is recorded before the completion runs, so code called from there already finds
    // it in the list.
    void add(const Request &request, ErrorCompletion completion) override
    {
        shown.append(request);
        completion(std::nullopt);
    }
    std::optional<QString> openSystemNotificationSettings() override { return std::nullopt; }
};

class UnexpectedRemovalOnSimulatedMac : public ::testing::Test {
protected:
    // The manager gets plain pointers to the centre, the defaults and the activation centre. They
    // are declared before it and so outlive it.
    SimulatedMacManagers mac;
    ShownNotifications centre;
    NotificationCenter activation;
    std::unique_ptr<NotificationManager> manager;
    // The shared manager that was installed before this test, put back in TearDown.
    NotificationManager *previous = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        ASSERT_TRUE(mac.waitForDisks());
        // Both settings are written before the manager is created and started, so it finds them on
        // from the beginning.
        mac.scope().defaults().setValue("notificationsEnabled", true);
        mac.scope().defaults().setValue("unexpectedRemovalWarningEnabled", true);
        NotificationManager::Services services;
        services.center = &centre;
        services.defaults = &mac.scope().defaults();
        services.activationNotifications = &activation;
        // Runs the work inline instead of queuing it, so a request is recorded without another
        // turn of the event loop.
        services.performOnMain = [](std::function<void()> fn) { fn(); };
        manager = std::make_unique<NotificationManager>(services);
        previous = NotificationManager::setShared(manager.get());
        manager->start();
        // Clearing comes last, so messages logged during the setup can't satisfy the log check in
        // the test.
        Log::clearEntries();
    }

    void TearDown() override
    {
        // The earlier manager goes back first, so the shared pointer never refers to a destroyed
        // one.
        NotificationManager::setShared(previous);
        manager.reset();
    }

    // False both when the stick is not listed and when its mounted state differs, and also while
    // no disk list has been loaded. A false result therefore doesn't prove that the stick is gone.
    bool stickListed(bool mounted)
    {
        const auto &disks = mac.driveManager().physicalDisks();
        if (!disks)
            return false;
        for (const PhysicalDisk &disk : *disks) {
            for (const Volume &volume : disk.allVolumes()) {
                if (volume.name == QLatin1String("UNTITLED"))
                    return volume.isMounted == mounted;
            }
        }
        return false;
    }

    /// Refreshes until the condition holds (events may fold refreshes together).
    bool refreshUntil(const std::function<bool()> &condition)
    {
        // The condition is tested before and after each refresh, so one that already holds costs
        // no refresh. It gives up after 60 seconds and returns false.
        return test::spinUntil(
            [&] {
                if (condition())
                    return true;
                mac.refreshAndWait();
                return condition();
            },
            60000);
    }

    void attachStick()
    {
        ASSERT_TRUE(mac.mac().control("attach", {"stick"}).succeeded());
        ASSERT_TRUE(refreshUntil([&] { return stickListed(true); }));
        mac.refreshAndWait(); // the tracker watches it from this refresh on
    }

    // Makes the simulated workspace look for changes now instead of at its own time. The cast to a
    // reference throws if the platform has another kind of workspace.
    void pollWorkspace() { dynamic_cast<SimulatedWorkspace &>(*Platform::current().workspace).poll(); }
};

} // namespace

// Three rounds share one manager and one stick, so the second and third also show that an earlier
// report doesn't lead to a later one.
TEST_F(UnexpectedRemovalOnSimulatedMac, PulledOutIsReportedOnceEjectFromAShellIsNot)
{
    attachStick();
    ASSERT_TRUE(mac.mac().control("detach", {"stick"}).succeeded());
    pollWorkspace();
    ASSERT_TRUE(refreshUntil([&] { return !centre.shown.isEmpty(); }));
    // One more refresh after the report gives a repeated warning the chance to appear before the
    // count is checked.
    mac.refreshAndWait();
    ASSERT_EQ(centre.shown.size(), 1);
    EXPECT_EQ(centre.shown[0].title, "Disconnected Without Ejecting");
    EXPECT_EQ(centre.shown[0].body, "“UNTITLED” was disconnected without being ejected. Check your files.");
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.message.contains("disappeared without being ejected.");
    EXPECT_TRUE(logged);

    // Emptied so that the checks of both ejects below start from zero.
    centre.shown.clear();
    attachStick();
    // The disk's identifier is read while the stick is still listed. It is needed for the eject
    // command and afterwards to see that the disk has gone.
    QString device;
    for (const PhysicalDisk &disk : *mac.driveManager().physicalDisks()) {
        for (const Volume &volume : disk.allVolumes()) {
            if (volume.name == QLatin1String("UNTITLED"))
                device = disk.id;
        }
    }
    ASSERT_FALSE(device.isEmpty());
    ASSERT_TRUE(mac.mac().run("/usr/sbin/diskutil", {"eject", device}).succeeded());
    pollWorkspace();
    // Waits for the whole disk to leave the list, not just for its volume to be unmounted, since
    // only then has the removal been seen.
    ASSERT_TRUE(refreshUntil([&] {
        for (const PhysicalDisk &disk : *mac.driveManager().physicalDisks())
            if (disk.id == device)
                return false;
        return true;
    }));
    mac.refreshAndWait();
    EXPECT_TRUE(centre.shown.isEmpty());

    // Eject from the popover.
    attachStick();
    // A copy of the disk, not a pointer into the list, because refreshes during the eject may
    // replace the list.
    std::optional<PhysicalDisk> stick;
    for (const PhysicalDisk &disk : *mac.driveManager().physicalDisks()) {
        for (const Volume &volume : disk.allVolumes()) {
            if (volume.name == QLatin1String("UNTITLED"))
                stick = disk;
        }
    }
    ASSERT_TRUE(stick);
    bool ejected = false;
    // The callback ignores its arguments, so the flag marks the end of the eject and says nothing
    // about its result.
    mac.driveManager().eject(*stick, false, [&](auto &&...) { ejected = true; });
    ASSERT_TRUE(test::spinUntil([&] { return ejected; }, 60000));
    pollWorkspace();
    mac.refreshAndWait();
    EXPECT_TRUE(centre.shown.isEmpty());
}
