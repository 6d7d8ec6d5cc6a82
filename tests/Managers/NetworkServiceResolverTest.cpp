#include "Managers/NetworkServiceResolver.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

DiscoveredShareService smb(const QString &name)
{
    return {name, QStringLiteral("_smb._tcp"), QStringLiteral("local.")};
}

DiscoveredShareService nfs(const QString &name)
{
    return {name, QStringLiteral("_nfs._tcp"), QStringLiteral("local.")};
}

struct AddressCase {
    const char *label;
    DiscoveredShareService service;
    ResolvedServiceAddress address;
    QString host;
    std::optional<int> port;
};

} // namespace

TEST(NetworkServiceResolver, ResolvedAddressesGiveHostAndNonDefaultPort)
{
    const AddressCase cases[] = {
        {"smb on 445", smb(QStringLiteral("NAS")), {QStringLiteral("nas.local."), 445}, QStringLiteral("nas.local"), {}},
        {"smb on 139", smb(QStringLiteral("NAS")), {QStringLiteral("nas.local."), 139}, QStringLiteral("nas.local"), 139},
        {"nfs on 2049", nfs(QStringLiteral("NAS")), {QStringLiteral("nas.local."), 2049}, QStringLiteral("nas.local"), {}},
        {"nfs on 445", nfs(QStringLiteral("NAS")), {QStringLiteral("nas.local."), 445}, QStringLiteral("nas.local"), 445},
        {"port 0", smb(QStringLiteral("NAS")), {QStringLiteral("nas.local."), 0}, QStringLiteral("nas.local"), {}},
        {"port 65536", smb(QStringLiteral("NAS")), {QStringLiteral("nas.local."), 65536}, QStringLiteral("nas.local"), {}},
        {"case kept, dots gone", smb(QStringLiteral("NAS")), {QStringLiteral(" Files.Example.. "), 445},
         QStringLiteral("Files.Example"), {}},
        {"space refused", smb(QStringLiteral("Office NAS")), {QStringLiteral("evil host.local."), 139},
         QStringLiteral("office-nas.local"), {}},
        {"line break refused", smb(QStringLiteral("Office NAS")), {QStringLiteral("nas\nrm -rf.local."), 139},
         QStringLiteral("office-nas.local"), {}},
        {"control character refused", smb(QStringLiteral("Office NAS")), {QStringLiteral("nas\x01.local."), 139},
         QStringLiteral("office-nas.local"), {}},
        {"empty refused", smb(QStringLiteral("Office NAS")), {QStringLiteral("..."), 139},
         QStringLiteral("office-nas.local"), {}},
    };
    for (const AddressCase &c : cases) {
        const QList<BrowsedShareService> list = NetworkServiceResolver::resolve({c.service}, {{c.service, c.address}});
        ASSERT_EQ(list.size(), 1) << c.label;
        EXPECT_EQ(list[0].host, c.host) << c.label;
        EXPECT_EQ(list[0].port, c.port) << c.label;
        EXPECT_EQ(list[0].displayName, c.service.name) << c.label;
    }
}

TEST(NetworkServiceResolver, HostTargetRefusesWhiteSpaceAndControls)
{
    EXPECT_EQ(NetworkServiceResolver::host(QStringLiteral("nas.local.")), QStringLiteral("nas.local"));
    EXPECT_EQ(NetworkServiceResolver::host(QStringLiteral("a\tb")), std::nullopt);
    EXPECT_EQ(NetworkServiceResolver::host(QStringLiteral("a\u2028b")), std::nullopt);
    EXPECT_EQ(NetworkServiceResolver::host(QStringLiteral("a\rb")), std::nullopt);
    EXPECT_EQ(NetworkServiceResolver::host(QStringLiteral("a\x7f" "b")), std::nullopt);
}

