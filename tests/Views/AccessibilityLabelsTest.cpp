/*
 * Compares whole label texts, built from an action and the item's name, so a changed word or curly
 * quote fails here.
 */
#include "Views/Components/AccessibilityLabels.h"

#include <gtest/gtest.h>

using namespace larkspire;
using LabelAction = AccessibilityLabels::Action;

TEST(AccessibilityLabels, ActionLabelsNameTheItem)
{
    struct Case {
        LabelAction action;
        const char *expected;
    };
    const Case cases[] = {
        {LabelAction::eject, "Eject “Backup”"},         {LabelAction::mount, "Mount “Backup”"},
        {LabelAction::unmount, "Unmount “Backup”"},     {LabelAction::edit, "Edit “Backup”"},
        {LabelAction::deleteItem, "Delete “Backup”"},   {LabelAction::openInFinder, "Open in File Manager “Backup”"},
    };
    // The expected texts are decoded as UTF-8 because of the curly quotes.
    for (const Case &c : cases)
        EXPECT_EQ(AccessibilityLabels::action(c.action, QStringLiteral("Backup")), QString::fromUtf8(c.expected));
}

TEST(AccessibilityLabels, NamesAreFilledInAsTheyAre)
{
    // The name holds %1 and %2 itself. If it were filled in before another placeholder is
    // replaced, it would be altered; here it has to come out untouched.
    EXPECT_EQ(AccessibilityLabels::action(LabelAction::mount, QStringLiteral("%2 <b>x</b> %1")),
              QString::fromUtf8("Mount “%2 <b>x</b> %1”"));
}

TEST(AccessibilityLabels, BusyValue)
{
    EXPECT_EQ(AccessibilityLabels::busyValue(true), QStringLiteral("Busy"));
    EXPECT_TRUE(AccessibilityLabels::busyValue(false).isEmpty());
}
