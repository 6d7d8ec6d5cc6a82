#include "Utilities/ByteCountFormatter.h"

#include <array>

namespace larkspire {

namespace {

struct UnitSpec {
    const char *name;
    int exponent;       // power of 1000
    int fractionDigits; // adaptive precision of the unit
};

constexpr std::array<UnitSpec, 4> kUnits{{
    {"KB", 1, 0},
    {"MB", 2, 1},
    {"GB", 3, 2},
    {"TB", 4, 2},
}};

quint64 pow10(int n)
{
    quint64 v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

/// `magnitude` / `divisor`, rounded half to even, in exact integer arithmetic.
quint64 roundedQuotient(quint64 magnitude, quint64 divisor)
{
    const quint64 q = magnitude / divisor;
    const quint64 r = magnitude % divisor;
    const quint64 rest = divisor - r;
    if (r > rest || (r == rest && (q % 2) == 1))
        return q + 1;
    return q;
}

QString groupedInteger(quint64 value)
{
    QString digits = QString::number(value);
    for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3)
        digits.insert(pos, QLatin1Char(','));
    return digits;
}

} // namespace

QString ByteCountFormatter::string(qint64 bytes)
{
    if (bytes == 0)
        return QStringLiteral("Zero KB");

    const bool negative = bytes < 0;
    // Negating INT64_MIN overflows; take the magnitude in unsigned arithmetic.
    const quint64 magnitude = negative ? quint64(0) - quint64(bytes) : quint64(bytes);

    size_t unitIndex = 0;
    while (unitIndex + 1 < kUnits.size() && magnitude >= pow10(3 * kUnits[unitIndex + 1].exponent))
        ++unitIndex;

    quint64 scaled = 0; // the figure times 10^fractionDigits
    for (;;) {
        const UnitSpec &unit = kUnits[unitIndex];
        scaled = roundedQuotient(magnitude, pow10(3 * unit.exponent - unit.fractionDigits));
        const bool reachesNextUnit = scaled >= 1000 * pow10(unit.fractionDigits);
        if (!reachesNextUnit || unitIndex + 1 == kUnits.size())
            break;
        ++unitIndex;
    }
    const UnitSpec &unit = kUnits[unitIndex];
    if (scaled == 0)
        scaled = 1; // only reachable in KB: a non-zero count is at least "1 KB"

    const quint64 factor = pow10(unit.fractionDigits);
    QString text = groupedInteger(scaled / factor);
    quint64 fraction = scaled % factor;
    int digits = unit.fractionDigits;
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits > 0)
        text += QLatin1Char('.') + QString::number(fraction).rightJustified(digits, QLatin1Char('0'));

    text += QLatin1Char(' ') + QLatin1String(unit.name);
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace larkspire
