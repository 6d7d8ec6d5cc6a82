/*
 * Looks up a translation by its symbolic key and falls back to the English wording when the lookup
 * returns just the key.
 */
#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QLocale>

namespace larkspire::SymbolicText {

QString localized(const char *context, const char *key, const char *english)
{
    const QString translated = QCoreApplication::translate(context, key, english);
    if (translated == QLatin1String(key))
        return QString::fromUtf8(english);
    return translated;
}

QString localizedCount(const char *context, const char *key, const char *one, const char *other, int count)
{
    // Without a translation Qt hands back the key itself, "%n" filled in.
    const QString untranslated = QString::fromUtf8(key).replace(QLatin1String("%n"), QString::number(count));
    const QString translated = QCoreApplication::translate(context, key, nullptr, count);
    if (translated != untranslated)
        return translated;
    // A count of 1 takes `one`; 0 and 1500 take `other`, with the number grouped by the current
    // locale, such as "1,500" in US English.
    return QString::fromUtf8(count == 1 ? one : other).replace(QLatin1String("%n"), QLocale().toString(count));
}

} // namespace larkspire::SymbolicText
