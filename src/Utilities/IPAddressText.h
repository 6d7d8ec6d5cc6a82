#pragma once

#include <QStringView>

namespace larkspire {

/// Address literals read by the rules of the C library's `inet_pton`: the
/// standard text forms only, nothing around them.
namespace IPAddressText {
/// An IPv6 address without zone: up to eight hexadecimal groups of at most
/// four digits, at most one "::", perhaps ending in a dotted IPv4 address
/// (decimal, no leading zeros). ASCII alone; no sign, "0x", blank or NUL.
bool isIPv6(QStringView text);
/// A loopback address: 127.0.0.0/8 in dotted decimal, ::1, or such an IPv4
/// address mapped into IPv6 (::ffff:127.0.0.1). A host as a URL gives it.
bool isLoopback(QStringView host);
} // namespace IPAddressText

} // namespace larkspire
