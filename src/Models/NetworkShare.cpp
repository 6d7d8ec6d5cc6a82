/*
 * Holds the rules for a saved network share: it splits and validates typed server addresses,
 * cleans pasted input, takes passwords out of the text fields, and converts the record to and from
 * JSON. Cleaning a server text and cleaning a share path call each other, because a path may
 * itself contain a whole address; each call works on shorter text. Positions are found in a
 * decoded view and mapped back to the original text before it is cut. Validation is strict where
 * splitting is lenient, so hostAndPort may return a port that serverAddressProblem refuses.
 */
#include "Models/NetworkShare.h"

#include "Models/JsonFields.h"
#include "Models/SharePasswordText.h"
#include "Utilities/IPAddressText.h"
#include "Utilities/PathText.h"
#include "Utilities/PercentDecoding.h"
#include "Utilities/UUIDText.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <limits>

namespace larkspire {
namespace {

/// A base-10 integer with an optional sign that fits 64 bits, as the share
/// rules read ports; anything else is absent.
std::optional<qint64> parseInteger(QStringView text)
{
    // Empty text and a lone sign are both absent, not 0.
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text.at(0) == u'+' || text.at(0) == u'-') {
        negative = text.at(0) == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    quint64 value = 0;
    // The negative range reaches one further than the positive one, so the limit depends on the
    // sign.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const quint64 digit = c - u'0';
        // Tested before multiplying, so the value never passes the limit. With limit
        // 9223372036854775807, value 922337203685477580 and digit 8, the right side is
        // 922337203685477579 and the text is refused; digit 7 still fits.
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    // The lowest 64-bit number has no positive counterpart in qint64, so it is returned directly
    // instead of being negated.
    if (negative)
        return value == limit ? std::numeric_limits<qint64>::min() : -qint64(value);
    return qint64(value);
}

// Drops the user part even when it holds an "@" itself: "alex@corp@nas" gives "nas".
QString afterLastAt(const QString &text)
{
    const qsizetype at = text.lastIndexOf(u'@');
    return at < 0 ? text : text.mid(at + 1);
}

// In a URL the "%" before an IPv6 zone is written "%25", so "fe80::1%25en0" becomes "fe80::1%en0".
// Only the first one is replaced, as an address has one zone.
QString replacingFirstEncodedPercent(QString text)
{
    const qsizetype i = text.indexOf(QLatin1String("%25"));
    if (i >= 0)
        text.replace(i, 3, QStringLiteral("%"));
    return text;
}

using PathText::strippingSlashes;

// Splits at the first "%" and judges the halves apart: the zone by its characters, the rest by the
// address parser. An address without a zone passes, but "fe80::1%" fails because the zone after
// the sign is empty.
bool isIPv6Address(const QString &candidate)
{
    const QString text = replacingFirstEncodedPercent(candidate);
    const qsizetype percent = text.indexOf(u'%');
    const QString address = percent < 0 ? text : text.left(percent);
    if (percent >= 0) {
        const QString zone = text.mid(percent + 1);
        if (zone.isEmpty())
            return false;
        for (QChar c : zone) {
            const char16_t u = c.unicode();
            const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
                            || u == u'-' || u == u'_' || u == u'.';
            if (!ok)
                return false;
        }
    }
    if (address.isEmpty() || address.contains(u'%'))
        return false;
    return IPAddressText::isIPv6(address);
}

// Digits are checked first because parseInteger would accept a sign, so "+80" is refused. Leading
// zeros pass, and a number too long for 64 bits is refused as absent.
bool isValidPortText(QStringView port)
{
    if (port.isEmpty())
        return false;
    for (QChar c : port) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    }
    const auto value = parseInteger(port);
    return value && *value >= 1 && *value <= 65535;
}

// Works on whole code points, so a letter outside the basic plane is judged as one character and
// not as two surrogates. Beyond ASCII, letters, combining marks and digits are allowed for
// international host names.
bool isAllowedHostCodePoint(char32_t u)
{
    if (u < 0x80) {
        return (u >= U'a' && u <= U'z') || (u >= U'A' && u <= U'Z') || (u >= U'0' && u <= U'9') || u == U'-'
               || u == U'_' || u == U'.';
    }
    return QChar::isLetter(u) || QChar::isMark(u) || QChar::isDigit(u);
}

} // namespace

