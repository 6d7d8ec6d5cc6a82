#include "Models/SharePasswordText.h"

#include "Models/NetworkShare.h"
#include "Utilities/HexDigits.h"
#include "Utilities/PercentDecoding.h"

#include <QStringList>
#include <algorithm>

namespace larkspire {
namespace {

// Enough for any encoding a URL parser on the way might undo again.
constexpr int kDecodingRounds = 4;

} // namespace

SharePasswordText::DecodedView::DecodedView(const QString &text) : original(text), decoded(text)
{
    starts.reserve(text.size());
    ends.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        starts.append(i);
        ends.append(i + 1);
    }
    for (int round = 0; round < kDecodingRounds && decoded.contains(u'%'); ++round) {
        QString next;
        QList<qsizetype> nextStarts;
        QList<qsizetype> nextEnds;
        bool changed = false;
        for (qsizetype i = 0; i < decoded.size(); ++i) {
            if (decoded.at(i) == u'%' && i + 2 < decoded.size()) {
                const int hi = hexDigitValue(decoded.at(i + 1).unicode());
                const int lo = hexDigitValue(decoded.at(i + 2).unicode());
                // ASCII only: a byte of a longer UTF-8 sequence stays encoded,
                // and no password character is one.
                if (hi >= 0 && lo >= 0 && hi < 8) {
                    next.append(QChar(char16_t(hi * 16 + lo)));
                    nextStarts.append(starts.at(i));
                    nextEnds.append(ends.at(i + 2));
                    i += 2;
                    changed = true;
                    continue;
                }
            }
            next.append(decoded.at(i));
            nextStarts.append(starts.at(i));
            nextEnds.append(ends.at(i));
        }
        if (!changed)
            break;
        decoded = next;
        starts = nextStarts;
        ends = nextEnds;
    }
}

qsizetype SharePasswordText::DecodedView::originalStart(qsizetype i) const
{
    return i < starts.size() ? starts.at(i) : original.size();
}

QString SharePasswordText::DecodedView::removing(qsizetype from, qsizetype to) const
{
    const qsizetype start = originalStart(from);
    const qsizetype end = to <= 0 ? start : (to - 1 < ends.size() ? ends.at(to - 1) : original.size());
    return original.left(start) + original.mid(std::max(start, end));
}

qsizetype SharePasswordText::prefixLength(const QString &text)
{
    static const QStringList prefixes{QStringLiteral("smb://"), QStringLiteral("nfs://"), QStringLiteral("afp://"),
                                      QStringLiteral("https://"), QStringLiteral("http://"), QStringLiteral("//")};
    const QString lower = text.toLower();
    for (const QString &prefix : prefixes) {
        if (lower.startsWith(prefix))
            return prefix.size();
    }
    return 0;
}

namespace {

qsizetype searchStart(const QString &decoded)
{
    qsizetype from = SharePasswordText::prefixLength(decoded);
    if (from == 0 && decoded.startsWith(QLatin1String("\\\\")))
        from = 2;
    return from;
}

} // namespace

std::optional<SharePasswordText::Span> SharePasswordText::span(const QString &decoded)
{
    const qsizetype from = searchStart(decoded);
    const qsizetype at = decoded.lastIndexOf(u'@');
    if (at < from)
        return std::nullopt;
    const qsizetype colon = decoded.indexOf(u':', from);
    if (colon < 0 || colon > at)
        return std::nullopt;
    const qsizetype slash = colon > 0 ? decoded.lastIndexOf(u'/', colon - 1) : -1;
    return Span{std::max(from, slash + 1), colon, at};
}

qsizetype SharePasswordText::userInfoEnd(const QString &text)
{
    const qsizetype slash = text.indexOf(u'/');
    const QString head = slash < 0 ? text : text.left(slash);
    const qsizetype at = head.lastIndexOf(u'@');
    const qsizetype later = text.lastIndexOf(u'@');
    if (slash < 0 || later < slash)
        return at;
    // An "@" follows in the path. It ends a password that holds a "/" only
    // when what the head leaves as the server is none.
    const QString userInfo = at >= 0 ? head.left(at) : head;
    const QString server = at >= 0 ? head.mid(at + 1) : head;
    // Without an "@" in the head the password's ":" may lie past the first "/"
    // as well (a text that begins with "/").
    const bool password = at >= 0 ? userInfo.contains(u':') : text.left(later).contains(u':');
    if (password && NetworkShare::serverAddressProblem(server.trimmed()))
        return later;
    return at;
}

