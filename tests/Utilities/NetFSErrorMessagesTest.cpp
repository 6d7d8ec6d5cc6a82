/*
 * Checks the text a user reads when mounting a network share fails with a given status. The
 * expected messages are built from paragraphs: what went wrong, then the hints that suit the
 * protocol and the account, then usually a line with the error code. The helpers make a share,
 * call the message function with a fixed home folder and a translator that returns its key, and
 * join the expected paragraphs for an exact comparison. The splitting of a login into domain and
 * user is tested by itself, because the sign-in text names both.
 */
#include "Utilities/NetFSErrorMessages.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Parts = NetFSErrorMessages::SmbLoginParts;

namespace {

// Fixed paths, so whether a mount point lies inside the home folder does not depend on who runs
// the tests.
const QString kHome = QStringLiteral("/Users/me");
const QString kInHome = QStringLiteral("/Users/me/larkspire/Media");
// Not every AFP failure carries this hint: statuses 16 and -5999 are expected without it.
const QString kAFPHint = QStringLiteral(
    "Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or NFS.");
const QString kDomainHint =
    QStringLiteral("If the account belongs to a Windows domain, enter the username as DOMAIN;user, the domain and the "
                   "user name separated by a semicolon.");
// Expected when the server denies access with status 13, but not for a failed sign-in with status
// 80.
const QString kDialectHint = QStringLiteral("If it stopped working after a server update, ask the administrator "
                                            "whether the server still accepts SMB 2 or SMB 3 with NTLMv2 sign-in.");

// Returns the key unchanged and ignores the second argument, so the expected texts are the English
// source strings whatever language the machine uses.
QString english(const char *key, const char *) { return QString::fromUtf8(key); }

NetworkShare netfsShare(ShareProtocol protocol, const QString &user = {})
{
    NetworkShare s;
    s.name = QStringLiteral("Media");
    s.server = QStringLiteral("nas.local");
    s.sharePath = QStringLiteral("media");
    s.username = user;
    s.shareProtocol = protocol;
    return s;
}

// The default mount point is inside the home folder, so status 13 is read as a denial by the
// server unless a test passes another path.
QString message(qint32 status, const NetworkShare &s, const QString &mountPoint = kInHome)
{
    return NetFSErrorMessages::netFSErrorMessage(status, s, mountPoint, kHome, english);
}

QString joined(const QStringList &parts) { return parts.join(QStringLiteral("\n\n")); }

} // namespace

TEST(NetFSErrorMessages, SmbLoginParts)
{
    // A backslash or a semicolon puts the domain first, while an @ puts it last.
    EXPECT_EQ(NetFSErrorMessages::smbLoginParts("DOMAIN\\user"), (Parts{QStringLiteral("DOMAIN"), "user"}));
    EXPECT_EQ(NetFSErrorMessages::smbLoginParts("DOMAIN;user"), (Parts{QStringLiteral("DOMAIN"), "user"}));
    EXPECT_EQ(NetFSErrorMessages::smbLoginParts("user@corp.example"), (Parts{QStringLiteral("corp.example"), "user"}));
    EXPECT_EQ(NetFSErrorMessages::smbLoginParts("plain"), (Parts{std::nullopt, "plain"}));
    // With nothing on one side of the separator there is no split: the whole text, separator
    // included, stays the user name and the domain is absent.
    EXPECT_EQ(NetFSErrorMessages::smbLoginParts("\\user"), (Parts{std::nullopt, "\\user"}));
    EXPECT_EQ(NetFSErrorMessages::smbLoginParts("user@"), (Parts{std::nullopt, "user@"}));
    // The semicolon is taken before the @, which then stays in the user name.
    EXPECT_EQ(NetFSErrorMessages::smbLoginParts("a;b@c"), (Parts{QStringLiteral("a"), "b@c"}));
}

