#include "Utilities/ByteCountFormatter.h"

#include <QLocale>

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

constexpr std::array<quint64, 20> kPowersOf10 = [] {
    std::array<quint64, 20> powers{};
    quint64 value = 1;
    for (quint64 &power : powers) {
        power = value;
        value *= 10;
    }
    return powers;
}();

quint64 pow10(int n)
{
    return kPowersOf10[size_t(n)];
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


/// The words and unit symbols of each shipped interface language other than
/// English; numbers take the language's separators from `QLocale`.
struct LanguageWords {
    QLocale::Language language;
    const char16_t *zero;
    std::array<const char16_t *, 4> units;
};

constexpr std::array<LanguageWords, 5> kLanguageWords{{
    {QLocale::French, u"Zéro", {u"Ko", u"Mo", u"Go", u"To"}},
    {QLocale::Russian, u"Ноль", {u"КБ", u"МБ", u"ГБ", u"ТБ"}},
    {QLocale::Ukrainian, u"Нуль", {u"КБ", u"МБ", u"ГБ", u"ТБ"}},
    {QLocale::Vietnamese, u"Không", {u"KB", u"MB", u"GB", u"TB"}},
    {QLocale::Chinese, u"零", {u"KB", u"MB", u"GB", u"TB"}},
}};

const LanguageWords *wordsOf(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    for (const LanguageWords &words : kLanguageWords)
        if (words.language == language)
            return &words;
    return nullptr;
}

/// The English text in the language of `locale`: its separators, its unit symbols.
QString inLanguage(const QString &english, const QLocale &locale, const LanguageWords &words)
{
    const qsizetype space = english.lastIndexOf(u' ');
    const QString unitName = english.mid(space + 1);
    QString unit = unitName;
    for (size_t i = 0; i < kUnits.size(); ++i)
        if (unitName == QLatin1String(kUnits[i].name))
            unit = QString::fromUtf16(words.units[i]);
    const QString figure = english.left(space);
    if (figure == QLatin1String("Zero"))
        return QString::fromUtf16(words.zero) + u' ' + unit;
    QString result;
    result.reserve(figure.size() + unit.size() + 2);
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    for (QChar c : figure) {
        if (c == u'.')
            result += decimal;
        else if (c == u',')
            result += group;
        else
            result += c;
    }
    return result + u' ' + unit;
}

} // namespace

QString ByteCountFormatter::string(qint64 bytes)
{
    return string(bytes, QLocale());
}

QString ByteCountFormatter::string(qint64 bytes, const QLocale &locale)
{
    if (const LanguageWords *words = wordsOf(locale))
        return inLanguage(englishString(bytes), locale, *words);
    return englishString(bytes);
}

QString ByteCountFormatter::englishString(qint64 bytes)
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
