#pragma once

#include <QString>

namespace larkspire {

/// Texts whose translation key is a symbol rather than their English wording
/// ("Accessibility Busy", "Accessibility Percent Used"). An installed
/// translation of the key wins; without one the English wording is used, so
/// that the key itself never reaches the screen.
///
/// The English wording is also the message's disambiguation: the message
/// extractor (scripts/update-translations) files each call under its context,
/// key and wording, so translators see the wording and a changed wording asks
/// for a new translation.
namespace SymbolicText {

QString localized(const char *context, const char *key, const char *english);

/// A text about `count` things: the installed translation of `key` (its
/// plural forms chosen by Qt, "%n" the count), or else `one` for a count of 1
/// and `other` otherwise, with "%n" replaced by the count in the current locale.
QString localizedCount(const char *context, const char *key, const char *one, const char *other, int count);

} // namespace SymbolicText
} // namespace larkspire