// Only WebDAV has two schemes, chosen by `secure`; for the other protocols that flag has no effect
// here.
QString NetworkShare::urlScheme() const
{
    if (shareProtocol == ShareProtocol::webdav)
        return secure ? QStringLiteral("https") : QStringLiteral("http");
    return ShareProtocols::rawValue(shareProtocol);
}

// Splits without judging: "nas:8445" gives "nas" and 8445, and 99999 would come back as a port as
// well. Callers that need a valid address must ask serverAddressProblem.
NetworkShare::HostAndPort NetworkShare::hostAndPort(const QString &server)
{
    const QString text = afterLastAt(server.trimmed());
    const qsizetype close = text.indexOf(u']');
    if (text.startsWith(u'[') && close >= 0) {
        HostAndPort result{replacingFirstEncodedPercent(text.mid(1, close - 1)), std::nullopt};
        const QString rest = text.mid(close + 1);
        // A port that is no integer stays absent, and other text after the bracket is ignored.
        if (rest.startsWith(u':'))
            result.port = parseInteger(QStringView(rest).mid(1));
        return result;
    }
    const qsizetype colons = text.count(u':');
    if (colons == 1) {
        const qsizetype colon = text.indexOf(u':');
        const QStringView remainder = QStringView(text).mid(colon + 1);
        // When the part after the colon is no integer, as in "nas:abc", the whole text is returned
        // as the host below.
        if (auto port = parseInteger(remainder))
            return {text.left(colon), port};
    }
    // Without brackets a port cannot be told from the last group of an IPv6 address, so none is
    // read.
    if (colons >= 2)
        return {replacingFirstEncodedPercent(text), std::nullopt};
    return {text, std::nullopt};
}

// Chooses the reading by the shape of the text: brackets, then two or more colons, then a plain
// host with an optional port. The host is judged before the port, so a text with both wrong
// reports invalidAddress. A user part before the last "@" is not judged.
std::optional<NetworkShare::ServerAddressProblem> NetworkShare::serverAddressProblem(const QString &server)
{
    const QString text = afterLastAt(server.trimmed());
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0)
            return ServerAddressProblem::invalidAddress;
        if (!isIPv6Address(text.mid(1, close - 1)))
            return ServerAddressProblem::invalidAddress;
        const QString rest = text.mid(close + 1);
        if (rest.isEmpty())
            return std::nullopt;
        if (rest.startsWith(u':')) {
            if (!isValidPortText(QStringView(rest).mid(1)))
                return ServerAddressProblem::invalidPort;
            return std::nullopt;
        }
        // Only a colon may follow the closing bracket, so "[::1]x" is refused.
        return ServerAddressProblem::invalidAddress;
    }
    if (text.count(u':') >= 2) {
        if (isIPv6Address(text))
            return std::nullopt;
        return ServerAddressProblem::invalidAddress;
    }
    const qsizetype colon = text.indexOf(u':');
    const QString host = colon < 0 ? text : text.left(colon);
    // Guards against hosts made of permitted punctuation alone, such as ".." or "-". An empty host
    // fails by it too, since the loop never runs.
    bool hasLetterOrDigit = false;
    for (char32_t u : host.toUcs4()) {
        if (QChar::isLetterOrNumber(u))
            hasLetterOrDigit = true;
        if (!isAllowedHostCodePoint(u))
            return ServerAddressProblem::invalidAddress;
    }
    if (!hasLetterOrDigit)
        return ServerAddressProblem::invalidAddress;
    if (colon < 0)
        return std::nullopt;
    // A trailing colon with nothing after it, as in "nas:", counts as a bad port.
    if (!isValidPortText(QStringView(text).mid(colon + 1)))
        return ServerAddressProblem::invalidPort;
    return std::nullopt;
}

std::optional<QString> NetworkShare::serverValidationError(const QString &server)
{
    const auto problem = serverAddressProblem(server);
    if (!problem)
        return std::nullopt;
    if (*problem == ServerAddressProblem::invalidPort) {
        //: Network share validation error
        return QCoreApplication::translate("NetworkShare", "The server port must be a number from 1 to 65535.");
    }
    //: Network share validation error
    return QCoreApplication::translate(
        "NetworkShare",
        "The server address is not valid. Enter a host name or IP address, optionally followed by “:port”.");
}