TEST(NetworkServiceResolver, FallbackHostFromServiceNames)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Bob’s MacBook Pro"), QStringLiteral("bobs-macbook-pro.local")},
        {QStringLiteral("NAS.local."), QStringLiteral("nas.local")},
        {QStringLiteral("Café Ünïcode"), QStringLiteral("cafe-unicode.local")},
        {QStringLiteral("Đà Nẵng"), QStringLiteral("da-nang.local")},
        {QStringLiteral("  --Office   NAS (2)--  "), QStringLiteral("office-nas-2.local")},
        {QStringLiteral("ＦＵＬＬ width"), QStringLiteral("full-width.local")},
        {QStringLiteral("日本 NAS"), QStringLiteral("nas.local")},
        {QStringLiteral("<b>x</b>"), QStringLiteral("b-x-b.local")},
        {QStringLiteral("?!… ’"), QString()},
        {QString(), QString()},
    };
    for (const auto &[name, host] : cases)
        EXPECT_EQ(NetworkServiceResolver::fallbackHost(name), host) << name.toStdString();
}

TEST(NetworkServiceResolver, UnresolvedServicesUseTheirNameOrAreLeftOut)
{
    const QList<BrowsedShareService> list = NetworkServiceResolver::resolve(
        {smb(QStringLiteral("?!")), smb(QStringLiteral("Studio")),
         {QStringLiteral("Printer"), QStringLiteral("_ipp._tcp"), QStringLiteral("local.")}},
        {});
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0], (BrowsedShareService{QStringLiteral("studio.local"), {}, ShareProtocol::smb,
                                            QStringLiteral("Studio")}));
    EXPECT_EQ(list[0].id(), QStringLiteral("studio.local-smb"));
}

TEST(NetworkServiceResolver, SortsWithoutCaseAndKeepsTheFirstOfOneEndpoint)
{
    const QHash<DiscoveredShareService, ResolvedServiceAddress> resolved = {
        {smb(QStringLiteral("zeta")), {QStringLiteral("NAS.local."), 445}},
        {smb(QStringLiteral("Beta")), {QStringLiteral("nas.local."), 445}},
        {nfs(QStringLiteral("gamma")), {QStringLiteral("nas.local."), 2049}},
    };
    const QList<BrowsedShareService> list = NetworkServiceResolver::resolve(
        {smb(QStringLiteral("zeta")), nfs(QStringLiteral("gamma")), smb(QStringLiteral("Beta")),
         smb(QStringLiteral("alpha"))},
        resolved);
    QStringList names;
    for (const BrowsedShareService &service : list)
        names.append(service.displayName);
    // "zeta" and "Beta" are one server (same host, port and protocol): Beta sorts first and stays.
    EXPECT_EQ(names, QStringList({QStringLiteral("alpha"), QStringLiteral("Beta"), QStringLiteral("gamma")}));
    EXPECT_EQ(list[1].host, QStringLiteral("nas.local"));
    EXPECT_EQ(list[2].shareProtocol, ShareProtocol::nfs);
}

TEST(NetworkServiceResolver, EqualNamesKeepTheirInputOrder)
{
    const QHash<DiscoveredShareService, ResolvedServiceAddress> resolved = {
        {smb(QStringLiteral("NAS")), {QStringLiteral("one.local."), 445}},
        {nfs(QStringLiteral("nas")), {QStringLiteral("two.local."), 2049}},
    };
    const QList<BrowsedShareService> list =
        NetworkServiceResolver::resolve({nfs(QStringLiteral("nas")), smb(QStringLiteral("NAS"))}, resolved);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].host, QStringLiteral("two.local"));
    EXPECT_EQ(list[1].host, QStringLiteral("one.local"));
}

TEST(BrowsedShareService, IdAndAddress)
{
    const BrowsedShareService withPort{QStringLiteral("NAS.local"), 139, ShareProtocol::smb, QStringLiteral("NAS")};
    EXPECT_EQ(withPort.id(), QStringLiteral("nas.local:139-smb"));
    EXPECT_EQ(withPort.address(), QStringLiteral("NAS.local:139"));
    const BrowsedShareService plain{QStringLiteral("nas.local"), {}, ShareProtocol::nfs, QStringLiteral("NAS")};
    EXPECT_EQ(plain.id(), QStringLiteral("nas.local-nfs"));
    EXPECT_EQ(plain.address(), QStringLiteral("nas.local"));
}
