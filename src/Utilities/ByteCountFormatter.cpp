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

/// Appends `value`'s digits with "," between groups of three; returns the end.
char *appendGrouped(char *out, quint64 value)
{
    char digits[20];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count - 1; i >= 0; --i) {
        *out++ = digits[i];
        if (i > 0 && i % 3 == 0)
            *out++ = ',';
    }
    return out;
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
    // Built in one buffer: a refresh formats several figures per volume.
    char buffer[64];
    char *out = buffer;
    if (negative)
        *out++ = '-';
    out = appendGrouped(out, scaled / factor);
    quint64 fraction = scaled % factor;
    int digits = unit.fractionDigits;
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits > 0) {
        *out++ = '.';
        for (int i = digits - 1; i >= 0; --i) {
            out[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        out += digits;
    }
    *out++ = ' ';
    for (const char *name = unit.name; *name; ++name)
        *out++ = *name;
    return QString::fromLatin1(buffer, out - buffer);
}

} // namespace larkspire
