#include "Managers/FstabWriter.h"

#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"

#include <QFile>
#include <QStringDecoder>

namespace larkspire {

QString FstabWriter::readSystemFstabContents()
{
    if (!Platform::isInstalled() || !Platform::current().paths)
        return {};
    QFile file(Platform::current().paths->fstab());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return text;
}

} // namespace larkspire
