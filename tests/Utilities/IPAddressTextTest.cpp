/*
 * Compares the hand-written address reader with the C library's inet_pton. Two reference functions
 * give the expected answers for IPv6 syntax and for loopback, and both the fixed table and the
 * random texts are run through reader and reference alike. A text added to the table therefore
 * needs no expected value beside it.
 */
#include "Utilities/IPAddressText.h"

#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

using namespace larkspire;

namespace {

// The C library's reading, the reference the reader follows.
bool referenceIPv6(const QString &text, in6_addr *address)
{
    // Must come before the conversion below: toLatin1 cannot keep characters beyond Latin-1, and
    // the C string ends at the first NUL, so "::1" followed by NUL would pass as "::1".
    for (const QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    // inet_pton returns 1 only for a valid address, and only then is the output filled in.
    return !text.isEmpty() && ::inet_pton(AF_INET6, text.toLatin1().constData(), address) == 1;
}

bool referenceLoopback(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    const QByteArray ascii = text.toLatin1();
    in_addr ipv4;
    if (!text.isEmpty() && ::inet_pton(AF_INET, ascii.constData(), &ipv4) == 1)
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    in6_addr ipv6;
    if (!referenceIPv6(text, &ipv6))
        return false;
    return IN6_IS_ADDR_LOOPBACK(&ipv6) || (IN6_IS_ADDR_V4MAPPED(&ipv6) && ipv6.s6_addr[12] == 127);
}

} // namespace

TEST(IPAddressText, ReadsAsTheCLibraryDoes)
{
    const char *const cases[] = {
        "::", "::1", "1::", "::1:2:3:4:5:6:7", "1:2:3:4:5:6:7::", "1:2:3:4:5:6:7:8", "1:2:3:4:5:6::7:8",
        "1::2::3", ":1::", "1:", ":", ":::", "1:::2", "12345::", "0001:00ab::FFFF", "::ffff:1.2.3.4",
        "::ffff:127.0.0.1", "::ffff:127.1.2.3", "::ffff:128.0.0.1", "::127.0.0.1", "::1.2.3.04", "::1.2.3",
        "::1.2.3.4.5", "::1.2.3.256", "::1.2.3.4:", "1.2.3.4", "127.0.0.1", "127.255.255.255", "126.0.0.1",
        "0.0.0.0", "00.0.0.0", "1.2.3.4.", ".1.2.3.4", "1..2.3", "1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:7:1.2.3.4",
        "::0:0:0:0:0:0:1", "0:0:0:0:0:0:0:1", "0:0:0:0:0:0:0:2", "::ffff:7f00:1", "fe80::1", "::g", "1:2:3:4:5:6:7:8:",
        "", " ::1", "::1 ", "::+1", "::0x1"};
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        const QString s = QString::fromLatin1(text);
        in6_addr address;
        EXPECT_EQ(IPAddressText::isIPv6(s), referenceIPv6(s, &address));
        EXPECT_EQ(IPAddressText::isLoopback(s), referenceLoopback(s));
    }
    // Outside ASCII and NUL: never an address, whatever the C library would make of the bytes.
    for (const QString &s : {QStringLiteral("::\u0661"), QStringLiteral("::1") + QChar(u'\0'), QStringLiteral("１２７.0.0.1")}) {
        EXPECT_FALSE(IPAddressText::isIPv6(s));
        EXPECT_FALSE(IPAddressText::isLoopback(s));
    }
}

TEST(IPAddressText, AgreesWithTheCLibraryOnManyShuffledTexts)
{
    // Texts made of the characters addresses are written with, in the shapes
    // they take: the places where a hand-written reader goes wrong.
    static const char alphabet[] = "0123456789abcdefABCDEF::::....fF0127";
    // The fixed seed makes each run try the same texts, so a failure can be repeated.
    QRandomGenerator random(20261218);
    int accepted = 0;
    for (int round = 0; round < 200000; ++round) {
        QString text;
        // The upper bound is exclusive: lengths run from 1 to 39.
        const int length = int(random.bounded(1, 40));
        // The size less one leaves out the terminating NUL of the alphabet.
        for (int i = 0; i < length; ++i)
            text += QLatin1Char(alphabet[random.bounded(int(sizeof alphabet - 1))]);
        // Random characters would seldom form this prefix, so a quarter of the texts get it to
        // reach the mapped IPv4 branch.
        if (round % 4 == 0)
            text.prepend(QStringLiteral("::ffff:"));
        in6_addr address;
        const bool expected = referenceIPv6(text, &address);
        accepted += expected ? 1 : 0;
        ASSERT_EQ(IPAddressText::isIPv6(text), expected) << text.toStdString();
        ASSERT_EQ(IPAddressText::isLoopback(text), referenceLoopback(text)) << text.toStdString();
    }
    // The table means something only if many texts were addresses.
    EXPECT_GT(accepted, 1000);
}
