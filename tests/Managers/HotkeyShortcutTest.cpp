/*
 * Checks the parts under the hot key feature that need no manager and no stored settings: labels,
 * reserved combinations, action ids, conflict rules, feedback texts and key code tables. A label
 * is looked up in steps, first among fixed key names, then in the keyboard layout, then in a US
 * table, and last as a bare key number; the label tests take these steps one at a time with a
 * scripted layout. displayString() without a notation asks the installed platform, so the test
 * that changes the notation does so inside a PlatformScope.
 */
#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Managers/HotkeyAction.h"
#include "Managers/HotkeyConflictRules.h"
#include "Managers/HotkeyFeedback.h"
#include "Managers/HotkeyShortcut.h"
#include "Platform/KeyboardLayoutProviding.h"
#include "Platform/MacKeyCodes.h"
#include "support/HotkeyModifiers.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace larkspire;
using namespace larkspire::test;

namespace {


// A code absent from `keys` answers std::nullopt, meaning the layout has nothing for it. An empty
// string in the table is a different case: an answer that the label code has to reject.
class FakeLayout : public KeyboardLayoutProviding {
public:
    QHash<quint16, QString> keys;
    std::optional<QString> translate(quint16 keyCode) const override
    {
        const auto it = keys.constFind(keyCode);
        if (it == keys.cend())
            return std::nullopt;
        return *it;
    }
};

} // namespace

TEST(HotkeyLabels, ModifiersInCommandOptionControlShiftOrderThenTheLayoutsKey)
{
    FakeLayout layout;
    // The layout answers in lower case, and the label shows it upper-cased.
    layout.keys.insert(32, QStringLiteral("u"));
    EXPECT_EQ(HotkeyShortcut(32, cmd | opt | shift).displayString(&layout), QStringLiteral("⌘⌥⇧U"));
    // Option comes before control, unlike the system menus.
    EXPECT_EQ(HotkeyShortcut(0, ctrl | opt).displayString(nullptr), QStringLiteral("⌥⌃A"));
    // Bits outside the four flags never reach a shortcut.
    EXPECT_EQ(HotkeyShortcut(0, cmd | 0x10000 | 0x800000).modifiers, cmd);
}

