/*
 * Turns discovered services into the list of servers to offer. resolve() drops services whose type
 * names neither SMB nor NFS, then takes the host from the service's resolution by way of host().
 * Without a usable one it builds a host from the service name with fallbackHost(). The entries are
 * sorted before repeated ids are removed, so the sort order decides which of several entries with
 * one id stays. Nothing is kept between calls.
 */
#include "Managers/NetworkServiceResolver.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

namespace larkspire {
namespace {

QString withoutTrailingDots(QString text)
{
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

bool isCombiningMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

/// Lower case, accents removed, compatibility forms (full-width letters,
/// ligatures) spelled out.
QString folded(const QString &text)
{
    // Lower case first as well: some capitals lower to a letter and a mark (İ).
    const QString decomposed = text.toLower().normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    // Walks whole code points, so a character stored as a surrogate pair is classified and copied
    // as one.
    for (char32_t c : decomposed.toUcs4()) {
        if (!isCombiningMark(c))
            kept.append(QString::fromUcs4(&c, 1));
    }
    // Lowered again because decomposition can bring capitals back: "™" becomes "TM" here, then
    // "tm".
    return kept.toLower();
}

bool isApostrophe(char32_t c)
{
    return c == U'\'' || c == U'\u2019' || c == U'\u2018' || c == U'\u02BC' || c == U'`';
}

bool isASCIILetterOrDigit(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

std::optional<ShareProtocol> protocolOfType(const QString &type)
{
    // Matches anywhere in the type, so a trailing dot or domain after "_smb._tcp" does no harm.
    const QString lower = type.toLower();
    if (lower.contains(QLatin1String("_smb")))
        return ShareProtocol::smb;
    if (lower.contains(QLatin1String("_nfs")))
        return ShareProtocol::nfs;
    return std::nullopt;
}

} // namespace

QStringList NetworkServiceResolver::browsedTypes()
{
    return {QStringLiteral("_smb._tcp"), QStringLiteral("_nfs._tcp")};
}

std::optional<QString> NetworkServiceResolver::host(const QString &hostTarget)
{
    // Trimmed before the dots go: "nas.local. " gives "nas.local". White space that stood before a
    // trailing dot is then still there, and the loop below refuses the host.
    const QString text = withoutTrailingDots(hostTarget.trimmed());
    if (text.isEmpty())
        return std::nullopt;
    // An announced host is outside input: nothing that could split a field or
    // a line in whatever later receives it.
    for (char32_t c : text.toUcs4()) {
        if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control)
            return std::nullopt;
    }
    return text;
}

QString NetworkServiceResolver::fallbackHost(const QString &serviceName)
{
    QString text = withoutTrailingDots(serviceName.trimmed());
    // The suffix is added again at the end; left in, "nas.local" would become "nas-local.local".
    if (text.toLower().endsWith(QLatin1String(".local")))
        text.chop(6);
    text = folded(text);
    text.replace(QChar(0x0111), QLatin1Char('d')); // đ has no decomposition

    QString label;
    bool separatorPending = false;
    for (char32_t c : text.toUcs4()) {
        if (isApostrophe(c))
            continue;
        if (isASCIILetterOrDigit(c)) {
            // The hyphen is written only once another letter or digit follows, so a run of other
            // characters gives one hyphen and none stands at either end: "(My  NAS)" becomes
            // "my-nas".
            if (separatorPending && !label.isEmpty())
                label.append(QLatin1Char('-'));
            separatorPending = false;
            label.append(QChar(char16_t(c)));
        } else {
            separatorPending = true;
        }
    }
    return label.isEmpty() ? QString() : label + QStringLiteral(".local");
}

QList<BrowsedShareService>
NetworkServiceResolver::resolve(const QList<DiscoveredShareService> &services,
                                const QHash<DiscoveredShareService, ResolvedServiceAddress> &resolved)
{
    QList<BrowsedShareService> list;
    for (const DiscoveredShareService &service : services) {
        const auto shareProtocol = protocolOfType(service.type);
        if (!shareProtocol)
            continue;
        BrowsedShareService entry;
        entry.shareProtocol = *shareProtocol;
        entry.displayName = service.name.trimmed();
        const auto address = resolved.constFind(service);
        // A service without a resolution and one whose host is refused both take the fallback
        // below.
        const std::optional<QString> resolvedHost =
            address == resolved.constEnd() ? std::nullopt : host(address->hostTarget);
        if (resolvedHost) {
            // A host here means the lookup succeeded, so reading `address` is valid.
            entry.host = *resolvedHost;
            const int port = address->port;
            // A port that is out of range or a default of the protocol is left out of the entry.
            if (port >= 1 && port <= 65535 && !ShareProtocols::defaultPorts(entry.shareProtocol).contains(port))
                entry.port = port;
        } else {
            entry.host = fallbackHost(service.name);
            // A name without any ASCII letter or digit after folding gives no host, so the service
            // is not listed.
            if (entry.host.isEmpty())
                continue;
        }
        list.append(entry);
    }

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(), [&collator](const BrowsedShareService &a, const BrowsedShareService &b) {
        return collator.compare(a.displayName, b.displayName) < 0;
    });

    QSet<QString> seen;
    QList<BrowsedShareService> unique;
    for (const BrowsedShareService &entry : list) {
        const QString id = entry.id();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        unique.append(entry);
    }
    return unique;
}

} // namespace larkspire
