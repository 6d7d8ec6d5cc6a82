#include "Models/NetworkShare.h"
#include "Utilities/PathText.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace larkspire;
using Problem = NetworkShare::ServerAddressProblem;

namespace {

QJsonValue shareJson(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text.constData();
    return doc.object();
}

const QByteArray oldRecord = R"({"id":"6F1C2A52-0E55-4C1B-8D0B-2B0E6E1F9A10","name":"Media","server":"nas",)"
                             R"("sharePath":"media","username":"bob","mountAtLogin":true)";

} // namespace

TEST(NetworkShare, OldRecordsGetTheDefaultsOfLaterKeys)
{
    const auto share = NetworkShare::fromJson(shareJson(oldRecord + "}"));
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->keepMounted);
    EXPECT_EQ(share->shareProtocol, ShareProtocol::smb);
    EXPECT_FALSE(share->customMountPoint);
    EXPECT_FALSE(share->readOnly);
    EXPECT_FALSE(share->softMount);
    EXPECT_TRUE(share->secure);
    EXPECT_EQ(share->id, QUuid::fromString(QStringLiteral("6F1C2A52-0E55-4C1B-8D0B-2B0E6E1F9A10")));
}

TEST(NetworkShare, OptionalKeysOfTheWrongKindFailTheRecord)
{
    struct Case {
        const char *extra;
        bool decodes;
    };
    const Case cases[] = {
        {R"("shareProtocol":"ftp")", false},   {R"("shareProtocol":"SMB")", false},
        {R"("shareProtocol":null)", true},     {R"("shareProtocol":"webdav")", true},
        {R"("keepMounted":null)", true},       {R"("keepMounted":1)", false},
        {R"("secure":"yes")", false},          {R"("customMountPoint":5)", false},
        {R"("customMountPoint":null)", true},  {R"("readOnly":true)", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extra);
        EXPECT_EQ(NetworkShare::fromJson(shareJson(oldRecord + "," + c.extra + "}")).has_value(), c.decodes);
    }
    for (const char *bad : {R"({"id":"{6F1C2A52-0E55-4C1B-8D0B-2B0E6E1F9A10}","name":"M","server":"nas","sharePath":"m","username":"","mountAtLogin":true})",
                            R"({"id":"6F1C2A52-0E55-4C1B-8D0B-2B0E6E1F9A10","name":"M","server":"nas","sharePath":"m","username":"","mountAtLogin":"true"})",
                            R"({"id":"6F1C2A52-0E55-4C1B-8D0B-2B0E6E1F9A10","name":"M","server":"nas","sharePath":"m","mountAtLogin":true})"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(NetworkShare::fromJson(shareJson(bad)));
    }
}

TEST(NetworkShare, RoundTripsThroughJson)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = QStringLiteral("Team");
    share.server = QStringLiteral("[fe80::1%25en0]:8445");
    share.sharePath = QStringLiteral("team/projects");
    share.username = QStringLiteral("alice");
    share.keepMounted = true;
    share.shareProtocol = ShareProtocol::webdav;
    share.customMountPoint = QStringLiteral("/Users/a/Team");
    share.secure = false;
    const QJsonObject o = share.toJson();
    EXPECT_EQ(o.value("id").toString(), share.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(o.value("shareProtocol").toString(), QStringLiteral("webdav"));
    EXPECT_EQ(NetworkShare::fromJson(o), share);
    share.customMountPoint.reset();
    EXPECT_FALSE(share.toJson().contains("customMountPoint"));
    EXPECT_EQ(share.urlScheme(), QStringLiteral("http"));
    share.secure = true;
    EXPECT_EQ(share.urlScheme(), QStringLiteral("https"));
    share.shareProtocol = ShareProtocol::afp;
    EXPECT_EQ(share.urlScheme(), QStringLiteral("afp"));
}

TEST(NetworkShare, HostAndPort)
{
    struct Case {
        const char *server;
        const char *host;
        std::optional<qint64> port;
    };
    const Case cases[] = {
        {"nas:139", "nas", 139},
        {"nas:", "nas:", std::nullopt},
        {"user@nas:abc", "nas:abc", std::nullopt},
        {"[fe80::1%25en0]:445", "fe80::1%en0", 445},
        {"fe80::1%25en0", "fe80::1%en0", std::nullopt},
        {" a:b@nas ", "nas", std::nullopt},
        {"[::1]", "::1", std::nullopt},
        {"[::1]x", "::1", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        const auto result = NetworkShare::hostAndPort(QString::fromUtf8(c.server));
        EXPECT_EQ(result.host, QString::fromUtf8(c.host));
        EXPECT_EQ(result.port, c.port);
    }
}

TEST(NetworkShare, ServerAddressProblems)
{
    struct Case {
        const char *server;
        std::optional<Problem> problem;
    };
    const Case cases[] = {
        {"nas", std::nullopt},
        {"192.168.1.20:445", std::nullopt},
        {"[::1]:8080", std::nullopt},
        {"fe80::1%25en0", std::nullopt},
        {"[fe80::1%en0]", std::nullopt},
        {"bob@nas.local", std::nullopt},
        {"bücher.example", std::nullopt},
        {"host:0", Problem::invalidPort},
        {"host:65536", Problem::invalidPort},
        {"host:", Problem::invalidPort},
        {"host:44a", Problem::invalidPort},
        {"host:+44", Problem::invalidPort},
        {"host:99999999999999999999", Problem::invalidPort},
        {"[::1]:", Problem::invalidPort},
        {"[::1]x", Problem::invalidAddress},
        {"[nope]", Problem::invalidAddress},
        {"[::1", Problem::invalidAddress},
        {"::zz::", Problem::invalidAddress},
        {"...", Problem::invalidAddress},
        {"-", Problem::invalidAddress},
        {"fe80::1%", Problem::invalidAddress},
        {"fe80::1%en 0", Problem::invalidAddress},
        {"", Problem::invalidAddress},
        {":445", Problem::invalidAddress},
        {"nas;rm", Problem::invalidAddress},
        {"nas/share", Problem::invalidAddress},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(NetworkShare::serverAddressProblem(QString::fromUtf8(c.server)), c.problem);
    }
}

TEST(NetworkShare, ValidationMessages)
{
    const QString port = QStringLiteral("The server port must be a number from 1 to 65535.");
    for (const char *server : {"host:0", "host:65536", "host:", "[::1]:"}) {
        SCOPED_TRACE(server);
        EXPECT_EQ(NetworkShare::serverValidationError(QString::fromUtf8(server)), port);
    }
    EXPECT_EQ(NetworkShare::serverValidationError(QStringLiteral("[nope]")),
              QStringLiteral("The server address is not valid. Enter a host name or IP address, optionally followed by "
                             "“:port”."));
    EXPECT_FALSE(NetworkShare::serverValidationError(QStringLiteral("nas")));

    EXPECT_EQ(NetworkShare::displayNameValidationError(QStringLiteral("a/b")),
              QStringLiteral("The display name cannot contain “/”."));
    EXPECT_EQ(NetworkShare::displayNameValidationError(QStringLiteral("..")),
              QStringLiteral("The display name cannot be “.” or “..”."));
    EXPECT_FALSE(NetworkShare::displayNameValidationError(QStringLiteral(" .. ")));
    EXPECT_FALSE(NetworkShare::displayNameValidationError(QStringLiteral("Media")));
}

TEST(NetworkShare, CleanedServerInput)
{
    struct Case {
        const char *input;
        const char *server;
        const char *sharePath;
        const char *username;
    };
    const Case cases[] = {
        {"SMB://alice@nas/Share%20A/", "nas", "Share A", "alice"},
        {"SMB://alice:pw@nas/Share%20A/", "nas", "Share A", "alice"},
        {"\\\\nas\\Share A", "nas", "Share A", ""},
        {"  https://dav.example.com:8443/remote.php/dav/ ", "dav.example.com:8443", "remote.php/dav", ""},
        {"//guest@NAS/Public", "NAS", "Public", "guest"},
        {"bob:pw@nas", "nas", "", "bob"},
        {"a%40b:x@y@nas", "nas", "", "a@b"},
        {"nfs://server/exports/%zz", "server", "exports/%zz", ""},
        {"ftp://nas/x", "ftp:", "nas/x", ""},
        {"nas", "nas", "", ""},
        // User info ends before the host, not in the path.
        {"alice:pw@nas/photos@2020", "nas", "photos@2020", "alice"},
        {"smb://alice:pw@nas/share@x", "nas", "share@x", "alice"},
        {"nas:445/photos@2020", "nas:445", "photos@2020", ""},
        {"[::1]:445/a@b", "[::1]:445", "a@b", ""},
        {"https://bob:pw@nas.local/dav", "nas.local", "dav", "bob"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        const auto cleaned = NetworkShare::cleanedServerInput(QString::fromUtf8(c.input));
        EXPECT_EQ(cleaned.server, QString::fromUtf8(c.server));
        EXPECT_EQ(cleaned.sharePath, QString::fromUtf8(c.sharePath));
        EXPECT_EQ(cleaned.username, QString::fromUtf8(c.username));
    }
}

// A password may hold ":", "/" and "@"; the user info comes off before any path,
// and no piece of the password is ever kept in the server, path or user name.
TEST(NetworkShare, CleanedServerInputKeepsNoPasswordFragment)
{
    const QStringList passwords = {"wonder/land", "won@der", "won:der", "w/o@n:d", "pw/@:", "@/x", ":/y@z/"};
    const QStringList prefixes = {"", "smb://", "//", "afp://"};
    const QStringList tails = {"", "/share", "/share/sub", ":445/share"};
    for (const QString &password : passwords) {
        for (const QString &prefix : prefixes) {
            for (const QString &tail : tails) {
                const QString input = prefix + "alice:" + password + "@nas.local" + tail;
                SCOPED_TRACE(qPrintable(input));
                const auto cleaned = NetworkShare::cleanedServerInput(input);
                EXPECT_EQ(cleaned.username, QStringLiteral("alice"));
                EXPECT_EQ(cleaned.server, tail.startsWith(u':') ? QStringLiteral("nas.local:445")
                                                                : QStringLiteral("nas.local"));
                EXPECT_EQ(cleaned.sharePath, tail.isEmpty() ? QString() : tail.mid(tail.indexOf(u'/') + 1));
                // No run of three password characters survives anywhere.
                const QString kept = cleaned.server + u'|' + cleaned.sharePath + u'|' + cleaned.username;
                for (const QString &piece : password.split(QRegularExpression("[:/@]"), Qt::SkipEmptyParts))
                    EXPECT_FALSE(piece.size() >= 3 && kept.contains(piece)) << qPrintable(piece);
            }
        }
    }
    // A text that begins with one "/": the password's ":" lies past it.
    const auto leading = NetworkShare::cleanedServerInput(QStringLiteral("/alice:/@wo:n/d@nas.local:\uFFFD47/x@y"));
    const QString leadingKept = leading.server + u'|' + leading.sharePath + u'|' + leading.username;
    EXPECT_FALSE(leadingKept.contains(QStringLiteral("wo:n"))) << qPrintable(leadingKept);
    // A share as saved: the server text with a password is replaced.
    NetworkShare s;
    s.server = QStringLiteral("alice:wonder/land@nas.local");
    const NetworkShare safe = s.withoutServerPassword();
    EXPECT_EQ(safe.server, QStringLiteral("nas.local"));
    EXPECT_EQ(safe.username, QStringLiteral("alice"));
    // An "@" in a path without user info stays in the path.
    const auto photos = NetworkShare::cleanedServerInput(QStringLiteral("smb://nas/photos@2020"));
    EXPECT_EQ(photos.server, QStringLiteral("nas"));
    EXPECT_EQ(photos.sharePath, QStringLiteral("photos@2020"));
    const auto bob = NetworkShare::cleanedServerInput(QStringLiteral("bob@nas/share@x"));
    EXPECT_EQ(bob.server, QStringLiteral("nas"));
    EXPECT_EQ(bob.sharePath, QStringLiteral("share@x"));
    EXPECT_EQ(bob.username, QStringLiteral("bob"));
}

TEST(NetworkShare, APasswordInThePathOrServerIsTakenOutKeepingTheEndpoint)
{
    NetworkShare s;
    s.server = QStringLiteral("files.local");
    s.shareProtocol = ShareProtocol::nfs;
    for (const char *path : {"nfs://alice:PW@files.local/export/media", "alice:PW@files.local/export/media"}) {
        SCOPED_TRACE(path);
        s.sharePath = QString::fromUtf8(path);
        s.username.clear();
        EXPECT_TRUE(NetworkShare::sharePathCarriesPassword(s.sharePath));
        EXPECT_EQ(NetworkShare::cleanedSharePathInput(s.sharePath), QStringLiteral("export/media"));
        const NetworkShare safe = s.withoutServerPassword();
        EXPECT_EQ(safe.sharePath, QStringLiteral("export/media"));
        EXPECT_EQ(safe.username, QStringLiteral("alice"));
        EXPECT_FALSE(safe.toJson().contains(QStringLiteral("PW")));
        EXPECT_FALSE(QJsonDocument(safe.toJson()).toJson().contains("PW"));
    }
    // "@" without a password is a name.
    EXPECT_EQ(NetworkShare::cleanedSharePathInput(QStringLiteral("/photos@2020/")), QStringLiteral("photos@2020"));
    EXPECT_FALSE(NetworkShare::sharePathCarriesPassword(QStringLiteral("photos@2020")));

    // The mend keeps the scheme, the host and the path: two saved shares stay two.
    NetworkShare dav;
    dav.shareProtocol = ShareProtocol::webdav;
    dav.server = QStringLiteral("https://bob:pw@nas.local/dav");
    dav.sharePath = QStringLiteral("a");
    const NetworkShare mended = dav.withoutServerPassword();
    EXPECT_EQ(mended.server, QStringLiteral("https://nas.local/dav"));
    EXPECT_EQ(mended.username, QStringLiteral("bob"));
}

// A password in the server, or in an address at the head of the path, never
// reaches what is saved; a name loses any piece shaped like one. A ":" and "@"
// elsewhere in a path are the user's text and stay. The checks that say a
// text carries a password agree with the cleaning.
TEST(NetworkShare, NoPasswordSurvivesAnywhereInAServerText)
{
    struct Case {
        const char *server;
        const char *sharePath;
        const char *name;
        const char *server2;
        const char *sharePath2;
        const char *name2;
        const char *username2;
        /// "Secr3t" stays in the path as the user's own text.
        bool pathKeepsIt;
    };
    const Case cases[] = {
        // After a "/" of a path: the user's text; the name loses it.
        {"diskstation.local", "home/alex:Secr3t@x", "alex:Secr3t@x", "diskstation.local", "home/alex:Secr3t@x", "x",
         "", true},
        {"office-server.local", "Public/carol:Secr3t@office-server.local", "Public", "office-server.local",
         "Public/carol:Secr3t@office-server.local", "Public", "", true},
        {"nas", "a/gus:Secr3t@b/hal:Secr3t@c", "n", "nas", "a/gus:Secr3t@b/hal:Secr3t@c", "n", "", true},
        // At the head of the path: an address whose path alone is kept.
        {"nas", "smb://dan:Secr3t@nas/media", "media", "nas", "media", "media", "dan", false},
        {"nas", "ivy:Secr3t@nas/export/media", "m", "nas", "export/media", "m", "ivy", false},
        // In the server, with a "/" and an "@" in the password.
        {"erin:Se/cr@3t@nas:445", "x", "x", "nas:445", "x", "x", "erin", false},
        {"smb://fay:Secr3t@nas/a", "a", "a", "smb://nas/a", "a", "a", "fay", false},
        // Nothing to take out: an "@" without a password, a port, an address.
        {"nas:445", "photos@2020", "me@home", "nas:445", "photos@2020", "me@home", "", false},
        {"[fe80::1]:445", "smb://nas/share", "n", "[fe80::1]:445", "smb://nas/share", "n", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sharePath);
        NetworkShare share;
        share.server = QString::fromUtf8(c.server);
        share.sharePath = QString::fromUtf8(c.sharePath);
        share.name = QString::fromUtf8(c.name);
        const bool carries = NetworkShare::serverCarriesPassword(share.server)
                             || NetworkShare::sharePathCarriesPassword(share.sharePath)
                             || NetworkShare::nameCarriesPassword(share.name);
        const NetworkShare safe = share.withoutServerPassword();
        EXPECT_EQ(safe.server, QString::fromUtf8(c.server2));
        EXPECT_EQ(safe.sharePath, QString::fromUtf8(c.sharePath2));
        EXPECT_EQ(safe.name, QString::fromUtf8(c.name2));
        EXPECT_EQ(safe.username, QString::fromUtf8(c.username2));
        EXPECT_EQ(carries, !(safe == share));
        EXPECT_FALSE(NetworkShare::serverCarriesPassword(safe.server));
        EXPECT_FALSE(NetworkShare::sharePathCarriesPassword(safe.sharePath));
        EXPECT_FALSE(NetworkShare::nameCarriesPassword(safe.name));
        NetworkShare withoutPath = safe;
        withoutPath.sharePath.clear();
        EXPECT_FALSE(QJsonDocument(withoutPath.toJson()).toJson().contains("Secr3t"));
        EXPECT_EQ(QJsonDocument(safe.toJson()).toJson().contains("Secr3t"), c.pathKeepsIt);
        EXPECT_EQ(safe.safeSharePath(), safe.sharePath);
    }

    // Pasted into the server field: after the host, the path is the user's.
    const auto pasted = NetworkShare::cleanedServerInput(QStringLiteral("smb://diskstation.local/home/alex:Secr3t@x"));
    EXPECT_EQ(pasted.server, QStringLiteral("diskstation.local"));
    EXPECT_EQ(pasted.sharePath, QStringLiteral("home/alex:Secr3t@x"));
    EXPECT_EQ(pasted.username, QString());
    const auto encoded = NetworkShare::cleanedServerInput(QStringLiteral("nas/home/alex%3ASecr3t%40x"));
    EXPECT_EQ(encoded.sharePath, QStringLiteral("home/alex:Secr3t@x"));

    // The path field otherwise only loses blanks and slashes at its ends.
    for (const char *path : {"smb://nas/share", "nfs://host/export", "//nas/x:y", "team@x", "Projects:2024@x",
                             "a/b:c@d/e", "Projects:2024/photos@home", "/Projects:2024@x/"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(NetworkShare::cleanedSharePathInput(QString::fromUtf8(path)),
                  PathText::strippingSlashes(QString::fromUtf8(path)));
        EXPECT_FALSE(NetworkShare::sharePathCarriesPassword(QString::fromUtf8(path)));
    }
}

TEST(NetworkShare, BracketedIPv6IsParsedStrictly)
{
    for (const char *server : {"[::1 ]", "[ ::1]", "[::1\t]", "[::1 ]:445", "[ fe80::1%25en0]"}) {
        EXPECT_EQ(NetworkShare::serverAddressProblem(QString::fromUtf8(server)),
                  NetworkShare::ServerAddressProblem::invalidAddress)
            << server;
    }
    EXPECT_EQ(NetworkShare::serverAddressProblem(QStringLiteral("[::1]:445")), std::nullopt);
    EXPECT_EQ(NetworkShare::serverAddressProblem(QStringLiteral("[fe80::1%25en0]")), std::nullopt);
    EXPECT_EQ(NetworkShare::serverAddressProblem(QStringLiteral("::1 ")), std::nullopt); // the field is trimmed
}

TEST(NetworkShare, SmallTextRules)
{
    EXPECT_EQ(NetworkShare::cleanedSharePathInput(QStringLiteral(" //team/x// ")), QStringLiteral("team/x"));
    EXPECT_EQ(NetworkShare::pastedWebDAVSecurity(QStringLiteral(" HTTPS://x")), true);
    EXPECT_EQ(NetworkShare::pastedWebDAVSecurity(QStringLiteral("http://x")), false);
    EXPECT_EQ(NetworkShare::pastedWebDAVSecurity(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(NetworkShare::resolvedDisplayName(QStringLiteral("  "), QStringLiteral("team/projects/")),
              QStringLiteral("projects"));
    EXPECT_EQ(NetworkShare::resolvedDisplayName(QStringLiteral(" Media "), QStringLiteral("x")),
              QStringLiteral("Media"));
    EXPECT_EQ(NetworkShare::resolvedDisplayName(QString(), QStringLiteral("//")), QStringLiteral("//"));
}

TEST(ShareProtocol, RawValuesAndPorts)
{
    EXPECT_EQ(ShareProtocols::all().size(), 4);
    for (ShareProtocol p : ShareProtocols::all())
        EXPECT_EQ(ShareProtocols::fromRawValue(ShareProtocols::rawValue(p)), p);
    EXPECT_FALSE(ShareProtocols::fromRawValue(QStringLiteral("ftp")));
    EXPECT_EQ(ShareProtocols::defaultPorts(ShareProtocol::webdav), (QList<int>{80, 443}));
    EXPECT_EQ(ShareProtocols::defaultPorts(ShareProtocol::nfs), (QList<int>{2049}));
}
