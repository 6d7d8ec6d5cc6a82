/*
 * Reduces the source text of a mounted share to host, port and path in one normal form, so that it
 * can be compared with a saved share. The source is first split by the rules of its protocol, then
 * the pieces go through the shared helpers for host, port and path. NetworkShare::endpoint uses
 * the same helpers, so a change to one of them must suit both sides of the comparison.
 */
#include "Models/MountedNetworkShare.h"

#include "Models/NetworkShare.h"
#include "Utilities/PathText.h"
#include "Utilities/PercentDecoding.h"

#include <QUrl>

namespace larkspire {
namespace {

using PathText::strippingSlashes;

} // namespace

QString MountedNetworkShare::normalizedHost(const QString &input)
{
    QString text = input.trimmed();
    const qsizetype scheme = text.indexOf(QLatin1String("://"));
    if (scheme >= 0)
        text = text.mid(scheme + 3);
    qsizetype leading = 0;
    while (leading < text.size() && text.at(leading) == u'/')
        ++leading;
    text = text.mid(leading);
    const qsizetype slash = text.indexOf(u'/');
    if (slash >= 0)
        text = text.left(slash);
    // The last "@" counts, since a user name may hold one itself.
    const qsizetype at = text.lastIndexOf(u'@');
    if (at >= 0)
        text = text.mid(at + 1);

    const qsizetype close = text.indexOf(u']');
    if (text.startsWith(u'[') && close >= 0) {
        text = text.mid(1, close - 1);
    } else if (text.count(u':') == 1) {
        // Only a single colon marks a port. With two or more the text is taken as a bare IPv6
        // address and stays whole.
        text = text.left(text.indexOf(u':'));
    }

    // Decoded after the splitting, so that an encoded ":" or "/" in the host does not cut it.
    text = PercentDecoding::decodedOrKept(text);
    while (text.endsWith(u'.'))
        text.chop(1);
    text = text.toLower();

    // The service suffixes also end in ".local", so they must come before it; the loop stops at
    // the first match. "office._smb._tcp.local" becomes "office", not "office._smb._tcp".
    static const QLatin1String suffixes[] = {QLatin1String("._smb._tcp.local"),
                                             QLatin1String("._afpovertcp._tcp.local"), QLatin1String(".local")};
    for (const QLatin1String &suffix : suffixes) {
        if (text.endsWith(suffix)) {
            text.chop(suffix.size());
            break;
        }
    }
    return text;
}

// A default port and no port at all both come back absent, so an address that spells out the
// default equals one that does not.
std::optional<qint64> MountedNetworkShare::nonDefaultPort(std::optional<qint64> port, ShareProtocol shareProtocol)
{
    if (!port)
        return std::nullopt;
    for (int defaultPort : ShareProtocols::defaultPorts(shareProtocol)) {
        if (*port == defaultPort)
            return std::nullopt;
    }
    return port;
}

QString MountedNetworkShare::normalizedPath(const QString &path, ShareProtocol shareProtocol)
{
    // Decoding comes first, so an encoded slash at either end is stripped like a plain one.
    const QString stripped = strippingSlashes(PercentDecoding::decodedOrKept(path));
    if (shareProtocol == ShareProtocol::nfs || shareProtocol == ShareProtocol::webdav)
        return stripped; // case-sensitive on the server
    return stripped.toLower();
}

std::optional<MountedNetworkShare::Endpoint> MountedNetworkShare::endpoint(const QString &source,
                                                                           ShareProtocol shareProtocol)
{
    switch (shareProtocol) {
    case ShareProtocol::nfs: {
        QString hostPart;
        QString pathPart;
        // An IPv6 host has colons of its own, so the separator is looked for only after the
        // bracket: "[fe80::1]:/export" gives host "fe80::1" and path "export".
        if (source.startsWith(u'[')) {
            const qsizetype close = source.indexOf(u']');
            if (close < 0)
                return std::nullopt;
            hostPart = source.mid(1, close - 1);
            const QString rest = source.mid(close + 1);
            if (!rest.startsWith(u':'))
                return std::nullopt;
            pathPart = rest.mid(1);
        } else {
            // The first colon ends the host; later ones belong to the path, as in "nas:/vol/a:b".
            const qsizetype colon = source.indexOf(u':');
            if (colon < 0)
                return std::nullopt;
            hostPart = source.left(colon);
            pathPart = source.mid(colon + 1);
        }
        return Endpoint{normalizedHost(hostPart), std::nullopt,
                        strippingSlashes(PercentDecoding::decodedOrKept(pathPart))};
    }
    case ShareProtocol::webdav: {
        const QUrl url(source, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty())
            return std::nullopt;
        std::optional<qint64> port;
        // QUrl reports -1 when the URL names no port. Both web ports are dropped whichever scheme
        // the URL has.
        if (url.port() >= 0 && url.port() != 80 && url.port() != 443)
            port = url.port();
        const QString path = PercentDecoding::decodedOrKept(url.path(QUrl::FullyDecoded));
        return Endpoint{normalizedHost(url.host()), port, strippingSlashes(path)};
    }
    case ShareProtocol::smb:
    case ShareProtocol::afp: {
        // "//alex@nas/media" splits into the authority "alex@nas" and the path "/media"; without a
        // slash the path is empty.
        qsizetype leading = 0;
        while (leading < source.size() && source.at(leading) == u'/')
            ++leading;
        const QString text = source.mid(leading);
        const qsizetype slash = text.indexOf(u'/');
        const QString authority = slash < 0 ? text : text.left(slash);
        const QString pathPart = slash < 0 ? QString() : text.mid(slash);
        // The port is read from the authority separately, because the host step discards it.
        return Endpoint{normalizedHost(authority),
                        nonDefaultPort(NetworkShare::hostAndPort(authority).port, shareProtocol),
                        normalizedPath(pathPart, shareProtocol)};
    }
    }
    return std::nullopt;
}

} // namespace larkspire
