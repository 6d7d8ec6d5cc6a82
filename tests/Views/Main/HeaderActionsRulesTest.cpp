/*
 * Checks the rules that turn a plain Inputs value into the header's list of buttons, without
 * creating a widget. The tests set flags by hand, call buttons() and compare the help texts,
 * symbols, tints, busy and enabled flags and visibility that come back. Two helpers read the
 * returned list: one collects the help texts in order, the other picks a button by its action. The
 * tests share no state, so their order does not matter.
 */
#include "Views/Main/HeaderActionsRules.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::HeaderActionsRules;

namespace {

QStringList helps(const QList<Button> &buttons)
{
    QStringList result;
    for (const Button &b : buttons)
        result << b.help;
    return result;
}

// Returns a default Button after recording the failure, because ADD_FAILURE does not stop the
// test; the caller's comparisons then run on that default and may report more mismatches.
Button buttonOf(const QList<Button> &buttons, Action action)
{
    for (const Button &b : buttons)
        if (b.action == action)
            return b;
    ADD_FAILURE() << "no button";
    return {};
}

} // namespace

TEST(HeaderActionsRules, SevenButtonsWithTheirToolTipsInOrder)
{
    // The local hides the function of the same name, even inside its own initialiser, so the call
    // has to be qualified.
    const QList<Button> buttons = HeaderActionsRules::buttons({});
    EXPECT_EQ(helps(buttons),
              (QStringList{QStringLiteral("Collapse All"), QStringLiteral("Unmount All"),
                           QStringLiteral("Eject All External Disks"), QStringLiteral("Settings"),
                           QStringLiteral("Refresh Drives"), QStringLiteral("Check for Updates…"),
                           QStringLiteral("Quit Larkspire")}));
    Inputs collapsed;
    collapsed.allCollapsed = true;
    // The toggle is taken by position; the order check above puts it first.
    const Button expand = HeaderActionsRules::buttons(collapsed).first();
    EXPECT_EQ(expand.help, QStringLiteral("Expand All"));
    EXPECT_EQ(expand.symbol, QStringLiteral("arrow.up.left.and.arrow.down.right"));
    EXPECT_EQ(buttons.first().symbol, QStringLiteral("arrow.down.right.and.arrow.up.left"));
    EXPECT_EQ(buttonOf(buttons, Action::quit).tint, Tint::red);
    EXPECT_TRUE(buttonOf(buttons, Action::quit).isEnabled);
    EXPECT_TRUE(buttonOf(buttons, Action::settings).isEnabled);
}

TEST(HeaderActionsRules, BulkButtonsFollowTheirCandidatesAndRunningOperations)
{
    // One set of inputs and what it must give for one button; the other buttons of the same result
    // are not compared.
    struct Case {
        const char *name;
        Inputs in;
        Action action;
        Tint tint;
        bool busy;
        bool enabled;
    };
    // Lets a row state just the fields that differ from the defaults.
    auto with = [](auto set) {
        Inputs in;
        set(in);
        return in;
    };
    const Case cases[] = {
        {"nothing to unmount", {}, Action::unmountAll, Tint::faded, false, false},
        {"volumes to unmount", with([](Inputs &i) { i.hasUnmountAllCandidates = true; }), Action::unmountAll,
         Tint::red, false, true},
        {"unmount-all running", with([](Inputs &i) {
             // Candidates stay set while the operation runs: the tint remains red, and only the
             // enabled flag gives way.
             i.hasUnmountAllCandidates = true;
             i.isUnmountingAll = true;
         }),
         Action::unmountAll, Tint::red, true, false},
        {"nothing to eject", {}, Action::ejectAll, Tint::faded, false, false},
        {"disks to eject", with([](Inputs &i) { i.hasEjectAllCandidates = true; }), Action::ejectAll, Tint::orange,
         false, true},
        {"a disk being ejected, others ejectable", with([](Inputs &i) {
             i.hasEjectAllCandidates = true;
             i.isEjectingAnyDisk = true;
         }),
         Action::ejectAll, Tint::orange, true, false},
        {"idle refresh", {}, Action::refresh, Tint::primary, false, true},
        {"refresh running", with([](Inputs &i) { i.isRefreshing = true; }), Action::refresh, Tint::primary, true,
         false},
        {"updates unavailable", {}, Action::checkForUpdates, Tint::secondary, false, false},
        {"updates available", with([](Inputs &i) { i.canCheckForUpdates = true; }), Action::checkForUpdates,
         Tint::primary, false, true},
    };
    for (const Case &c : cases) {
        // Names the row in a failure, since the checks below are the same lines for every row.
        SCOPED_TRACE(c.name);
        const Button b = buttonOf(HeaderActionsRules::buttons(c.in), c.action);
        EXPECT_EQ(b.tint, c.tint);
        EXPECT_EQ(b.isBusy, c.busy);
        EXPECT_EQ(b.isEnabled, c.enabled);
    }
}

// Without an update feed the check button is left out of sight; every other
// button stays whatever the feed.
TEST(HeaderActionsRules, WithoutAnUpdateFeedOnlyTheCheckButtonIsHidden)
{
    for (const bool feed : {true, false}) {
        SCOPED_TRACE(feed ? "a feed" : "no feed");
        HeaderActionsRules::Inputs in;
        in.hasUpdateFeed = feed;
        // With a feed the expected value is true for every button; without one it turns false just
        // for checkForUpdates.
        for (const HeaderActionsRules::Button &button : HeaderActionsRules::buttons(in))
            EXPECT_EQ(button.isVisible, feed || button.action != HeaderActionsRules::Action::checkForUpdates);
    }
}
