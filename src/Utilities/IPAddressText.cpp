#include "Utilities/IPAddressText.h"

#include "Utilities/HexDigits.h"

#include <array>
#include <cstdint>
#include <optional>

namespace larkspire::IPAddressText {
namespace {

// The standard text forms, read by the rules the C library's inet_pton
// follows, written out here so that no system header reaches this layer.

std::optional<std::array<std::uint8_t, 4>> parseIPv4(QStringView text)
{
    std::array<std::uint8_t, 4> bytes{};
    int octets = 0;
    bool sawDigit = false;
    unsigned value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') {
            // No leading zero: "01" is not an octet.
            if (sawDigit && value == 0)
                return std::nullopt;
            value = value * 10 + unsigned(u - u'0');
            if (value > 255)
                return std::nullopt;
            if (!sawDigit) {
                if (++octets > 4)
                    return std::nullopt;
                sawDigit = true;
            }
            bytes[octets - 1] = std::uint8_t(value);
        } else if (u == u'.' && sawDigit) {
            if (octets == 4)
                return std::nullopt;
            sawDigit = false;
            value = 0;
        } else {
            return std::nullopt;
        }
    }
    if (octets < 4 || !sawDigit)
        return std::nullopt;
    return bytes;
}

std::optional<std::array<std::uint8_t, 16>> parseIPv6(QStringView text)
{
    std::array<std::uint8_t, 16> bytes{};
    qsizetype at = 0;
    // A leading colon must be the first half of "::".
    if (text.startsWith(u':')) {
        if (text.size() < 2 || text[1] != u':')
            return std::nullopt;
        at = 1;
    }
    int filled = 0;           // bytes written so far
    int gap = -1;             // where "::" stands, in bytes
    qsizetype groupStart = at;
    bool sawDigit = false;
    int digits = 0;
    unsigned value = 0;
    for (; at < text.size(); ++at) {
        const char16_t u = text[at].unicode();
        if (const int digit = hexDigitValue(u); digit >= 0) {
            if (++digits > 4)
                return std::nullopt;
            value = (value << 4) | unsigned(digit);
            sawDigit = true;
            continue;
        }
        if (u == u':') {
            groupStart = at + 1;
            if (!sawDigit) {
                if (gap >= 0)
                    return std::nullopt;
                gap = filled;
                continue;
            }
            // A single colon at the end ends nothing.
            if (at + 1 == text.size() || filled + 2 > 16)
                return std::nullopt;
            bytes[filled++] = std::uint8_t(value >> 8);
            bytes[filled++] = std::uint8_t(value);
            sawDigit = false;
            digits = 0;
            value = 0;
            continue;
        }
        if (u == u'.' && filled + 4 <= 16) {
            // The last group is a dotted IPv4 address, to the end.
            const auto ipv4 = parseIPv4(text.sliced(groupStart));
            if (!ipv4)
                return std::nullopt;
            for (const std::uint8_t byte : *ipv4)
                bytes[filled++] = byte;
            sawDigit = false;
            break;
        }
        return std::nullopt;
    }
    if (sawDigit) {
        if (filled + 2 > 16)
            return std::nullopt;
        bytes[filled++] = std::uint8_t(value >> 8);
        bytes[filled++] = std::uint8_t(value);
    }
    if (gap >= 0) {
        // "::" stands for at least one group.
        if (filled == 16)
            return std::nullopt;
        const int moved = filled - gap;
        for (int i = 1; i <= moved; ++i) {
            bytes[16 - i] = bytes[filled - i];
            bytes[filled - i] = 0;
        }
        filled = 16;
    }
    if (filled != 16)
        return std::nullopt;
    return bytes;
}

} // namespace

bool isIPv6(QStringView text)
{
    return parseIPv6(text).has_value();
}

bool isLoopback(QStringView host)
{
    if (const auto ipv4 = parseIPv4(host))
        return (*ipv4)[0] == 127;
    const auto ipv6 = parseIPv6(host);
    if (!ipv6)
        return false;
    const auto &b = *ipv6;
    bool zeroToTen = true;
    for (int i = 0; i < 10; ++i)
        zeroToTen = zeroToTen && b[i] == 0;
    bool zeroToFifteen = zeroToTen && b[10] == 0 && b[11] == 0 && b[12] == 0 && b[13] == 0 && b[14] == 0;
    if (zeroToFifteen && b[15] == 1)
        return true;
    // An IPv4 loopback address mapped into IPv6 (::ffff:127.x.y.z).
    return zeroToTen && b[10] == 0xff && b[11] == 0xff && b[12] == 127;
}

} // namespace larkspire::IPAddressText