TEST(NetFSErrorMessages, StatusNames)
{
    EXPECT_EQ(NetFSErrorMessages::netFSStatusName(80), QStringLiteral("EAUTH"));
    EXPECT_EQ(NetFSErrorMessages::netFSStatusName(-5999), QStringLiteral("ENETFSACCOUNTRESTRICTED"));
    EXPECT_EQ(NetFSErrorMessages::netFSStatusName(-128), QStringLiteral("userCanceledErr"));
    // A status can be a valid system error and still have no name here. The result is then absent,
    // and the message has to show the bare number.
    EXPECT_EQ(NetFSErrorMessages::netFSStatusName(5), std::nullopt);
    EXPECT_EQ(NetFSErrorMessages::netFSStatusName(-6600), std::nullopt);
}

TEST(NetFSErrorMessages, AuthenticationFailures)
{
    const QString auth = QStringLiteral("Authentication failed for “Media”. Check the username and password.");
    const QString code = QStringLiteral("Error code: 80 (EAUTH)");
    // A login with a domain gets a line naming the account that was tried. A login without one
    // gets the hint on how to add it, and a share with no user name gets neither.
    EXPECT_EQ(message(80, netfsShare(ShareProtocol::smb, "DOMAIN\\user")),
              joined({auth, "Larkspire tried to sign in as “user” in the domain “DOMAIN”.", code}));
    EXPECT_EQ(message(80, netfsShare(ShareProtocol::smb, "user")), joined({auth, kDomainHint, code}));
    // The domain hint belongs to SMB; the same plain user name on AFP brings the AFP hint instead.
    EXPECT_EQ(message(80, netfsShare(ShareProtocol::afp, "user")), joined({auth, kAFPHint, code}));
    EXPECT_EQ(message(80, netfsShare(ShareProtocol::smb)), joined({auth, code}));
}

TEST(NetFSErrorMessages, DeniedInsideAndOutsideTheHomeFolder)
{
    const NetworkShare smb = netfsShare(ShareProtocol::smb, "user");
    // Inside the home folder the local location is not to blame, so the message points to the
    // server and to the account's rights.
    EXPECT_EQ(message(13, smb),
              joined({"Access to the share “Media” was denied by the server.",
                      "Check that this account is allowed to use the share.", kDomainHint, kDialectHint,
                      "Error code: 13 (EACCES)"}));
    const QString admin = QStringLiteral(
        "Could not mount “Media” at “%1”.\n\nThe mount location requires administrator privileges. Please use a path "
        "within your home folder (e.g., ~/larkspire/Media) or leave the Custom Mount Point empty to use the default "
        "location.");
    // The share and the status are the same as above and only the folder differs: outside the home
    // folder the mount location is blamed, and the domain and dialect hints are gone.
    EXPECT_EQ(message(13, smb, "/Volumes/Media"), joined({admin.arg("/Volumes/Media"), "Error code: 13 (EACCES)"}));
    // The home folder itself is not inside it.
    EXPECT_EQ(message(1, smb, kHome), joined({admin.arg(kHome), "Error code: 1 (EPERM)"}));
    // The AFP hint is kept even when the cause is the local folder.
    EXPECT_EQ(message(1, netfsShare(ShareProtocol::afp), "/Volumes/Media"),
              joined({admin.arg("/Volumes/Media"), kAFPHint, "Error code: 1 (EPERM)"}));
}

