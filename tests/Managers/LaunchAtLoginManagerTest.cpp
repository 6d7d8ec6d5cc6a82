/*
 * Drives LaunchAtLoginManager against a scripted login item, so a test decides what the system
 * reports and counts what it was asked to do. A test sets the fake's answers, calls the manager
 * and checks the value shown at once; settle() then lets the queued re-read run, after which the
 * manager must show what the fake holds. The fake is declared before the manager so that it
 * outlives it. Failures also land in the shared Log, which the refusal test clears before and
 * after use.
 */
#include "Managers/LaunchAtLoginManager.h"
#include "Utilities/Log.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// A refused call is counted but leaves current alone, so the re-read that follows still finds the
// old status.
class FakeLoginItem : public LoginItem {
public:
    Status status() const override { return current; }
    bool registerItem(QString *error) override
    {
        ++registers;
        if (refusal) {
            *error = *refusal;
            return false;
        }
        // Takes the scripted answer instead of a fixed enabled, so a registration can succeed and
        // still end in requiresApproval.
        current = answerToRegister;
        return true;
    }
    bool unregisterItem(QString *error) override
    {
        ++unregisters;
        if (refusal) {
            *error = *refusal;
            return false;
        }
        current = Status::notRegistered;
        return true;
    }
    void openSystemSettingsLoginItems() override { ++settingsOpened; }

    Status current = Status::notRegistered;
    Status answerToRegister = Status::enabled;
    // While set, both calls fail with this text; after reset() they succeed again.
    std::optional<QString> refusal;
    int registers = 0;
    int unregisters = 0;
    int settingsOpened = 0;
};

/// Runs the queued re-read of the system's status.
void settle() { QCoreApplication::processEvents(); }

// Compares the whole message, so the text must be exactly the error the fake returned.
bool loggedFailure(const QString &text)
{
    for (const LogEntry &entry : Log::entries())
        if (entry.category == QStringLiteral("app") && entry.level == LogLevel::Error
            && entry.message == QStringLiteral("Failed to update login item status: ") + text)
            return true;
    return false;
}

} // namespace

TEST(LaunchAtLoginManager, StatusMapping)
{
    struct Case {
        LoginItem::Status status;
        bool enabled;
        bool approval;
    };
    const Case cases[] = {
        {LoginItem::Status::enabled, true, false},
        {LoginItem::Status::requiresApproval, true, true},
        {LoginItem::Status::notRegistered, false, false},
        {LoginItem::Status::notFound, false, false},
    };
    for (const Case &c : cases) {
        FakeLoginItem item;
        // Set before the manager exists: the checks below run without a refresh or settle(), so
        // the constructor itself has to read the status.
        item.current = c.status;
        LaunchAtLoginManager manager(item);
        EXPECT_EQ(manager.isEnabled(), c.enabled) << int(c.status);
        EXPECT_EQ(manager.requiresApproval(), c.approval) << int(c.status);
        EXPECT_FALSE(manager.lastError());
        settle();
        // Construction never registers or unregisters.
        EXPECT_EQ(item.registers + item.unregisters, 0);
    }
}

TEST(LaunchAtLoginManager, RefreshAndSameValueCallNothing)
{
    FakeLoginItem item;
    LaunchAtLoginManager manager(item);
    QSignalSpy changes(&manager, &LaunchAtLoginManager::isEnabledChanged);

    // Changed behind the manager's back, as happens when the user edits the system's own settings.
    // The refresh must pick it up and signal once.
    item.current = LoginItem::Status::enabled;
    manager.refreshStatus();
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_EQ(changes.count(), 1);

    // The manager already shows true, so this must not reach the item; the same goes for false
    // below.
    manager.setIsEnabled(true);
    item.current = LoginItem::Status::notRegistered;
    manager.refreshStatus();
    EXPECT_FALSE(manager.isEnabled());
    manager.setIsEnabled(false);
    settle();
    EXPECT_EQ(item.registers + item.unregisters, 0);

    manager.openLoginItemsSettings();
    EXPECT_EQ(item.settingsOpened, 1);
}

TEST(LaunchAtLoginManager, ChangesRegisterAndSettleOnTheSystemsAnswer)
{
    FakeLoginItem item;
    LaunchAtLoginManager manager(item);

    manager.setIsEnabled(true);
    EXPECT_EQ(item.registers, 1);
    settle();
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_FALSE(manager.requiresApproval());

    manager.setIsEnabled(false);
    EXPECT_EQ(item.unregisters, 1);
    settle();
    EXPECT_FALSE(manager.isEnabled());

    // Waiting for approval: stays on, with the hint.
    item.answerToRegister = LoginItem::Status::requiresApproval;
    manager.setIsEnabled(true);
    settle();
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_TRUE(manager.requiresApproval());
    EXPECT_EQ(item.registers, 2);
}

TEST(LaunchAtLoginManager, RefusalIsKeptLoggedAndClearedBySuccess)
{
    Log::clearEntries();
    FakeLoginItem item;
    item.refusal = QStringLiteral("Operation not permitted");
    LaunchAtLoginManager manager(item);

    manager.setIsEnabled(true);
    // The toggle shows the user's choice until the re-read…
    EXPECT_TRUE(manager.isEnabled());
    // The re-read corrects the toggle but keeps the error, which is why the same text is expected
    // again after settle().
    EXPECT_EQ(manager.lastError(), QStringLiteral("Operation not permitted"));
    EXPECT_TRUE(loggedFailure(QStringLiteral("Operation not permitted")));
    settle();
    // …then what the system holds.
    EXPECT_FALSE(manager.isEnabled());
    EXPECT_EQ(item.registers, 1);
    EXPECT_EQ(manager.lastError(), QStringLiteral("Operation not permitted"));

    // With the refusal lifted, the next successful change has to clear the stored error.
    item.refusal.reset();
    manager.setIsEnabled(true);
    settle();
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_FALSE(manager.lastError());
    Log::clearEntries();
}
