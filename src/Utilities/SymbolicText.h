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

} // namespace SymbolicText
} // namespace larkspire
