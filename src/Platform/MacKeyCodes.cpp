/*
 * Translates key positions between macOS key codes, X key codes and Qt key values. One list of
 * position pairs feeds two hash tables, one for each direction, so both directions agree as long
 * as no code occurs twice in the list. Qt values take another path: two small arrays are scanned
 * in order, the keypad's first when the caller asks for it. A key that isn't listed gives an empty
 * optional, never 0, because 0 is itself a macOS key code.
 */
#include "Platform/MacKeyCodes.h"

#include <QHash>

namespace larkspire::MacKeyCodes {
namespace {

// One physical key in both numberings. Each number may occur in only one pair: the tables are
// filled with QHash::insert, which overwrites, so a repeated code would leave only its last pair
// reachable in that direction.
struct Pair {
    quint16 mac;
    quint32 x;
};

// macOS key code → X key code of the same position (evdev + 8). Modifier keys
// and the Japanese input-mode keys are left out: no shortcut names them.
constexpr Pair kPositions[] = {
    {0, 38},   {1, 39},   {2, 40},   {3, 41},   {4, 43},   {5, 42},   {6, 52},   {7, 53},
    {8, 54},   {9, 55},   {10, 94},  {11, 56},  {12, 24},  {13, 25},  {14, 26},  {15, 27},
    {16, 29},  {17, 28},  {18, 10},  {19, 11},  {20, 12},  {21, 13},  {22, 15},  {23, 14},
    {24, 21},  {25, 18},  {26, 16},  {27, 20},  {28, 17},  {29, 19},  {30, 35},  {31, 32},
    {32, 30},  {33, 34},  {34, 31},  {35, 33},  {36, 36},  {37, 46},  {38, 44},  {39, 48},
    {40, 45},  {41, 47},  {42, 51},  {43, 59},  {44, 61},  {45, 57},  {46, 58},  {47, 60},
    {48, 23},  {49, 65},  {50, 49},  {51, 22},  {53, 9},   {64, 195}, {65, 91},  {67, 63},
    {69, 86},  {71, 77},  {72, 123}, {73, 122}, {74, 121}, {75, 106}, {76, 104}, {78, 82},
    {79, 196}, {80, 197}, {81, 125}, {82, 90},  {83, 87},  {84, 88},  {85, 89},  {86, 83},
    {87, 84},  {88, 85},  {89, 79},  {90, 198}, {91, 80},  {92, 81},  {93, 132}, {94, 97},
    {95, 103}, {96, 71},  {97, 72},  {98, 73},  {99, 69},  {100, 74}, {101, 75}, {103, 95},
    {105, 191}, {106, 194}, {107, 192}, {109, 76}, {110, 135}, {111, 96}, {113, 193}, {114, 118},
    {115, 110}, {116, 112}, {117, 119}, {118, 70}, {119, 115}, {120, 68}, {121, 117}, {122, 67},
    {123, 113}, {124, 114}, {125, 116}, {126, 111},
};

// Built on the first call and kept until the program ends. Initialisation of a local static is
// thread-safe and the table is const afterwards, so lookups need no lock.
const QHash<quint16, quint32> &macToX()
{
    static const QHash<quint16, quint32> table = [] {
        QHash<quint16, quint32> t;
        for (const Pair &p : kPositions)
            t.insert(p.mac, p.x);
        return t;
    }();
    return table;
}

// The same pairs turned round, so a new key is added to `kPositions` alone and both directions
// pick it up. Example: the pair {36, 36} maps to itself, while {0, 38} makes X code 38 give 0.
const QHash<quint32, quint16> &xToMac()
{
    static const QHash<quint32, quint16> table = [] {
        QHash<quint32, quint16> t;
        for (const Pair &p : kPositions)
            t.insert(p.x, p.mac);
        return t;
    }();
    return table;
}

// Links a Qt key value to a macOS key code. Several values may share a code, as Key_1 and
// Key_Exclam share 18, so these arrays can't be inverted to get one Qt key per code. Within one
// array a key should occur once, since the scan stops at its first match.
struct QtPair {
    int key;
    quint16 mac;
};

// What a US keyboard sends for each key, plain and shifted.
constexpr QtPair kUSKeys[] = {
    {Qt::Key_A, 0},  {Qt::Key_B, 11}, {Qt::Key_C, 8},  {Qt::Key_D, 2},  {Qt::Key_E, 14}, {Qt::Key_F, 3},
    {Qt::Key_G, 5},  {Qt::Key_H, 4},  {Qt::Key_I, 34}, {Qt::Key_J, 38}, {Qt::Key_K, 40}, {Qt::Key_L, 37},
    {Qt::Key_M, 46}, {Qt::Key_N, 45}, {Qt::Key_O, 31}, {Qt::Key_P, 35}, {Qt::Key_Q, 12}, {Qt::Key_R, 15},
    {Qt::Key_S, 1},  {Qt::Key_T, 17}, {Qt::Key_U, 32}, {Qt::Key_V, 9},  {Qt::Key_W, 13}, {Qt::Key_X, 7},
    {Qt::Key_Y, 16}, {Qt::Key_Z, 6},
    {Qt::Key_0, 29}, {Qt::Key_1, 18}, {Qt::Key_2, 19}, {Qt::Key_3, 20}, {Qt::Key_4, 21},
    {Qt::Key_5, 23}, {Qt::Key_6, 22}, {Qt::Key_7, 26}, {Qt::Key_8, 28}, {Qt::Key_9, 25},
    {Qt::Key_ParenRight, 29}, {Qt::Key_Exclam, 18}, {Qt::Key_At, 19}, {Qt::Key_NumberSign, 20},
    {Qt::Key_Dollar, 21}, {Qt::Key_Percent, 23}, {Qt::Key_AsciiCircum, 22}, {Qt::Key_Ampersand, 26},
    {Qt::Key_Asterisk, 28}, {Qt::Key_ParenLeft, 25},
    {Qt::Key_Equal, 24}, {Qt::Key_Plus, 24}, {Qt::Key_Minus, 27}, {Qt::Key_Underscore, 27},
    {Qt::Key_BracketRight, 30}, {Qt::Key_BraceRight, 30}, {Qt::Key_BracketLeft, 33}, {Qt::Key_BraceLeft, 33},
    {Qt::Key_Apostrophe, 39}, {Qt::Key_QuoteDbl, 39}, {Qt::Key_Semicolon, 41}, {Qt::Key_Colon, 41},
    {Qt::Key_Backslash, 42}, {Qt::Key_Bar, 42}, {Qt::Key_Comma, 43}, {Qt::Key_Less, 43},
    {Qt::Key_Slash, 44}, {Qt::Key_Question, 44}, {Qt::Key_Period, 47}, {Qt::Key_Greater, 47},
    {Qt::Key_QuoteLeft, 50}, {Qt::Key_AsciiTilde, 50},
    {Qt::Key_Return, 36}, {Qt::Key_Tab, 48}, {Qt::Key_Backtab, 48}, {Qt::Key_Space, 49},
    {Qt::Key_Backspace, 51}, {Qt::Key_Escape, 53}, {Qt::Key_Delete, 117}, {Qt::Key_Help, 114},
    {Qt::Key_Insert, 114}, {Qt::Key_Home, 115}, {Qt::Key_End, 119}, {Qt::Key_PageUp, 116},
    {Qt::Key_PageDown, 121}, {Qt::Key_Left, 123}, {Qt::Key_Right, 124}, {Qt::Key_Down, 125},
    {Qt::Key_Up, 126}, {Qt::Key_Clear, 71}, {Qt::Key_Menu, 110},
    {Qt::Key_F1, 122}, {Qt::Key_F2, 120}, {Qt::Key_F3, 99}, {Qt::Key_F4, 118}, {Qt::Key_F5, 96},
    {Qt::Key_F6, 97}, {Qt::Key_F7, 98}, {Qt::Key_F8, 100}, {Qt::Key_F9, 101}, {Qt::Key_F10, 109},
    {Qt::Key_F11, 103}, {Qt::Key_F12, 111}, {Qt::Key_F13, 105}, {Qt::Key_F14, 107}, {Qt::Key_F15, 113},
    {Qt::Key_F16, 106}, {Qt::Key_F17, 64}, {Qt::Key_F18, 79}, {Qt::Key_F19, 80}, {Qt::Key_F20, 90},
};

// The keypad's own keys, for key values that come with the keypad flag.
constexpr QtPair kKeypadKeys[] = {
    {Qt::Key_0, 82}, {Qt::Key_1, 83}, {Qt::Key_2, 84}, {Qt::Key_3, 85}, {Qt::Key_4, 86},
    {Qt::Key_5, 87}, {Qt::Key_6, 88}, {Qt::Key_7, 89}, {Qt::Key_8, 91}, {Qt::Key_9, 92},
    {Qt::Key_Period, 65}, {Qt::Key_Comma, 65}, {Qt::Key_Asterisk, 67}, {Qt::Key_Plus, 69},
    {Qt::Key_Slash, 75}, {Qt::Key_Minus, 78}, {Qt::Key_Equal, 81}, {Qt::Key_Enter, 76},
    {Qt::Key_Return, 76}, {Qt::Key_Clear, 71},
};

} // namespace

// Example: 49 gives 65, while 52 isn't in the list and gives nothing.
std::optional<quint32> xKeyCode(quint16 macKeyCode)
{
    const auto it = macToX().constFind(macKeyCode);
    // Comparing with `cend()` from a second call is valid because `macToX()` returns a reference
    // to the same table each time.
    if (it == macToX().cend())
        return std::nullopt;
    return *it;
}

// The inverse of `xKeyCode` for listed keys: 65 gives 49 again. X codes outside the list give
// nothing.
std::optional<quint16> fromXKeyCode(quint32 xKeyCode)
{
    const auto it = xToMac().constFind(xKeyCode);
    if (it == xToMac().cend())
        return std::nullopt;
    return *it;
}

// The keypad flag changes the answer for keys that exist twice: Key_1 gives 83 with it and 18
// without, and Key_Return gives 76 or 36.
std::optional<quint16> fromQtKey(int qtKey, bool keypad)
{
    // A miss here isn't final. Key_Left with the flag set has no keypad entry, so it falls through
    // to the general list and gives 123.
    if (keypad) {
        for (const QtPair &p : kKeypadKeys) {
            if (p.key == qtKey)
                return p.mac;
        }
    }
    // Key_Enter without the keypad flag still is the keypad's Enter key.
    if (qtKey == Qt::Key_Enter)
        return quint16(76);
    // Shifted symbols have their own entries, so no modifier state is needed: Key_Question and
    // Key_Slash both give 44.
    for (const QtPair &p : kUSKeys) {
        if (p.key == qtKey)
            return p.mac;
    }
    return std::nullopt;
}

} // namespace larkspire::MacKeyCodes
