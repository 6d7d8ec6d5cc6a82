#include "Models/MountedNetworkShare.h"
#include "Models/NetworkShare.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Endpoint = MountedNetworkShare::Endpoint;

namespace {

NetworkShare saved(const QString &server, const QString &path, ShareProtocol protocol = ShareProtocol::smb)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.server = server;
    share.sharePath = path;
    share.shareProtocol = protocol;
    return share;
}

} // namespace

TEST(MountedNetworkShare, NormalizedHost)
{
    struct Case {
        const char *input;
        const char *host;
    };
    const Case cases[] = {
        {" smb://Alice@NAS:445/share ", "nas"},
        {"NAS.local", "nas"},
        {"NAS._smb._tcp.local.", "nas"},
        {"Studio._afpovertcp._tcp.local", "studio"},
        {"nas.", "nas"},
        {"[FE80::1]:445", "fe80::1"},
        {"fe80::1:2", "fe80::1:2"},
        {"x.local.local", "x.local"},
        {"//guest@My%20NAS/Public", "my nas"},
        {"bad%zzhost", "bad%zzhost"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(MountedNetworkShare::normalizedHost(QString::fromUtf8(c.input)), QString::fromUtf8(c.host));
    }
}

TEST(MountedNetworkShare, PortsAndPaths)
{
    EXPECT_EQ(MountedNetworkShare::nonDefaultPort(445, ShareProtocol::smb), std::nullopt);
    EXPECT_EQ(MountedNetworkShare::nonDefaultPort(80, ShareProtocol::webdav), std::nullopt);
    EXPECT_EQ(MountedNetworkShare::nonDefaultPort(443, ShareProtocol::webdav), std::nullopt);
    EXPECT_EQ(MountedNetworkShare::nonDefaultPort(445, ShareProtocol::afp), 445);
    EXPECT_EQ(MountedNetworkShare::nonDefaultPort(std::nullopt, ShareProtocol::afp), std::nullopt);
    EXPECT_EQ(MountedNetworkShare::normalizedPath(QStringLiteral("/Public%20Files/"), ShareProtocol::smb),
              QStringLiteral("public files"));
    EXPECT_EQ(MountedNetworkShare::normalizedPath(QStringLiteral("/Public%20Files/"), ShareProtocol::nfs),
              QStringLiteral("Public Files"));
    EXPECT_EQ(MountedNetworkShare::normalizedPath(QStringLiteral("A%zz"), ShareProtocol::webdav),
              QStringLiteral("A%zz"));
}

TEST(MountedNetworkShare, EndpointFromMountSource)
{
    struct Case {
        const char *source;
        ShareProtocol protocol;
        std::optional<Endpoint> endpoint;
    };
    const Case cases[] = {
        {"server:/exports/Home", ShareProtocol::nfs, Endpoint{"server", std::nullopt, "exports/Home"}},
        {"[fd00::5]:/data", ShareProtocol::nfs, Endpoint{"fd00::5", std::nullopt, "data"}},
        {"server", ShareProtocol::nfs, std::nullopt},
        {"[fd00::5]/data", ShareProtocol::nfs, std::nullopt},
        {"[fd00::5:/data", ShareProtocol::nfs, std::nullopt},
        {"//guest@NAS/Public", ShareProtocol::smb, Endpoint{"nas", std::nullopt, "public"}},
        {"//bob@nas:1445/Team%20Files", ShareProtocol::smb, Endpoint{"nas", 1445, "team files"}},
        {"//NAS", ShareProtocol::afp, Endpoint{"nas", std::nullopt, ""}},
        {"https://Dav.Example.com/remote/Dav%2520X/", ShareProtocol::webdav,
         Endpoint{"dav.example.com", std::nullopt, "remote/Dav X"}},
        {"http://dav.example.com:8080/x", ShareProtocol::webdav, Endpoint{"dav.example.com", 8080, "x"}},
        {"not a url", ShareProtocol::webdav, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(MountedNetworkShare::endpoint(QString::fromUtf8(c.source), c.protocol), c.endpoint);
    }
}

TEST(MountedNetworkShare, SavedAndMountedSharesMatchByEndpoint)
{
    const NetworkShare share = saved(QStringLiteral("nas:445"), QStringLiteral("public/"));
    EXPECT_EQ(MountedNetworkShare::endpoint(QStringLiteral("//guest@NAS/Public"), ShareProtocol::smb),
              share.endpoint());

    struct Case {
        const char *server;
        const char *path;
        ShareProtocol protocol;
        bool same;
    };
    const Case cases[] = {
        {"NAS.local", "Public", ShareProtocol::smb, true},
        {"smb://nas", "/public", ShareProtocol::smb, true},
        {"nas:139", "public", ShareProtocol::smb, false},
        {"nas", "public", ShareProtocol::afp, false},
        {"nas", "other", ShareProtocol::smb, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        const NetworkShare other = saved(QString::fromUtf8(c.server), QString::fromUtf8(c.path), c.protocol);
        EXPECT_EQ(share.hasSameEndpoint(other), c.same);
        EXPECT_EQ(other.hasSameEndpoint(share), c.same);
    }
    // Same place, another protocol: never the same share.
    for (ShareProtocol p : {ShareProtocol::nfs, ShareProtocol::afp, ShareProtocol::webdav}) {
        EXPECT_FALSE(saved(QStringLiteral("nas"), QStringLiteral("public"))
                         .hasSameEndpoint(saved(QStringLiteral("nas"), QStringLiteral("public"), p)));
    }
}
