#include "Platform/Linux/SocketErrorText.h"

#include <QCoreApplication>

namespace larkspire::SocketErrorText {

QString text(const char *context, const QString &function, std::initializer_list<Wording> wordings, int error)
{
    // Qt's words: passed through a variable, so that they stay Qt's catalogue's
    // to translate and are not collected into ours.
    for (const Wording &wording : wordings) {
        if (wording.error == error)
            return QCoreApplication::translate(context, wording.text).arg(function);
    }
    const char *unknown = "%1: Unknown error %2";
    return QCoreApplication::translate(context, unknown).arg(function, QString::number(error));
}

} // namespace larkspire::SocketErrorText
