#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace larkspire {

/// The interface languages Larkspire ships, and how a stored or system language
/// list picks one of them. The stored value is only matched against a fixed
/// table, so no setting ever becomes part of a file name.
namespace LanguageSelection {

/// The picker's codes, in the picker's order ("system" first).
const QStringList &pickerCodes();

/// The shipped language a language tag selects: the first table prefix equal to
/// the tag, or followed by "-" at its start, case-sensitive; "en" otherwise.
QString codeForLanguage(const QString &language);

/// The picker's selection for a stored "AppleLanguages" value: "system" when it
/// is missing, not a list of strings or empty; else the code of its first entry.
QString selectionFromStored(const QVariant &appleLanguages);

/// The catalogue to load at start: the first stored language, else the first of
/// the system's interface languages, through the table ("en" when none).
QString catalogueCode(const QVariant &appleLanguages, const QStringList &systemLanguages);

} // namespace LanguageSelection
} // namespace larkspire
