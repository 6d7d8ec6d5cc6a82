#pragma once

#include <QString>

namespace larkspire {

/// Texts whose translation key is a symbol rather than their English wording
/// ("Accessibility Busy", "Accessibility Percent Used"). An installed
/// translation of the key wins; without one the English wording is used, so
/// that the key itself never reaches the screen.
namespace SymbolicText {

QString localized(const char *context, const char *key, const char *english);

/// A symbolic text counting `count` things: "%n" stands for the count in the
/// current locale's digits. An installed translation picks its own plural
/// form; without one `englishOne` serves a count of 1 and `englishOther` every
/// other count.
QString localizedCount(const char *context, const char *key, int count, const char *englishOne,
                       const char *englishOther);

} // namespace SymbolicText
} // namespace larkspire
