#include "Views/Components/UsageText.h"

#include "Utilities/SymbolicText.h"

namespace larkspire::UsageText {

QString usedTotalFree(const QString &used, const QString &total, const QString &free)
{
    // Disk usage format: used / total (free)
    return SymbolicText::localized("DiskUsage", "DiskUsageUsedFree", "%1 / %2 (%3 free)").arg(used, total, free);
}

QString breakingBetweenFigures(const QString &text)
{
    constexpr QChar noBreakSpace(0x00A0);
    constexpr QChar wordJoiner(0x2060);
    QString result;
    result.reserve(text.size() * 2);
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool opening = c == u'(' || c == QChar(0xFF08);
        const bool closing = c == u')' || c == QChar(0xFF09);
        if (opening)
            ++depth;
        if (c == u' ') {
            // A space may break after a slash and before a parenthesis; any other joins.
            const bool afterSlash = i > 0 && text.at(i - 1) == u'/';
            const bool beforeParenthesis = depth == 0 && i + 1 < text.size()
                                           && (text.at(i + 1) == u'(' || text.at(i + 1) == QChar(0xFF08));
            result.append(afterSlash || beforeParenthesis ? c : noBreakSpace);
        } else {
            // Inside parentheses words of scripts without spaces would break between any two signs.
            if (depth > 0 && !opening && !result.isEmpty() && result.back() != noBreakSpace)
                result.append(wordJoiner);
            result.append(c);
        }
        if (closing && depth > 0)
            --depth;
    }
    return result;
}

} // namespace larkspire::UsageText
