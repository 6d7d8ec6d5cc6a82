/*
 * Turns the counts of a finished bulk action into a message with a symbol and a tint. The text
 * comes from message, which picks the action's keys and passes them with a count to pluralText;
 * that asks the translation catalogue first and then the English table. Counts below one are
 * treated as none when the text and the symbol are chosen. Nothing is kept between calls.
 */
#include "Managers/HotkeyFeedback.h"

#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QLocale>

namespace larkspire::HotkeyFeedback {
namespace {

constexpr char kContext[] = "HotkeyFeedback";

// One row of the fallback table: `one` serves a count of exactly 1, `other` serves the rest, 0
// included.
struct EnglishForms {
    const char *key;
    const char *one;
    const char *other;
};

// The English wording of the symbolic keys, used while no catalogue has them.
constexpr EnglishForms kEnglish[] = {
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.unmounted"), "Unmounted %n volume", "Unmounted %n volumes"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.unmount.failed"), "Could not unmount %n volume", "Could not unmount %n volumes"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.mounted"), "Mounted %n volume", "Mounted %n volumes"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.mount.failed"), "Could not mount %n volume", "Could not mount %n volumes"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.ejected"), "Ejected %n disk", "Ejected %n disks"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.eject.failed"), "Could not eject %n disk", "Could not eject %n disks"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.shares.mounted"), "Mounted %n network share", "Mounted %n network shares"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.shares.mount.failed"), "Could not mount %n network share", "Could not mount %n network shares"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.shares.unmounted"), "Unmounted %n network share", "Unmounted %n network shares"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.shares.unmount.failed"), "Could not unmount %n network share", "Could not unmount %n network shares"},
    {QT_TRANSLATE_N_NOOP("HotkeyFeedback", "hotkey.failed"), "%n failed", "%n failed"},
};

QString translated(const char *text)
{
    return QCoreApplication::translate(kContext, text);
}

} // namespace

Keys keys(HotkeyAction action)
{
    switch (action) {
    case HotkeyAction::unmountAll:
        return {QT_TRANSLATE_NOOP("HotkeyFeedback", "Nothing to unmount"), "hotkey.unmounted", "hotkey.unmount.failed"};
    case HotkeyAction::mountAll:
        return {QT_TRANSLATE_NOOP("HotkeyFeedback", "Nothing to mount"), "hotkey.mounted", "hotkey.mount.failed"};
    case HotkeyAction::ejectAll:
        return {QT_TRANSLATE_NOOP("HotkeyFeedback", "Nothing to eject"), "hotkey.ejected", "hotkey.eject.failed"};
    case HotkeyAction::mountAllShares:
        return {QT_TRANSLATE_NOOP("HotkeyFeedback", "No network shares to mount"), "hotkey.shares.mounted",
                "hotkey.shares.mount.failed"};
    case HotkeyAction::unmountAllShares:
        return {QT_TRANSLATE_NOOP("HotkeyFeedback", "No network shares to unmount"), "hotkey.shares.unmounted",
                "hotkey.shares.unmount.failed"};
    }
    return {"", "", ""};
}

QString pluralText(const char *key, int count)
{
    const QString text = QCoreApplication::translate(kContext, key, nullptr, count);
    // A lookup without a translation returns its source text, and the keys contain no %n, so an
    // unchanged key means that no catalogue has it.
    if (text != QLatin1String(key))
        return text;
    for (const EnglishForms &forms : kEnglish) {
        if (qstrcmp(forms.key, key) == 0) {
            // The number is filled in here because translate only saw the key. A count of 3 for
            // "hotkey.mounted" gives "Mounted 3 volumes".
            QString english = QString::fromUtf8(count == 1 ? forms.one : forms.other);
            return english.replace(QStringLiteral("%n"), QLocale().toString(count));
        }
    }
    // A key that is missing from the table too comes back as it is, so a new key needs a row in
    // kEnglish.
    return text;
}

QString message(HotkeyAction action, int succeeded, int failed)
{
    const Keys texts = keys(action);
    if (succeeded < 1 && failed < 1)
        return translated(texts.emptyMessage);
    if (succeeded < 1)
        return pluralText(texts.failureKey, failed);
    if (failed < 1)
        return pluralText(texts.successKey, succeeded);
    const QString mixed = SymbolicText::localized("HotkeyFeedback", "hotkey.feedback.mixed", "%1, %2");
    // Both texts go in through one arg call, so a % sequence in the first is not taken for a
    // placeholder. With the English pattern, mountAll with 3 and 1 gives "Mounted 3 volumes, 1
    // failed".
    return mixed.arg(pluralText(texts.successKey, succeeded), pluralText("hotkey.failed", failed));
}

Presentation presentation(HotkeyAction action, int succeeded, int failed)
{
    Presentation result;
    result.message = message(action, succeeded, failed);
    // The same test as in message, so the neutral look goes with the empty message.
    if (succeeded < 1 && failed < 1) {
        result.symbol = QStringLiteral("info.circle.fill");
        result.tint = Tint::neutral;
    } else if (failed > 0) {
        // One failure is enough for the warning, even beside three successes.
        result.symbol = QStringLiteral("exclamationmark.triangle.fill");
        result.tint = Tint::warning;
    } else {
        result.symbol = QStringLiteral("checkmark.circle.fill");
        result.tint = Tint::success;
    }
    return result;
}

} // namespace larkspire::HotkeyFeedback