// The refused names are those that cannot be one folder name in a path. An empty name passes;
// resolvedDisplayName finds a substitute for it.
std::optional<QString> NetworkShare::displayNameValidationError(const QString &name)
{
    if (name.contains(u'/')) {
        //: Network share validation error
        return QCoreApplication::translate("NetworkShare", "The display name cannot contain “/”.");
    }
    if (name == QLatin1String(".") || name == QLatin1String("..")) {
        //: Network share validation error
        return QCoreApplication::translate("NetworkShare", "The display name cannot be “.” or “..”.");
    }
    return std::nullopt;
}

namespace {

using SharePasswordText::prefixLength;

} // namespace

// Splits pasted text into user name, server and share path. With the prefix gone,
// "alex:pw@nas/media" has its "@" at 7 and its colon at 4, so the user is "alex" and the rest
// starts at 8. The slash at 11 lies 3 into that rest, which makes the server "nas" and the path
// "media".
NetworkShare::CleanedServerInput NetworkShare::cleanedServerInput(const QString &input)
{
    QString text = input.trimmed();
    // Turns a Windows path such as "\\nas\media" into "//nas/media". Other text keeps its
    // backslashes, since one may separate a domain from a user name.
    if (text.startsWith(QLatin1String("\\\\")))
        text.replace(u'\\', u'/');
    // Read decoded, so that an encoded ":", "@" or "/" splits the text as a
    // plain one does and no piece of a password ends up in the server.
    const SharePasswordText::DecodedView whole(text);
    const qsizetype prefix = prefixLength(whole.decoded);
    text = text.mid(whole.originalStart(prefix));
    // A new view is needed because the text was just shortened, and positions in the first view no
    // longer fit it.
    const SharePasswordText::DecodedView view(text);

    CleanedServerInput result;
    QString rest = text;
    const qsizetype at = SharePasswordText::userInfoEnd(view.decoded);
    qsizetype restStart = 0; // in decoded indices
    if (at >= 0) {
        // A password typed into the address is dropped, never kept.
        const qsizetype colon = view.decoded.left(at).indexOf(u':');
        // Cut at the colon if there is one, otherwise at the "@". The cut is made in the original
        // text, and the piece is decoded afterwards.
        const QString user = text.left(view.originalStart(colon >= 0 ? colon : at));
        result.username = PercentDecoding::decodedOrKept(user).trimmed();
        restStart = at + 1;
        rest = text.mid(view.originalStart(restStart));
    }
    // The search starts behind the user part, so a slash inside a password does not split the
    // server.
    const qsizetype slash = view.decoded.indexOf(u'/', restStart);
    if (slash >= 0) {
        // Both positions are mapped to the original text before subtracting, because an encoded
        // character is longer there than in the decoded view.
        const qsizetype cut = view.originalStart(slash) - view.originalStart(restStart);
        // Decoded first, so that an encoded password is found as well.
        result.sharePath = cleanedSharePathInput(PercentDecoding::decodedOrKept(rest.mid(cut)));
        rest = rest.left(cut);
    }
    result.server = rest.trimmed();
    return result;
}

QString NetworkShare::cleanedSharePathInput(const QString &text)
{
    // Only a whole address at the head of the text ("nfs://alice:pw@host/export",
    // "alice:pw@host/export") gives up all but its path; any other ":" and "@"
    // are the user's ("Projects:2024@x", "a/b:c@d/e"). Each round shortens the
    // text, so this ends, and what comes back holds no such address.
    QString path = text.trimmed();
    while (true) {
        const SharePasswordText::DecodedView view(path);
        const std::optional<SharePasswordText::Span> address = SharePasswordText::addressSpan(view.decoded);
        // No address is left, so only slashes and blanks at the ends remain to be removed.
        if (!address) {
            // Blanks between slashes ("/ /x") would leave a slash at an end
            // after one round; the stored path is cleaned once and for all.
            QString cleaned = strippingSlashes(path).trimmed();
            // "/ /x" becomes "/x" in the first round and "x" in the second; a further round
            // changes nothing and ends the loop.
            while (cleaned != path) {
                path = cleaned;
                cleaned = strippingSlashes(path).trimmed();
            }
            return cleaned;
        }
        // A prefixed address is handed over whole, because cleanedServerInput removes the prefix
        // itself. An unprefixed one is cut to where its user name starts, so text before it is not
        // taken for part of the user.
        const QString whole = address->prefixed ? path : path.mid(view.originalStart(address->userStart));
        path = cleanedServerInput(whole).sharePath.trimmed();
    }
}

