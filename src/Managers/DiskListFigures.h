#pragma once

#include "Utilities/ByteCountFormatter.h"

#include <QLocale>
#include <QString>
#include <QtNumeric>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace larkspire::DiskListFigures {

/// A byte count as the list shows it.
inline QString bytesText(qint64 bytes) { return ByteCountFormatter::string(bytes); }
/// The same in `locale`'s language: one locale made for many figures.
inline QString bytesText(qint64 bytes, const QLocale &locale) { return ByteCountFormatter::string(bytes, locale); }

/// The byte texts of one build, in its locale (made once). Figures come again
/// within a build (every APFS volume lists its container's size, the volumes
/// of a container share its free and used space, disks of one model have one
/// size): each one met again is the text written before, shared.
class ByteTexts {
public:
    QString operator()(qint64 bytes)
    {
        // Two places per figure, so that two figures of one disk seldom take
        // turns in one place.
        const size_t home = size_t((quint64(bytes) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
        Slot &first = m_slots[home];
        Slot &second = m_slots[home ^ 1];
        if (first.bytes == bytes && !first.text.isNull())
            return first.text;
        if (second.bytes == bytes && !second.text.isNull())
            return second.text;
        if (!first.text.isNull())
            second = std::move(first);
        first.bytes = bytes;
        first.text = bytesText(bytes, m_locale);
        return first.text;
    }

private:
    static constexpr int kSlotBits = 7;
    struct Slot {
        qint64 bytes = 0;
        QString text; ///< null while the slot is unused (a written figure never is)
    };
    QLocale m_locale;
    std::array<Slot, size_t(1) << kSlotBits> m_slots;
};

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