std::optional<SharePasswordText::Span> SharePasswordText::addressSpan(const QString &decoded)
{
    qsizetype from = searchStart(decoded);
    const bool prefixed = from > 0;
    // Read as the path is kept: without "/" and blanks at its ends.
    qsizetype end = decoded.size();
    while (end > from && (decoded.at(end - 1) == u'/' || decoded.at(end - 1).isSpace()))
        --end;
    while (from < end && (decoded.at(from) == u'/' || decoded.at(from).isSpace()))
        ++from;
    const QString rest = decoded.mid(from, end - from);
    const qsizetype at = userInfoEnd(rest);
    if (at < 0)
        return std::nullopt;
    const qsizetype colon = rest.left(at).indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    // One component is a folder's name, whatever it holds; an address names a
    // host and, after it, a path.
    if (!prefixed && rest.indexOf(u'/', colon) < 0)
        return std::nullopt;
    return Span{from, from + colon, from + at, prefixed};
}

std::optional<SharePasswordText::Span> SharePasswordText::userNameSpan(const QString &decoded)
{
    const qsizetype from = searchStart(decoded);
    const qsizetype colon = decoded.indexOf(u':', from);
    if (colon < 0)
        return std::nullopt;
    return Span{from, colon, decoded.size()};
}

bool SharePasswordText::carriesPassword(const QString &text)
{
    return span(DecodedView(text).decoded).has_value();
}

QString SharePasswordText::withoutPasswords(const QString &text)
{
    QString out = text;
    // Each round takes one user info out of the text as given; bounded by its length.
    for (qsizetype round = 0; round <= text.size(); ++round) {
        const DecodedView view(out);
        const std::optional<Span> found = span(view.decoded);
        if (!found)
            break;
        out = view.removing(found->userStart, found->at + 1);
    }
    return out;
}

QString SharePasswordText::userOfPassword(const QString &text)
{
    const DecodedView view(text);
    const std::optional<Span> found = span(view.decoded);
    if (!found)
        return {};
    const qsizetype start = view.originalStart(found->userStart);
    return PercentDecoding::decodedOrKept(view.original.mid(start, view.originalStart(found->colon) - start)).trimmed();
}

bool SharePasswordText::carriesAddressPassword(const QString &text)
{
    return addressSpan(DecodedView(text).decoded).has_value();
}

QString SharePasswordText::userOfAddress(const QString &text)
{
    const DecodedView view(text);
    const std::optional<Span> found = addressSpan(view.decoded);
    if (!found)
        return {};
    const qsizetype start = view.originalStart(found->userStart);
    return PercentDecoding::decodedOrKept(view.original.mid(start, view.originalStart(found->colon) - start)).trimmed();
}

namespace {

// One reading from the head: each round hides one password and reads on from
// its "@"; the rest shortens every round, so this ends.
QString shownOnce(const QString &text)
{
    using SharePasswordText::DecodedView, SharePasswordText::Span, SharePasswordText::addressSpan,
        SharePasswordText::span;
    QString shown;
    QString rest = text;
    while (true) {
        const DecodedView view(rest);
        std::optional<Span> found = addressSpan(view.decoded);
        if (!found)
            found = span(view.decoded);
        if (!found || found->at >= view.decoded.size())
            return shown + rest;
        shown += rest.left(view.originalStart(found->colon + 1)) + QStringLiteral("***");
        rest = rest.mid(view.originalStart(found->at));
    }
}

} // namespace

QString SharePasswordText::shownText(const QString &text)
{
    // A hidden password can leave the text before it shaped like an address
    // that one reading from the head did not see; read again until nothing
    // more is hidden, so a label shown twice reads the same.
    QString shown = shownOnce(text);
    for (int round = 0; round < 16; ++round) {
        QString again = shownOnce(shown);
        if (again == shown)
            break;
        shown = std::move(again);
    }
    return shown;
}

bool SharePasswordText::userNameCarriesPassword(const QString &text)
{
    return userNameSpan(DecodedView(text).decoded).has_value();
}

QString SharePasswordText::cleanedUserName(const QString &text)
{
    const DecodedView view(text);
    const std::optional<Span> found = userNameSpan(view.decoded);
    if (!found)
        return text;
    // The user name may itself carry user info of a password ("alex@x" is a
    // name, "a:b@x" is not): only what stands before the first ":" is kept.
    const qsizetype start = view.originalStart(found->userStart);
    return PercentDecoding::decodedOrKept(view.original.mid(start, view.originalStart(found->colon) - start)).trimmed();
}

} // namespace larkspire