TEST(HotkeyLabels, TheLinuxDesktopNamesModifiersAndSpecialKeys)
{
    FakeLayout layout;
    layout.keys.insert(32, QStringLiteral("u"));
    struct Case {
        HotkeyShortcut shortcut;
        QString text;
    };
    // Control stands before Alt here, while the Mac symbols put option before control. Of these
    // keys only 32 takes its text from the layout; the others have fixed names.
    const Case cases[] = {
        {HotkeyShortcut(32, cmd | opt | shift), QStringLiteral("Super+Alt+Shift+U")},
        {HotkeyShortcut(32, cmd | opt | ctrl | shift), QStringLiteral("Super+Ctrl+Alt+Shift+U")},
        {HotkeyShortcut(123, ctrl), QStringLiteral("Ctrl+Left")},
        {HotkeyShortcut(36, cmd), QStringLiteral("Super+Return")},
        {HotkeyShortcut(122, cmd), QStringLiteral("Super+F1")},
        {HotkeyShortcut(53, ctrl | shift), QStringLiteral("Ctrl+Shift+Esc")},
        {HotkeyShortcut(69, cmd), QStringLiteral("Super+Keypad +")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.shortcut.displayString(&layout, KeyNotation::desktopNames), c.text) << qPrintable(c.text);

    // The installed platform picks the notation.
    PlatformScope scope;
    // The notation is looked up on each call: the same shortcut reads differently once the scope's
    // setting changes.
    EXPECT_EQ(HotkeyShortcut(0, cmd).displayString(), QStringLiteral("⌘A"));
    scope.info().keyNotation = KeyNotation::desktopNames;
    EXPECT_EQ(HotkeyShortcut(0, cmd).displayString(), QStringLiteral("Super+A"));
}

TEST(HotkeyLabels, NamedKeysWinOverTheLayout)
{
    FakeLayout layout;
    // The layout claims "x" for these keys, so a lookup that asked it first would give X instead
    // of the fixed name.
    for (quint16 code : {49, 53, 36, 122, 83})
        layout.keys.insert(code, QStringLiteral("x"));
    const struct {
        quint16 keyCode;
        QString label;
    } cases[] = {
        {49, QStringLiteral("Space")}, {53, QStringLiteral("Esc")},      {36, QStringLiteral("↩")},
        {122, QStringLiteral("F1")},   {83, QStringLiteral("Keypad 1")}, {76, QStringLiteral("Keypad Enter")},
        {114, QStringLiteral("Help")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HotkeyShortcut::keyLabel(c.keyCode, &layout), c.label) << c.keyCode;
}

TEST(HotkeyLabels, UnusableLayoutAnswersFallBackToUSThenKeyNumber)
{
    FakeLayout layout;
    // Three kinds of answer that cannot serve as a label: a blank, a control character and an
    // empty string. Each falls through to the US name of that key.
    layout.keys.insert(32, QStringLiteral(" "));
    layout.keys.insert(0, QStringLiteral("\u0001"));
    layout.keys.insert(12, QString());
    layout.keys.insert(13, QStringLiteral("\u00e9")); // é upper-cases as É
    EXPECT_EQ(HotkeyShortcut::keyLabel(32, &layout), QStringLiteral("U"));
    EXPECT_EQ(HotkeyShortcut::keyLabel(0, &layout), QStringLiteral("A"));
    EXPECT_EQ(HotkeyShortcut::keyLabel(12, &layout), QStringLiteral("Q"));
    EXPECT_EQ(HotkeyShortcut::keyLabel(13, &layout), QStringLiteral("\u00c9"));
    // With no layout at all the US table answers directly.
    EXPECT_EQ(HotkeyShortcut::keyLabel(42, nullptr), QStringLiteral("\\"));
    // Neither the layout nor the US table names key 10, so its number is all that is left to show.
    EXPECT_EQ(HotkeyShortcut::keyLabel(10, &layout), QStringLiteral("Key 10"));
}

TEST(HotkeyLabels, ReservedCombinationsMatchExactly)
{
    // Pins the size of the set, so a combination added or removed there needs a change here too.
    EXPECT_EQ(HotkeyShortcut::reservedCombinations().size(), 20);
    EXPECT_TRUE(HotkeyShortcut(12, cmd).isReservedBySystem());          // ⌘Q
    EXPECT_TRUE(HotkeyShortcut(21, cmd | shift).isReservedBySystem());  // ⌘⇧4
    EXPECT_TRUE(HotkeyShortcut(49, ctrl).isReservedBySystem());         // ⌃Space
    EXPECT_TRUE(HotkeyShortcut(53, cmd | opt).isReservedBySystem());    // ⌘⌥Esc
    // Key and modifiers must both match. One extra modifier is enough to make a combination free,
    // as with ⌘⇧Q beside the reserved ⌘Q.
    EXPECT_FALSE(HotkeyShortcut(12, cmd | shift).isReservedBySystem()); // ⌘⇧Q
    EXPECT_FALSE(HotkeyShortcut(46, cmd | shift).isReservedBySystem()); // ⌘⇧M, although ⌘M is
    EXPECT_FALSE(HotkeyShortcut(49, opt).isReservedBySystem());         // ⌥Space
    // Either of the two modifiers is enough; option and shift together are not.
    EXPECT_TRUE(HotkeyShortcut(0, ctrl).hasCommandOrControl());
    EXPECT_FALSE(HotkeyShortcut(32, opt | shift).hasCommandOrControl());
}

TEST(HotkeyActionIds, PositionPlusOneBothWays)
{
    int expected = 1;
    // Ids follow the order of allCases(), so inserting or moving an action there shifts the ids of
    // those after it.
    for (HotkeyAction action : HotkeyActions::allCases()) {
        EXPECT_EQ(HotkeyActions::hotKeyID(action), expected);
        EXPECT_EQ(HotkeyActions::fromHotKeyID(expected), action);
        ++expected;
    }
    EXPECT_FALSE(HotkeyActions::fromHotKeyID(0));
    // There are five actions, so 6 is the first id past the end and 0 lies just before the start.
    // Both give no action.
    EXPECT_FALSE(HotkeyActions::fromHotKeyID(6));
    EXPECT_EQ(HotkeyActions::localizedName(HotkeyAction::ejectAll), QStringLiteral("Eject All External Disks"));
}

TEST(HotkeyConflicts, ConflictNamesTheOtherHolderAndDuplicatesMapToTheEarliest)
{
    const HotkeyShortcut m(46, cmd | shift);
    const HotkeyAssignments assigned{{HotkeyAction::unmountAll, HotkeyShortcut(32, cmd | opt | shift)},
                                     {HotkeyAction::mountAll, m}};
    // The second argument is the action that wants the shortcut. Its own entry is passed over,
    // which is why the next line finds no conflict although mountAll holds exactly that shortcut.
    EXPECT_EQ(HotkeyConflictRules::conflict(m, HotkeyAction::unmountAll, assigned), HotkeyAction::mountAll);
    EXPECT_EQ(HotkeyConflictRules::conflict(m, HotkeyAction::mountAll, assigned), std::nullopt);
    // ⌘M and ⌘⇧M share a key but differ in modifiers, so they can coexist.
    EXPECT_EQ(HotkeyConflictRules::conflict(HotkeyShortcut(46, cmd), HotkeyAction::ejectAll, assigned), std::nullopt);

    const HotkeyShortcut e(14, cmd | shift);
    const HotkeyAssignments shared{{HotkeyAction::unmountAll, e},
                                   {HotkeyAction::mountAll, m},
                                   {HotkeyAction::ejectAll, e},
                                   {HotkeyAction::unmountAllShares, e}};
    // Three actions hold the same shortcut. The first in action order keeps it, and both later
    // ones point to that first one, not to each other. The holder itself has no entry.
    const QMap<HotkeyAction, HotkeyAction> expected{{HotkeyAction::ejectAll, HotkeyAction::unmountAll},
                                                    {HotkeyAction::unmountAllShares, HotkeyAction::unmountAll}};
    EXPECT_EQ(HotkeyConflictRules::duplicates(shared), expected);
}

TEST(HotkeyFeedbackTexts, OutcomesPickTextSymbolAndTint)
{
    // The two numbers are successes and failures. Both at zero means that nothing was attempted,
    // which is neutral and not a success.
    const auto empty = HotkeyFeedback::presentation(HotkeyAction::unmountAll, 0, 0);
    EXPECT_EQ(empty.message, QStringLiteral("Nothing to unmount"));
    EXPECT_EQ(empty.symbol, QStringLiteral("info.circle.fill"));
    EXPECT_EQ(empty.tint, HotkeyFeedback::Tint::neutral);

    // 3 attempted, 1 failed.
    const auto mixed = HotkeyFeedback::presentation(HotkeyAction::unmountAll, 2, 1);
    EXPECT_EQ(mixed.message, QStringLiteral("Unmounted 2 volumes, 1 failed"));
    EXPECT_EQ(mixed.symbol, QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(mixed.tint, HotkeyFeedback::Tint::warning);

    // With no success at all the sentence changes to "Could not", and its number is the count of
    // failures.
    const auto failures = HotkeyFeedback::presentation(HotkeyAction::ejectAll, 0, 3);
    EXPECT_EQ(failures.message, QStringLiteral("Could not eject 3 disks"));
    EXPECT_EQ(failures.tint, HotkeyFeedback::Tint::warning);

    // A count of one takes the singular noun.
    const auto success = HotkeyFeedback::presentation(HotkeyAction::mountAllShares, 1, 0);
    EXPECT_EQ(success.message, QStringLiteral("Mounted 1 network share"));
    EXPECT_EQ(success.symbol, QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(success.tint, HotkeyFeedback::Tint::success);

    EXPECT_EQ(HotkeyFeedback::message(HotkeyAction::unmountAllShares, 0, 0),
              QStringLiteral("No network shares to unmount"));
}

TEST(HotkeyKeyPositions, MacKeyCodesMapToTheSameXPositionAndBack)
{
    EXPECT_EQ(MacKeyCodes::xKeyCode(32), 30u); // U
    EXPECT_EQ(MacKeyCodes::xKeyCode(46), 58u); // M
    EXPECT_EQ(MacKeyCodes::xKeyCode(12), 24u); // Q, where AZERTY has A
    EXPECT_EQ(MacKeyCodes::xKeyCode(49), 65u); // Space
    EXPECT_EQ(MacKeyCodes::xKeyCode(55), std::nullopt); // ⌘ itself
    QSet<quint32> seen;
    // Walks all 128 codes and skips those without a position. Two Mac codes sharing an X code
    // would make the way back ambiguous, so uniqueness and the round trip are checked together.
    for (int mac = 0; mac < 128; ++mac) {
        if (std::optional<quint32> x = MacKeyCodes::xKeyCode(quint16(mac))) {
            EXPECT_FALSE(seen.contains(*x)) << "two keys at X code " << *x;
            seen.insert(*x);
            EXPECT_EQ(MacKeyCodes::fromXKeyCode(*x), quint16(mac));
        }
    }
    EXPECT_EQ(MacKeyCodes::fromQtKey(Qt::Key_K, false), 40);
    EXPECT_EQ(MacKeyCodes::fromQtKey(Qt::Key_NumberSign, false), 20); // ⇧3 on a US keyboard
    // The flag marks a keypad key: 83 is "Keypad 1", not the 1 in the number row. Key_Enter on the
    // next line gives the keypad's 76 even without the flag.
    EXPECT_EQ(MacKeyCodes::fromQtKey(Qt::Key_1, true), 83);
    EXPECT_EQ(MacKeyCodes::fromQtKey(Qt::Key_Enter, false), 76);
    // A modifier pressed alone yields no key code, so it cannot become the key of a shortcut.
    EXPECT_EQ(MacKeyCodes::fromQtKey(Qt::Key_Shift, false), std::nullopt);
}
