/*
 * Puts text on the clipboard and reads it back, so that true means the clipboard returns exactly
 * this text; without a GUI application it returns false.
 */
#include "Platform/Linux/ClipboardPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace larkspire {

bool ClipboardPasteboard::setString(const QString &text)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text, QClipboard::Clipboard);
    return clipboard->text(QClipboard::Clipboard) == text;
}

} // namespace larkspire
