/*
 * Looks keys up as UTF-8 through Qt's translators, so curly quotes in a key survive.
 */
#include "Intents/IntentMessages.h"

#include <QCoreApplication>

namespace larkspire {

QString IntentMessages::defaultLocalize(const QString &key)
{
    const QByteArray source = key.toUtf8();
    return QCoreApplication::translate("IntentMessages", source.constData());
}

} // namespace larkspire
