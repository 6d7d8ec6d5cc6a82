#pragma once

#include <QString>

namespace larkspire {

/// Texts whose translation key is a symbol rather than their English wording
/// ("Accessibility Busy", "Accessibility Percent Used"). An installed
/// translation of the key wins; without one the English wording is used, so
/// that the key itself never reaches the screen.
namespace SymbolicText {

QString localized(const char *context, const char *key, const char *english);

} // namespace SymbolicText
} // namespace larkspire
