// IPv6 literals in a share's server, read by the C library's rules: the same
// addresses as Qt Network's reading accepted before, hostile and odd texts
// included, except Qt's own leniencies, which name no address.

#include "Models/NetworkShare.h"

#include <QHostAddress>
#include <gtest/gtest.h>

#include <algorithm>

using namespace larkspire;

namespace {

enum class QtReading { agrees, acceptedByQtOnly };

struct Row {
    QString text;
    bool valid;
    QtReading qt = QtReading::agrees;
};

bool acceptedAsServer(const QString &server)
{
    return !NetworkShare::serverAddressProblem(server).has_value();
}

} // namespace

TEST(NetworkShareIPv6, AcceptsWhatQtNetworkAcceptedAndNoMore)
{
    const QString nul = QStringLiteral("::1") + QChar(u'\0') + QStringLiteral("2");
    const Row rows[] = {
        {QStringLiteral("::1"), true},
        {QStringLiteral("::"), true},
        {QStringLiteral("1::"), true},
        {QStringLiteral("1:2:3:4:5:6:7:8"), true},
        {QStringLiteral("1:2:3:4:5:6:7::"), true},
        {QStringLiteral("::1:2:3:4:5:6:7"), true},
        {QStringLiteral("0001:00ab::FFFF"), true},
        // IPv4-mapped and embedded forms.
        {QStringLiteral("::ffff:1.2.3.4"), true},
        {QStringLiteral("::FFFF:192.168.0.255"), true},
        {QStringLiteral("::1.2.3.4"), true},
        {QStringLiteral("1:2:3:4:5:6:1.2.3.4"), true},
        {QStringLiteral("1:2:3:4:5:6:7:1.2.3.4"), false},
        {QStringLiteral("::ffff:01.2.3.4"), false},
        {QStringLiteral("::1.2.3.04"), false},
        {QStringLiteral("::1.2.3"), false},
        {QStringLiteral("::1.2.3.4.5"), false},
        {QStringLiteral("::1.2.3.256"), false},
        {QStringLiteral("::1.2.3.4::"), false},
        {QStringLiteral("::ffff:0x7f.1.1.1"), false},
        // Leading zeros, group counts, colons.
        {QStringLiteral("00001::"), false},
        {QStringLiteral("1:2:3:4:5:6:7:8:9"), false},
        {QStringLiteral("1:2:3:4:5:6::7:8"), false},
        {QStringLiteral("1::2::3"), false},
        {QStringLiteral(":1::"), false},
        {QStringLiteral("1:::2"), false},
        {QStringLiteral(":::"), false},
        {QStringLiteral("::::"), false},
        {QStringLiteral("a:b"), false},
        {QStringLiteral("gggg::"), false},
        {QStringLiteral("1.2.3.4"), false},
        // Blanks anywhere, non-ASCII digits and blanks, empty, very long.
        {QStringLiteral(" ::1"), false},
        {QStringLiteral("::1 "), false},
        {QStringLiteral(":: 1"), false},
        {QStringLiteral("::\u00a01"), false},
        {QStringLiteral("::\u0661"), false},
        {QStringLiteral("::\uff11"), false},
        {QStringLiteral("\u0661::"), false},
        {QString(), false},
        {QString(1000, u'0') + QStringLiteral("::"), false},
        {QStringLiteral("1:").repeated(500) + QStringLiteral("1"), false},
        // Qt's own leniencies: a sign or "0x" in a group, "::" after eight
        // groups, a NUL and whatever follows it. None is an address, and a NUL
        // would cut the server short in a mount's arguments.
        {QStringLiteral("::0x1"), false, QtReading::acceptedByQtOnly},
        {QStringLiteral("0X1::"), false, QtReading::acceptedByQtOnly},
        {QStringLiteral("::+1"), false, QtReading::acceptedByQtOnly},
        {QStringLiteral("+1::"), false, QtReading::acceptedByQtOnly},
        {QStringLiteral("1:2:3:4:5:6:7:8::"), false, QtReading::acceptedByQtOnly},
        {nul, false, QtReading::acceptedByQtOnly},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        QHostAddress qtReading;
        const bool qtAccepted = qtReading.setAddress(row.text) && qtReading.protocol() == QAbstractSocket::IPv6Protocol;
        // Qt skips blanks, which the share's check refused before asking it.
        const bool hasBlank = std::any_of(row.text.cbegin(), row.text.cend(), [](QChar c) { return c.isSpace(); });
        if (row.qt == QtReading::agrees && !hasBlank) {
            EXPECT_EQ(qtAccepted, row.valid) << "Qt Network reads it otherwise";
        } else if (row.qt == QtReading::acceptedByQtOnly) {
            EXPECT_TRUE(qtAccepted) << "no longer one of Qt's leniencies";
        }
        EXPECT_EQ(acceptedAsServer(u'[' + row.text + u']'), row.valid);
        EXPECT_EQ(acceptedAsServer(u'[' + row.text + QStringLiteral("]:445")), row.valid);
        if (row.text.count(u':') >= 2 && !hasBlank) {
            EXPECT_EQ(acceptedAsServer(row.text), row.valid);
        }
    }
}

TEST(NetworkShareIPv6, ZonesFollowTheAddressAsBefore)
{
    const Row rows[] = {
        {QStringLiteral("fe80::1%25en0"), true},
        {QStringLiteral("fe80::1%en0"), true},
        {QStringLiteral("fe80::1%25wl-p_1.2"), true},
        {QStringLiteral("fe80::1%"), false},
        {QStringLiteral("fe80::1%25"), false},
        {QStringLiteral("fe80::1%en 0"), false},
        {QStringLiteral("fe80::1%25%25en0"), false},
        {QStringLiteral("fe80::1%en0%en1"), false},
        {QStringLiteral("fe80::0x1%en0"), false},
        {QStringLiteral("%en0"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(acceptedAsServer(u'[' + row.text + u']'), row.valid);
    }
}
