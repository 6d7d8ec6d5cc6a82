#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace larkspire {

/// Localization of the texts that Shortcuts results and the managers' rules
/// behind them show (the managers share some with the Shortcuts actions, so
/// they live here, below both). Rules that build user texts take a `Localize`
/// function, so that tests and other callers can pass their own.
namespace IntentMessages {

/// From an English text (the key) to its text in the user's language.
using Localize = std::function<QString(const QString &key)>;

/// Looks the key up in the application's translations (context
/// "IntentMessages", translator comment "Shortcuts result"); the key itself
/// when there is no translation.
QString defaultLocalize(const QString &key);

/// Fills the "%@" placeholders of a looked-up sentence with `arguments`, in
/// order and in one pass, so that an argument holding "%@" or "%1" stays as it
/// is. Placeholders without an argument are left empty.
QString fill(const QString &format, const QStringList &arguments);

/// `fill` of the default localization of an English key (UTF-8).
QString formatted(const char *key, const QStringList &arguments);

} // namespace IntentMessages
} // namespace larkspire
