#include "Utilities/SymbolicText.h"

#include <QCoreApplication>

namespace larkspire::SymbolicText {

QString localized(const char *context, const char *key, const char *english)
{
    const QString translated = QCoreApplication::translate(context, key, english);
    if (translated == QLatin1String(key))
        return QString::fromUtf8(english);
    return translated;
}

} // namespace larkspire::SymbolicText
