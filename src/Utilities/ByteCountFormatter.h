#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

namespace larkspire {

/// Size texts as the macOS byte-count formatter writes them in English with
/// file count style (decimal: 1 KB = 1000 bytes) and the units kilobytes to
/// terabytes allowed:
/// - 0 is "Zero KB".
/// - The unit is the largest of KB, MB, GB, TB not above the magnitude; counts
///   below 1000 bytes use KB.
/// - Adaptive precision: KB without fraction digits, MB with at most one,
///   GB and TB with at most two; trailing fraction zeros are dropped
///   ("1 TB", "1.5 MB", "2.56 GB"). Rounding is half-to-even on the exact
///   decimal value.
/// - A figure that rounds up to 1000 of its unit moves to the next unit
///   (999,999 bytes is "1 MB"); TB figures of 1000 and more get thousands
///   separators ("1,500 TB").
/// - A non-zero count never shows as zero: 1 to 499 bytes are "1 KB".
/// - Negative counts are written as their magnitude with a leading "-".
///
/// The text follows the interface language (the default `QLocale`), as the
/// platform's formatter does: its decimal and group separators, its unit
/// symbols and its word for zero ("14,2 Go", "Zéro Ko" in French).
class ByteCountFormatter
{
public:
    static QString string(qint64 bytes);
    /// The same in the language of `locale`, for a caller that writes many
    /// figures at once.
    static QString string(qint64 bytes, const QLocale &locale);
    /// The text in English whatever the interface language.
    static QString englishString(qint64 bytes);
};

} // namespace larkspire
