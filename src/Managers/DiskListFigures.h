#pragma once

#include "Utilities/ByteCountFormatter.h"

#include <QString>
#include <QtNumeric>
#include <algorithm>
#include <limits>

namespace larkspire::DiskListFigures {

/// A byte count as the list shows it.
inline QString bytesText(qint64 bytes) { return ByteCountFormatter::string(bytes); }
/// The same in `locale`'s language: one locale made for many figures.
inline QString bytesText(qint64 bytes, const QLocale &locale) { return ByteCountFormatter::string(bytes, locale); }

/// Byte figures come from outside: a negative count means none, and sums stop
/// at the largest count instead of overflowing.
inline qint64 byteCount(qint64 bytes) { return std::max<qint64>(bytes, 0); }

inline qint64 addedBytes(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (qAddOverflow(byteCount(a), byteCount(b), &sum))
        return std::numeric_limits<qint64>::max();
    return sum;
}

} // namespace larkspire::DiskListFigures