// A plain user name is only trimmed; the stronger cleaning would otherwise run on names that carry
// no password.
QString NetworkShare::cleanedUsernameInput(const QString &text)
{
    if (SharePasswordText::userNameCarriesPassword(text))
        return SharePasswordText::cleanedUserName(text);
    return text.trimmed();
}

// Looks only for a password inside an address, a narrower test than the one for names and servers,
// because a path may rightly contain ":" and "@".
bool NetworkShare::sharePathCarriesPassword(const QString &sharePath)
{
    return SharePasswordText::carriesAddressPassword(sharePath.trimmed());
}

bool NetworkShare::nameCarriesPassword(const QString &name)
{
    return SharePasswordText::carriesPassword(name);
}

bool NetworkShare::usernameCarriesPassword(const QString &username)
{
    return SharePasswordText::userNameCarriesPassword(username);
}

std::optional<bool> NetworkShare::pastedWebDAVSecurity(const QString &text)
{
    const QString lower = text.trimmed().toLower();
    if (lower.startsWith(QLatin1String("https://")))
        return true;
    if (lower.startsWith(QLatin1String("http://")))
        return false;
    return std::nullopt;
}

// A blank name is replaced by the last part of the path: "/media/films/" gives "films". A path of
// slashes alone has no parts and is returned as it is, so the result can be empty when the path
// is.
QString NetworkShare::resolvedDisplayName(const QString &name, const QString &sharePath)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    const QStringList parts = sharePath.split(u'/', Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        return parts.last();
    return sharePath;
}

bool NetworkShare::serverCarriesPassword(const QString &server)
{
    return SharePasswordText::carriesPassword(server.trimmed());
}

// Returns a cleaned copy and leaves this share unchanged. The order matters: the user name comes
// first, so that the later steps know whether it is still empty, and the name comes last, because
// its substitutes are the cleaned path and server.
NetworkShare NetworkShare::withoutServerPassword() const
{
    NetworkShare safe = *this;
    // A user name typed with its password ("alex:pw", "CORP;alex:pw@office")
    // keeps the name alone.
    if (usernameCarriesPassword(username))
        safe.username = cleanedUsernameInput(username);
    // The user name is taken over when none is set; the scheme, the host and
    // any path of the server text stay, so the share keeps its endpoint.
    const QString serverText = server.trimmed();
    if (serverCarriesPassword(serverText)) {
        // Taken before the server text is rewritten, which may remove it. The server is asked
        // before the path, so its user name wins when both hold one.
        if (safe.username.isEmpty())
            safe.username = SharePasswordText::userOfPassword(serverText);
        safe.server = SharePasswordText::withoutPasswords(serverText).trimmed();
    }
    if (sharePathCarriesPassword(sharePath)) {
        // Reads the original path, since cleaning it drops the address together with its user
        // name.
        if (safe.username.isEmpty())
            safe.username = SharePasswordText::userOfAddress(sharePath.trimmed());
        safe.sharePath = cleanedSharePathInput(sharePath);
    }
    if (nameCarriesPassword(name)) {
        safe.name = SharePasswordText::withoutPasswords(name).trimmed();
        // Named after the path as a blank name is; the path may keep a ":"
        // and "@" of its own, which a name never shows.
        if (safe.name.isEmpty())
            safe.name = SharePasswordText::withoutPasswords(resolvedDisplayName(QString(), safe.sharePath)).trimmed();
        // The last resort when the path yields no name either; the server has been cleaned by now.
        if (safe.name.isEmpty())
            safe.name = safe.server;
    }
    // A user name taken over from a text is read the same way.
    if (usernameCarriesPassword(safe.username))
        safe.username = cleanedUsernameInput(safe.username);
    return safe;
}

// The port is read from the server text on its own, because normalizedHost drops it. Name, user
// name and mount options play no part, so two shares that differ only in those have the same
// endpoint.
MountedNetworkShare::Endpoint NetworkShare::endpoint() const
{
    return {MountedNetworkShare::normalizedHost(server),
            MountedNetworkShare::nonDefaultPort(hostAndPort(server).port, shareProtocol),
            MountedNetworkShare::normalizedPath(sharePath, shareProtocol)};
}

bool NetworkShare::hasSameEndpoint(const NetworkShare &other) const
{
    // The endpoint does not hold the protocol, so it must be compared separately; otherwise an SMB
    // and an AFP share of the same folder could match.
    if (shareProtocol != other.shareProtocol)
        return false;
    return endpoint() == other.endpoint();
}

