#pragma once

#include <QString>
#include <functional>

namespace larkspire {

/// Localization of the texts that Shortcuts results and the rules behind them
/// show. Rules that build user texts take a `Localize` function, so that tests
/// and other callers can pass their own.
namespace IntentMessages {

/// From an English text (the key) to its text in the user's language.
using Localize = std::function<QString(const QString &key)>;

/// Looks the key up in the application's translations (context
/// "IntentMessages", translator comment "Shortcuts result"); the key itself
/// when there is no translation.
QString defaultLocalize(const QString &key);

} // namespace IntentMessages
} // namespace larkspire
