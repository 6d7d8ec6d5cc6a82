#include "Managers/SystemFstabAccess.h"

#include "Managers/FstabWriter.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace larkspire {
namespace {

// The system's "file read, inapplicable string encoding" error number.
constexpr int fileReadInapplicableStringEncoding = 261;

QString fstabPath()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->fstab();
    return QStringLiteral("/etc/fstab");
}

} // namespace

SystemFstabAccess::SystemFstabAccess(std::shared_ptr<FstabVolumeLookup> lookup, int installWaitMs)
    : m_lookup(lookup ? std::move(lookup) : std::make_shared<FstabVolumeLookup>()), m_installWaitMs(installWaitMs)
{
}

FstabResult<SystemFstabContents> SystemFstabAccess::readSystemFstab()
{
    // Every job reads the file to plan and to settle the record: never while
    // an install still runs that may yet land pairs the record knows of.
    const std::optional<FstabWriter::InstallsAtRest> atRest = FstabWriter::InstallsAtRest::awaited(m_installWaitMs);
    if (!atRest)
        return FstabWriter::earlierInstallRunningError();
    const QString path = fstabPath();
    if (!QFileInfo::exists(path))
        return SystemFstabContents{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FstabError{int(file.error()), file.errorString(), FstabError::fileDomain()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return FstabError{int(file.error()), file.errorString(), FstabError::fileDomain()};
    // A BOM stays in the text (as U+FEFF): a rewrite keeps it byte for byte.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        //: /etc/fstab holds bytes that are not UTF-8 text
        return FstabError{fileReadInapplicableStringEncoding,
                          QCoreApplication::translate("SystemFstabAccess",
                                                      "The file “fstab” couldn’t be opened because the text "
                                                      "encoding of its contents can’t be determined."),
                          FstabError::fileDomain()};
    }
    return SystemFstabContents{text, bytes};
}

FstabRules::StartupBlockEligibility SystemFstabAccess::startupBlockEligibility(const QString &volumeUUID)
{
    return m_lookup->startupBlockEligibility(volumeUUID);
}

std::optional<FstabError> SystemFstabAccess::install(const QString &contents, const QByteArray &expectedCurrent)
{
    return FstabWriter::install(contents, expectedCurrent);
}

std::optional<QVariantMap> SystemFstabAccess::diskInfo(const QString &identifier)
{
    return m_lookup->diskInfo(identifier);
}

} // namespace larkspire