TEST(NetFSErrorMessages, RowsByStatus)
{
    struct Case {
        qint32 status;
        ShareProtocol protocol;
        QStringList parts;
    };
    // No user name is set, so no row expects the domain hint or the line naming the account. Each
    // case changes just the status and the protocol.
    const NetworkShare base = netfsShare(ShareProtocol::smb);
    // A status without a name takes two forms. With no hint it is one sentence, as 5 on SMB ends
    // in "(error 5)."; with the AFP hint the number moves to a last paragraph, "Error code: 5".
    // The system's error text follows a colon when there is one, and -6600 has none, so the colon
    // goes too. For 150 the expected text is "Unknown error: 150", with the colon macOS uses and
    // glibc leaves out.
    const Case cases[] = {
        {2, ShareProtocol::nfs,
         {"The share “media” was not found on the server “nas.local”.",
          "Check the spelling of the share name; it is the name the server shares, not a folder path on its disk.",
          "Error code: 2 (ENOENT)"}},
        {16, ShareProtocol::afp, {"Another volume is already mounted at “/Users/me/larkspire/Media”.", "Error code: 16 (EBUSY)"}},
        {17, ShareProtocol::smb,
         {"“Media” is already connected, probably under a different server name (for example by another app). Disconnect "
          "it there and try again.",
          "Error code: 17 (EEXIST)"}},
        {45, ShareProtocol::afp, {"The file-sharing protocol is not supported by this Mac.", kAFPHint, "Error code: 45 (ENOTSUP)"}},
        {65, ShareProtocol::webdav,
         {"Could not connect to the server “nas.local”. Check that it is turned on and reachable from this network.",
          "Error code: 65 (EHOSTUNREACH)"}},
        {61, ShareProtocol::webdav,
         {"The server “nas.local” refused the connection. Check that file sharing (WebDAV) is turned on on the server.",
          "Error code: 61 (ECONNREFUSED)"}},
        {-128, ShareProtocol::smb,
         {"The server “nas.local” requires a username and password. Enter them in the share’s settings.",
          "Error code: -128 (userCanceledErr)"}},
        {-5045, ShareProtocol::smb,
         {"The password for “Media” has expired or must be changed. Change it on the server (for example by signing "
          "in on a Windows PC of the domain), then enter the new password in Larkspire.",
          "Error code: -5045 (ENETFSPWDNEEDSCHANGE)"}},
        {-5996, ShareProtocol::smb,
         {"The server “nas.local” supports no protocol version this Mac can use. For SMB, ask its administrator to "
          "enable SMB 2 or SMB 3.",
          "Error code: -5996 (ENETFSNOPROTOVERSSUPP)"}},
        {-5996, ShareProtocol::afp,
         {"The server “nas.local” supports no protocol version this Mac can use.", kAFPHint,
          "Error code: -5996 (ENETFSNOPROTOVERSSUPP)"}},
        {-5998, ShareProtocol::smb,
         {"The server “nas.local” has no shares available to this account.", "Error code: -5998 (ENETFSNOSHARESAVAIL)"}},
        {-5999, ShareProtocol::afp,
         {"The account for “Media” is restricted: it may be locked, disabled or not allowed to sign in at this time. "
          "Ask the server’s administrator.",
          "Error code: -5999 (ENETFSACCOUNTRESTRICTED)"}},
        {5, ShareProtocol::smb, {"Could not mount “Media”: Input/output error (error 5)."}},
        {-6600, ShareProtocol::nfs, {"Could not mount “Media” (error -6600)."}},
        {5, ShareProtocol::afp, {"Could not mount “Media”: Input/output error", kAFPHint, "Error code: 5"}},
        {-6600, ShareProtocol::afp, {"Could not mount “Media”.", kAFPHint, "Error code: -6600"}},
        {150, ShareProtocol::smb, {"Could not mount “Media”: Unknown error: 150 (error 150)."}},
    };
    for (const Case &c : cases) {
        // Statuses 5, -6600 and -5996 each occur under two protocols, so the message text in a
        // failure tells which row it was.
        SCOPED_TRACE(c.status);
        NetworkShare s = base;
        s.shareProtocol = c.protocol;
        EXPECT_EQ(message(c.status, s), joined(c.parts));
    }
}

TEST(NetFSErrorMessages, APasswordInThePathFieldIsNeverShown)
{
    NetworkShare s = netfsShare(ShareProtocol::smb);
    // A whole URL in the field meant for the share name. Status 2 is used because its message
    // quotes the share path, and of this URL just the last part, media, may appear there.
    s.sharePath = QStringLiteral("smb://alice:PW@nas.local/media");
    const QString shown = message(2, s);
    // The capitals PW occur nowhere else in this message, so finding them would mean the password
    // was shown.
    EXPECT_FALSE(shown.contains(QStringLiteral("PW")));
    // Without this check an empty message would pass the one above.
    EXPECT_TRUE(shown.contains(QStringLiteral("“media”")));
}
