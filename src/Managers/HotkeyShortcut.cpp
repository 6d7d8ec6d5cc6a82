/*
 * Turns a key code and its modifier flags into text for the user, and tells whether a combination
 * is on the reserved list. The displayString() without arguments takes the layout and notation
 * from the installed platform and passes them to the other overload, which writes either symbols
 * or desktop names. Both notations get their key text from keyLabel(), which tries fixed symbols,
 * translated names, the layout and the US table in that order; the desktop notation puts its own
 * names for some keys first. The lookup tables are built on first use and then stay unchanged.
 */
#include "Managers/HotkeyShortcut.h"

#include "Platform/KeyboardLayoutProviding.h"
#include "Platform/Platform.h"

#include <QCoreApplication>
#include <QStringList>

namespace larkspire {
namespace {

// N is deduced from the array, so rows can be added without updating a count. If a code appears
// twice, the later row replaces the earlier one.
template <std::size_t N>
QHash<quint16, QString> table(const std::pair<quint16, const char *> (&rows)[N])
{
    QHash<quint16, QString> result;
    for (const auto &[code, text] : rows)
        result.insert(code, QString::fromUtf8(text));
    return result;
}

// A layout's answer only names a key when it starts with a visible character.
bool isPrintable(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Converting to UCS-4 judges a character outside the basic plane as one code point. Its first
    // QChar alone would be half of a surrogate pair.
    const char32_t first = text.toUcs4().value(0);
    const QChar::Category category = QChar::category(first);
    if (category == QChar::Other_Control || category == QChar::Other_Format)
        return false;
    return !QChar::isSpace(first);
}

// The names a Linux desktop gives the keys the Mac labels with a symbol.
std::optional<QString> desktopShortcutKeyName(quint16 keyCode)
{
    // These are the keys whose entry in specialKeyLabels() is a sign. Function keys fall through
    // to nullopt because "F1" reads the same in both notations.
    switch (keyCode) {
    case 36:
        return QCoreApplication::translate("HotkeyShortcut", "Return", "Key name in a shortcut on the Linux desktop");
    case 48:
        return QCoreApplication::translate("HotkeyShortcut", "Tab", "Key name in a shortcut on the Linux desktop");
    case 51:
        return QCoreApplication::translate("HotkeyShortcut", "Backspace", "Key name in a shortcut on the Linux desktop");
    case 117:
        return QCoreApplication::translate("HotkeyShortcut", "Delete", "Key name in a shortcut on the Linux desktop");
    case 123:
        return QCoreApplication::translate("HotkeyShortcut", "Left", "Key name in a shortcut on the Linux desktop");
    case 124:
        return QCoreApplication::translate("HotkeyShortcut", "Right", "Key name in a shortcut on the Linux desktop");
    case 125:
        return QCoreApplication::translate("HotkeyShortcut", "Down", "Key name in a shortcut on the Linux desktop");
    case 126:
        return QCoreApplication::translate("HotkeyShortcut", "Up", "Key name in a shortcut on the Linux desktop");
    case 115:
        return QCoreApplication::translate("HotkeyShortcut", "Home", "Key name in a shortcut on the Linux desktop");
    case 119:
        return QCoreApplication::translate("HotkeyShortcut", "End", "Key name in a shortcut on the Linux desktop");
    case 116:
        return QCoreApplication::translate("HotkeyShortcut", "Page Up", "Key name in a shortcut on the Linux desktop");
    case 121:
        return QCoreApplication::translate("HotkeyShortcut", "Page Down",
                                           "Key name in a shortcut on the Linux desktop");
    default:
        return std::nullopt;
    }
}

// With a null layout, code 8 with command and shift gives "Super+Shift+C": the key has no desktop
// name, so keyLabel() supplies the "C" from the US table.
QString desktopShortcutText(const HotkeyShortcut &shortcut, const KeyboardLayoutProviding *layout)
{
    QStringList parts;
    if (shortcut.modifiers & HotkeyShortcut::command)
        parts << QCoreApplication::translate("HotkeyShortcut", "Super",
                                             "Modifier key name in a shortcut on the Linux desktop (the ⌘ key)");
    if (shortcut.modifiers & HotkeyShortcut::control)
        parts << QCoreApplication::translate("HotkeyShortcut", "Ctrl",
                                             "Modifier key name in a shortcut on the Linux desktop (the ⌃ key)");
    if (shortcut.modifiers & HotkeyShortcut::option)
        parts << QCoreApplication::translate("HotkeyShortcut", "Alt",
                                             "Modifier key name in a shortcut on the Linux desktop (the ⌥ key)");
    if (shortcut.modifiers & HotkeyShortcut::shift)
        parts << QCoreApplication::translate("HotkeyShortcut", "Shift",
                                             "Modifier key name in a shortcut on the Linux desktop (the ⇧ key)");
    // value_or() evaluates its argument even when a desktop name exists. For those keys keyLabel()
    // returns at its first lookup, before it would ask the layout.
    parts << desktopShortcutKeyName(shortcut.keyCode).value_or(HotkeyShortcut::keyLabel(shortcut.keyCode, layout));
    return parts.join(u'+');
}

} // namespace

bool HotkeyShortcut::isReservedBySystem() const
{
    // The whole modifier set must match: code 8 with command is reserved, but code 8 with command
    // and shift is not.
    return reservedCombinations().contains(*this);
}

QString HotkeyShortcut::displayString() const
{
    return displayString(systemLayout(), systemNotation());
}

KeyNotation HotkeyShortcut::systemNotation()
{
    // The installed check comes first, so current() is reached only with a platform in place. A
    // platform without info also gets the symbols.
    return Platform::isInstalled() && Platform::current().info ? Platform::current().info->keyNotation
                                                               : KeyNotation::macSymbols;
}

QString HotkeyShortcut::displayString(const KeyboardLayoutProviding *layout, KeyNotation notation) const
{
    if (notation == KeyNotation::desktopNames)
        return desktopShortcutText(*this, layout);
    // The row order is the output order, and here option precedes control, unlike in the desktop
    // text. Modifiers 0x1A0000 contain 0x100000, 0x80000 and 0x20000, which gives "⌘⌥⇧".
    static const std::pair<quint32, const char *> symbols[] = {
        {command, "⌘"}, {option, "⌥"}, {control, "⌃"}, {shift, "⇧"}};
    QString text;
    for (const auto &[flag, symbol] : symbols) {
        if (modifiers & flag)
            text += QString::fromUtf8(symbol);
    }
    return text + keyLabel(keyCode, layout);
}

QString HotkeyShortcut::keyLabel(quint16 keyCode, const KeyboardLayoutProviding *layout)
{
    // Fixed symbols come before the layout, so code 36 reads "↩" whatever the layout answers for
    // it.
    if (const auto it = specialKeyLabels().constFind(keyCode); it != specialKeyLabels().cend())
        return *it;
    // Keypad keys must be named before the layout is asked: code 83 becomes "Keypad 1", distinct
    // from the "1" of code 18.
    if (std::optional<QString> named = localizedKeyLabel(keyCode))
        return *named;
    if (layout) {
        // An empty, blank or control-character answer is passed over and the US label is tried
        // instead.
        if (std::optional<QString> typed = layout->translate(keyCode); typed && isPrintable(*typed))
            return typed->toUpper();
    }
    if (const auto it = usKeyLabels().constFind(keyCode); it != usKeyLabels().cend())
        return *it;
    // Code 10 is in none of the tables, so without a layout it reads "Key 10".
    return QCoreApplication::translate("HotkeyShortcut", "Key %1", "Shortcut label for an unnamed key code")
        .arg(keyCode);
}

std::optional<QString> HotkeyShortcut::localizedKeyLabel(int keyCode)
{
    // These words are translated on each call, so they follow the current language; a static table
    // would keep the language of its first use.
    switch (keyCode) {
    case 49:
        return QCoreApplication::translate("HotkeyShortcut", "Space", "Shortcut label: Space bar");
    case 53:
        return QCoreApplication::translate("HotkeyShortcut", "Esc", "Shortcut label: Escape key");
    case 71:
        return QCoreApplication::translate("HotkeyShortcut", "Keypad Clear", "Shortcut label: keypad Clear key");
    case 76:
        return QCoreApplication::translate("HotkeyShortcut", "Keypad Enter", "Shortcut label: keypad Enter key");
    case 114:
        return QCoreApplication::translate("HotkeyShortcut", "Help", "Shortcut label: Help key");
    default:
        break;
    }
    // The range check must precede the cast to 16 bits. Otherwise 65618 would wrap to 82 and be
    // labelled "Keypad 0".
    if (keyCode < 0 || keyCode > 0xFFFF)
        return std::nullopt;
    const auto it = keypadSymbols().constFind(quint16(keyCode));
    if (it == keypadSymbols().cend())
        return std::nullopt;
    return QCoreApplication::translate("HotkeyShortcut", "Keypad %1", "Shortcut label: a keypad key, e.g. Keypad 5")
        .arg(*it);
}

const KeyboardLayoutProviding *HotkeyShortcut::systemLayout()
{
    // A null result is valid input for keyLabel(), which then skips the layout step.
    return Platform::isInstalled() ? Platform::current().keyboardLayout : nullptr;
}

const QHash<quint16, QString> &HotkeyShortcut::specialKeyLabels()
{
    static const std::pair<quint16, const char *> rows[] = {
        {36, "↩"},   {48, "⇥"},   {51, "⌫"},   {117, "⌦"},  {123, "←"},  {124, "→"},  {125, "↓"},  {126, "↑"},
        {115, "↖"},  {119, "↘"},  {116, "⇞"},  {121, "⇟"},  {122, "F1"}, {120, "F2"}, {99, "F3"},  {118, "F4"},
        {96, "F5"},  {97, "F6"},  {98, "F7"},  {100, "F8"}, {101, "F9"}, {109, "F10"}, {103, "F11"}, {111, "F12"},
        {105, "F13"}, {107, "F14"}, {113, "F15"}, {106, "F16"}, {64, "F17"}, {79, "F18"}, {80, "F19"}, {90, "F20"},
    };
    static const QHash<quint16, QString> labels = table(rows);
    return labels;
}

// Holds just the sign; localizedKeyLabel() adds the translated word around it, so 87 becomes
// "Keypad 5".
const QHash<quint16, QString> &HotkeyShortcut::keypadSymbols()
{
    static const std::pair<quint16, const char *> rows[] = {
        {82, "0"}, {83, "1"}, {84, "2"}, {85, "3"}, {86, "4"}, {87, "5"}, {88, "6"}, {89, "7"},
        {91, "8"}, {92, "9"}, {65, "."}, {67, "*"}, {69, "+"}, {75, "/"}, {78, "-"}, {81, "="},
    };
    static const QHash<quint16, QString> symbols = table(rows);
    return symbols;
}

// Labels by position on a US keyboard, used as the fallback. Code 0 is "A" here, while a French
// layout would answer "Q" first.
const QHash<quint16, QString> &HotkeyShortcut::usKeyLabels()
{
    static const std::pair<quint16, const char *> rows[] = {
        {0, "A"},  {11, "B"}, {8, "C"},  {2, "D"},  {14, "E"}, {3, "F"},  {5, "G"},  {4, "H"},  {34, "I"},
        {38, "J"}, {40, "K"}, {37, "L"}, {46, "M"}, {45, "N"}, {31, "O"}, {35, "P"}, {12, "Q"}, {15, "R"},
        {1, "S"},  {17, "T"}, {32, "U"}, {9, "V"},  {13, "W"}, {7, "X"},  {16, "Y"}, {6, "Z"},
        {29, "0"}, {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {23, "5"}, {22, "6"}, {26, "7"}, {28, "8"},
        {25, "9"}, {24, "="}, {27, "-"}, {30, "]"}, {33, "["}, {39, "'"}, {41, ";"}, {42, "\\"}, {43, ","},
        {44, "/"}, {47, "."}, {50, "`"},
    };
    static const QHash<quint16, QString> labels = table(rows);
    return labels;
}

// The same key may appear with different flags, and each pair counts separately: code 6 is listed
// with command and again with command and shift. The entry {49, control} is ⌃Space.
const QList<HotkeyShortcut> &HotkeyShortcut::reservedCombinations()
{
    static const QList<HotkeyShortcut> combinations = {
        {8, command},          {9, command},          {7, command},          {6, command},
        {0, command},          {12, command},         {13, command},         {4, command},
        {46, command},         {48, command},         {49, command},         {43, command},
        {50, command},         {6, command | shift},  {48, command | shift}, {20, command | shift},
        {21, command | shift}, {23, command | shift}, {49, control},         {53, command | option},
    };
    return combinations;
}

} // namespace larkspire
