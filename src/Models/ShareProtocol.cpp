/*
 * Maps each share protocol to its stored text, default ports and display label with one switch per
 * property, and turns stored text back by searching the list from all(). A protocol missing from
 * that list could still be written by rawValue but not read back by fromRawValue.
 */
#include "Models/ShareProtocol.h"

namespace larkspire {

QList<ShareProtocol> ShareProtocols::all()
{
    return {ShareProtocol::smb, ShareProtocol::nfs, ShareProtocol::afp, ShareProtocol::webdav};
}

QString ShareProtocols::rawValue(ShareProtocol shareProtocol)
{
    // Without a default case, compilers can warn when a new enumerator has no case here.
    switch (shareProtocol) {
    case ShareProtocol::smb:
        return QStringLiteral("smb");
    case ShareProtocol::nfs:
        return QStringLiteral("nfs");
    case ShareProtocol::afp:
        return QStringLiteral("afp");
    case ShareProtocol::webdav:
        return QStringLiteral("webdav");
    }
    return {};
}

std::optional<ShareProtocol> ShareProtocols::fromRawValue(const QString &raw)
{
    // The comparison is case-sensitive: "nfs" matches on the second pass, while "NFS" matches
    // nothing and gives nullopt.
    for (ShareProtocol p : all()) {
        if (rawValue(p) == raw)
            return p;
    }
    return std::nullopt;
}

QList<int> ShareProtocols::defaultPorts(ShareProtocol shareProtocol)
{
    switch (shareProtocol) {
    case ShareProtocol::smb:
        return {445};
    case ShareProtocol::nfs:
        return {2049};
    case ShareProtocol::afp:
        return {548};
    case ShareProtocol::webdav:
        return {80, 443};
    }
    return {};
}

QString ShareProtocols::label(ShareProtocol shareProtocol)
{
    switch (shareProtocol) {
    case ShareProtocol::smb:
        return QStringLiteral("SMB");
    case ShareProtocol::nfs:
        return QStringLiteral("NFS");
    case ShareProtocol::afp:
        return QStringLiteral("AFP");
    case ShareProtocol::webdav:
        return QStringLiteral("WebDAV");
    }
    return {};
}

} // namespace larkspire
