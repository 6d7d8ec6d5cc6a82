#include "Views/Components/AccessibilityLabels.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Action = AccessibilityLabels::Action;

TEST(AccessibilityLabels, ActionLabelsNameTheItem)
{
    struct Case {
        Action action;
        const char *expected;
    };
    const Case cases[] = {
        {Action::eject, "Eject “Backup”"},         {Action::mount, "Mount “Backup”"},
        {Action::unmount, "Unmount “Backup”"},     {Action::edit, "Edit “Backup”"},
        {Action::deleteItem, "Delete “Backup”"},   {Action::openInFinder, "Open in Finder “Backup”"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccessibilityLabels::action(c.action, QStringLiteral("Backup")), QString::fromUtf8(c.expected));
}

TEST(AccessibilityLabels, NamesAreFilledInAsTheyAre)
{
    EXPECT_EQ(AccessibilityLabels::action(Action::mount, QStringLiteral("%2 <b>x</b> %1")),
              QString::fromUtf8("Mount “%2 <b>x</b> %1”"));
}

TEST(AccessibilityLabels, BusyValue)
{
    EXPECT_EQ(AccessibilityLabels::busyValue(true), QStringLiteral("Busy"));
    EXPECT_TRUE(AccessibilityLabels::busyValue(false).isEmpty());
}
