#pragma once

#include "Managers/HotkeyAction.h"

#include <QString>

namespace larkspire {

/// The confirmation shown after a hot key ran its action.
namespace HotkeyFeedback {

/// The texts of one action: the English text shown when nothing was to be done,
/// and the symbolic plural keys of its successes and failures.
struct Keys {
    const char *emptyMessage;
    const char *successKey;
    const char *failureKey;
};

Keys keys(HotkeyAction action);

/// Colour role of the confirmation's symbol.
enum class Tint { success, warning, neutral };

/// How the confirmation looks.
struct Presentation {
    QString message;
    QString symbol;
    Tint tint = Tint::neutral;
};

/// The text for `succeeded` and `failed` items: the empty message, the failure
/// text, the success text, or "hotkey.feedback.mixed" of both, in the
/// interface language.
QString message(HotkeyAction action, int succeeded, int failed);

/// The message with its symbol and tint.
Presentation presentation(HotkeyAction action, int succeeded, int failed);

/// The plural text of a symbolic "hotkey." key for `count`; the English forms
/// stand in while no catalogue holds the key, so the key never shows.
QString pluralText(const char *key, int count);

} // namespace HotkeyFeedback
} // namespace larkspire
