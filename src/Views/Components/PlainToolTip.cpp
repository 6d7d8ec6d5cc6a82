/*
 * Converts text that Qt would take for markup and returns any other text unchanged.
 */
#include "Views/Components/PlainToolTip.h"

#include <QTextDocument>

namespace larkspire::PlainToolTip {

QString from(const QString &text)
{
    if (text.isEmpty() || !Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace larkspire::PlainToolTip
