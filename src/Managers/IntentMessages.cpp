/*
 * Translates an English key and puts arguments into its "%@" placeholders, with formatted chaining
 * the lookup and the filling.
 */
#include "Managers/IntentMessages.h"

#include <QCoreApplication>

namespace larkspire {

QString IntentMessages::defaultLocalize(const QString &key)
{
    // translate takes a pointer, so the UTF-8 bytes need this named local to outlive the call.
    const QByteArray source = key.toUtf8();
    return QCoreApplication::translate("IntentMessages", source.constData());
}

QString IntentMessages::fill(const QString &format, const QStringList &arguments)
{
    QString filled;
    filled.reserve(format.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'@') {
            if (next < arguments.size())
                filled += arguments[next];
            // Counts past the last argument too: "%@ of %@" with one argument "A" gives "A of ".
            ++next;
            ++i;
        } else {
            filled += format[i];
        }
    }
    return filled;
}

QString IntentMessages::formatted(const char *key, const QStringList &arguments)
{
    return fill(defaultLocalize(QString::fromUtf8(key)), arguments);
}

} // namespace larkspire