OrderedJsonObject NetworkShare::toJson() const
{
    OrderedJsonObject o{{QStringLiteral("id"), UUIDText::upper(id)},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("server"), server},
                        {QStringLiteral("sharePath"), sharePath},
                        {QStringLiteral("username"), username},
                        {QStringLiteral("mountAtLogin"), mountAtLogin},
                        {QStringLiteral("keepMounted"), keepMounted},
                        {QStringLiteral("shareProtocol"), ShareProtocols::rawValue(shareProtocol)}};
    // The key is written only when a mount point is set; reading takes its absence as none.
    if (customMountPoint)
        o.insert(QStringLiteral("customMountPoint"), *customMountPoint);
    o.insert(QStringLiteral("readOnly"), readOnly);
    o.insert(QStringLiteral("softMount"), softMount);
    o.insert(QStringLiteral("secure"), secure);
    return o;
}

std::optional<NetworkShare> NetworkShare::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const auto idText = JsonFields::requiredString(o, u"id");
    // A missing id and one that is not a UUID both end up absent and fail the record below; no new
    // id is made up.
    const auto uuid = idText ? UUIDText::parse(*idText) : std::nullopt;
    auto name = JsonFields::requiredString(o, u"name");
    auto server = JsonFields::requiredString(o, u"server");
    auto sharePath = JsonFields::requiredString(o, u"sharePath");
    auto username = JsonFields::requiredString(o, u"username");
    const QJsonValue mountAtLogin = o.value(QStringLiteral("mountAtLogin"));
    // `mountAtLogin` has no fallback, unlike the other flags, so a record without it is refused.
    if (!uuid || !name || !server || !sharePath || !username || !mountAtLogin.isBool())
        return std::nullopt;

    NetworkShare share;
    share.id = *uuid;
    share.name = *name;
    share.server = *server;
    share.sharePath = *sharePath;
    share.username = *username;
    share.mountAtLogin = mountAtLogin.toBool();

    // Optional keys: missing or null take the default of older records; a value
    // of another type fails the record.
    auto optionalBool = [&o](const char *key, bool fallback) -> std::optional<bool> {
        // The result has three outcomes: the fallback, the stored value, or absent for a wrong
        // type, which the check after the four calls turns into a failure.
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isBool())
            return std::nullopt;
        return v.toBool();
    };
    // The fallback is the value just read, so `mountAtLogin` must be set before this line. A
    // record with `mountAtLogin` true and no `keepMounted` is kept mounted.
    const auto keepMounted = optionalBool("keepMounted", share.mountAtLogin);
    const auto readOnly = optionalBool("readOnly", false);
    const auto softMount = optionalBool("softMount", false);
    // The one flag that falls back to true, so a WebDAV record without the key uses https.
    const auto secure = optionalBool("secure", true);
    if (!keepMounted || !readOnly || !softMount || !secure)
        return std::nullopt;
    share.keepMounted = *keepMounted;
    share.readOnly = *readOnly;
    share.softMount = *softMount;
    share.secure = *secure;

    const QJsonValue protocol = o.value(QStringLiteral("shareProtocol"));
    if (!protocol.isUndefined() && !protocol.isNull()) {
        if (!protocol.isString())
            return std::nullopt;
        const auto parsed = ShareProtocols::fromRawValue(protocol.toString());
        // An unknown protocol name fails the record, while a missing one leaves the member's
        // default in place.
        if (!parsed)
            return std::nullopt;
        share.shareProtocol = *parsed;
    }

    const QJsonValue mountPoint = o.value(QStringLiteral("customMountPoint"));
    if (!mountPoint.isUndefined() && !mountPoint.isNull()) {
        if (!mountPoint.isString())
            return std::nullopt;
        // An empty string is kept as a set value and is not turned into absent.
        share.customMountPoint = mountPoint.toString();
    }
    return share;
}

size_t qHash(const NetworkShare &share, size_t seed)
{
    // The presence flag keeps an absent mount point apart from an empty one, since both are hashed
    // as an empty string.
    return qHashMulti(seed, share.id, share.name, share.server, share.sharePath, share.username, share.mountAtLogin,
                      share.keepMounted, int(share.shareProtocol), share.customMountPoint.value_or(QString()),
                      share.customMountPoint.has_value(), share.readOnly, share.softMount, share.secure);
}

} // namespace larkspire
