/*
 * Checks that the Keep Alive section and its manager stay in step in both directions: a click or a
 * choice reaches the manager and is stored in the defaults, and a change made on the manager shows
 * in the picker. The fixture gives each test its own platform scope, store and manager, so a test
 * starts from the default settings. Labels are compared with a no-break space between number and
 * unit, so an ordinary space would fail.
 */
#include "Managers/KeepAliveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Views/Settings/KeepAliveSettingsSection.h"
#include "support/QuietKeepAlive.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(KeepAliveSettingsSection, IntervalLabels)
{
    // Fractions are dropped, not rounded: 59.9 stays below a minute and reads 59 seconds, and 90
    // reads 1 minute. A count of one takes the singular.
    const struct {
        double seconds;
        const char *text;
    } cases[] = {
        {10, "10\u00a0seconds"}, {30, "30\u00a0seconds"}, {60, "1\u00a0minute"}, {120, "2\u00a0minutes"},
        {300, "5\u00a0minutes"}, {59.9, "59\u00a0seconds"}, {90, "1\u00a0minute"}, {1, "1\u00a0second"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KeepAliveSettingsSection::retryIntervalLabel(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

namespace {

// Member order matters: the store needs the scope's defaults and the manager needs both, and
// destruction runs the other way round.
class KeepAliveSection : public ::testing::Test {
protected:
    PlatformScope scope;
    PersistenceManager store{scope.defaults()};
    KeepAliveManager manager{test::quietKeepAliveOptions(&store, &scope.defaults())};
};

} // namespace

TEST_F(KeepAliveSection, OffShowsOnlyTheSwitchAndTheFooter)
{
    manager.setEnabled(false);
    KeepAliveSettingsSection section(manager);
    EXPECT_EQ(section.title(), QStringLiteral("Keep Alive"));
    EXPECT_FALSE(section.enabledToggle()->isChecked());
    EXPECT_TRUE(section.dependentRows()->isHidden());
    EXPECT_FALSE(section.footer()->isHidden());
    EXPECT_FALSE(section.footer()->text().isEmpty());
    // The check for non-empty text would also accept this literal, so it is ruled out by name.
    EXPECT_NE(section.footer()->text(), QStringLiteral("Keep Alive Footer"));

    section.enabledToggle()->click();
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_TRUE(scope.defaults().boolValue(KeepAliveManager::enabledKey));
    EXPECT_FALSE(section.dependentRows()->isHidden());
}

TEST_F(KeepAliveSection, PickerOffersFiveIntervalsAndStoresThroughTheService)
{
    KeepAliveSettingsSection section(manager);
    QComboBox *picker = section.intervalPicker();
    ASSERT_EQ(picker->count(), 5);
    const QStringList expected = {QStringLiteral("10\u00a0seconds"), QStringLiteral("30\u00a0seconds"),
                                  QStringLiteral("1\u00a0minute"), QStringLiteral("2\u00a0minutes"),
                                  QStringLiteral("5\u00a0minutes")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(picker->itemText(i), expected[i]);
    // Nothing has been stored yet, so this is the manager's default interval.
    EXPECT_EQ(picker->currentText(), QStringLiteral("30\u00a0seconds"));

    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the test emits it
    // itself. Index 2 is the 1 minute entry, hence 60 seconds below.
    Q_EMIT picker->activated(2);
    EXPECT_EQ(manager.retryInterval(), 60);
    EXPECT_EQ(scope.defaults().doubleValue(KeepAliveManager::retryIntervalKey), 60);
    manager.setRetryInterval(300);
    EXPECT_EQ(picker->currentText(), QStringLiteral("5\u00a0minutes"));
}

TEST_F(KeepAliveSection, ReconnectAfterSleepIsNotMountAgainOnWake)
{
    KeepAliveSettingsSection section(manager);
    // The option is on by default, so a single click switches it off.
    ASSERT_TRUE(section.wakeToggle()->isChecked());
    section.wakeToggle()->click();
    EXPECT_FALSE(manager.remountOnWake());
    EXPECT_TRUE(scope.defaults().contains(KeepAliveManager::remountOnWakeKey));
    // With true as the fallback, false can only come from the stored value.
    EXPECT_FALSE(scope.defaults().boolValue(KeepAliveManager::remountOnWakeKey, true));
    // The two keys belong to separate settings; sharing one would make this switch change the
    // other setting too.
    EXPECT_FALSE(scope.defaults().contains(QStringLiteral("remountOnWakeEnabled")));
    EXPECT_NE(KeepAliveManager::remountOnWakeKey, QStringLiteral("remountOnWakeEnabled"));

    section.networkChangeToggle()->click();
    EXPECT_FALSE(manager.remountOnNetworkChange());
    EXPECT_FALSE(scope.defaults().boolValue(KeepAliveManager::remountOnNetworkChangeKey, true));
}
