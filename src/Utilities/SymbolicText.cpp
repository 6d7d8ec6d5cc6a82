#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QLocale>

namespace larkspire::SymbolicText {

QString localized(const char *context, const char *key, const char *english)
{
    const QString translated = QCoreApplication::translate(context, key);
    if (translated == QLatin1String(key))
        return QString::fromUtf8(english);
    return translated;
}

QString localizedCount(const char *context, const char *key, int count, const char *englishOne,
                       const char *englishOther)
{
    const QString translated = QCoreApplication::translate(context, key, nullptr, count);
    if (translated != QLatin1String(key))
        return translated;
    QString english = QString::fromUtf8(count == 1 ? englishOne : englishOther);
    return english.replace(QStringLiteral("%n"), QLocale().toString(count));
}

} // namespace larkspire::SymbolicText
