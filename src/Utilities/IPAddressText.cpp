#include "Utilities/IPAddressText.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>

namespace larkspire::IPAddressText {
namespace {

// The text as the C library takes it: printable ASCII only, so that nothing
// past a NUL or outside ASCII is silently dropped or read otherwise.
bool asciiText(QStringView text, QByteArray *out)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    *out = text.toLatin1();
    return true;
}

} // namespace

bool isIPv6(QStringView text)
{
    QByteArray ascii;
    in6_addr address;
    return asciiText(text, &ascii) && ::inet_pton(AF_INET6, ascii.constData(), &address) == 1;
}

bool isLoopback(QStringView host)
{
    QByteArray ascii;
    if (!asciiText(host, &ascii))
        return false;
    in_addr ipv4;
    if (::inet_pton(AF_INET, ascii.constData(), &ipv4) == 1)
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    in6_addr ipv6;
    if (::inet_pton(AF_INET6, ascii.constData(), &ipv6) != 1)
        return false;
    if (IN6_IS_ADDR_LOOPBACK(&ipv6))
        return true;
    return IN6_IS_ADDR_V4MAPPED(&ipv6) && ipv6.s6_addr[12] == 127;
}

} // namespace larkspire::IPAddressText
