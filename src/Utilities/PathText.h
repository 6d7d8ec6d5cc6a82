#pragma once

#include <QString>

namespace larkspire::PathText {

/// The text without its leading and trailing "/" characters.
inline QString strippingSlashes(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u'/')
        ++start;
    while (end > start && text.at(end - 1) == u'/')
        --end;
    return text.mid(start, end - start);
}

} // namespace larkspire::PathText
