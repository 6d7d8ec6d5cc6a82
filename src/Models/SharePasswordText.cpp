#include "Models/SharePasswordText.h"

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
