/*
 * Builds the text shown when mounting a network share fails. netFSErrorMessage chooses sentences
 * by status and protocol, adds hints that fit the share, and joins the parts with blank lines,
 * ending with the error code. That last line takes its symbolic name from netFSStatusName, and the
 * sign-in hint takes its user and domain from smbLoginParts. A status without its own case returns
 * a single sentence instead, unless the share is AFP. No state is kept between calls.
 */
#include "Utilities/NetFSErrorMessages.h"

#include "Models/SharePasswordText.h"
#include "Platform/MacErrno.h"

#include <QCoreApplication>
#include <QStringList>

namespace larkspire {

// The key is the source text itself: translate returns it unchanged when no translation is
// installed. The comment serves as the disambiguation.
QString NetFSErrorMessages::defaultLocalize(const char *key, const char *comment)
{
    // The context the message extractor gives this namespace's localize("…", "…") calls.
    return QCoreApplication::translate("larkspire::NetFSErrorMessages", key, comment);
}

// The positive values are macOS error numbers and must stay literals, because the host's own
// constants can differ: ETIMEDOUT is 60 here but 110 on Linux. An unlisted status gives nothing,
// and the message then shows the number alone.
std::optional<QString> NetFSErrorMessages::netFSStatusName(qint32 status)
{
    switch (status) {
    case 1:
        return QStringLiteral("EPERM");
    case 2:
        return QStringLiteral("ENOENT");
    case 13:
        return QStringLiteral("EACCES");
    case 16:
        return QStringLiteral("EBUSY");
    case 17:
        return QStringLiteral("EEXIST");
    case 43:
        return QStringLiteral("EPROTONOSUPPORT");
    case 45:
        return QStringLiteral("ENOTSUP");
    case 50:
        return QStringLiteral("ENETDOWN");
    case 51:
        return QStringLiteral("ENETUNREACH");
    case 60:
        return QStringLiteral("ETIMEDOUT");
    case 61:
        return QStringLiteral("ECONNREFUSED");
    case 64:
        return QStringLiteral("EHOSTDOWN");
    case 65:
        return QStringLiteral("EHOSTUNREACH");
    case 80:
        return QStringLiteral("EAUTH");
    case -128:
        return QStringLiteral("userCanceledErr");
    case -5045:
        return QStringLiteral("ENETFSPWDNEEDSCHANGE");
    case -5046:
        return QStringLiteral("ENETFSPWDPOLICY");
    case -5996:
        return QStringLiteral("ENETFSNOPROTOVERSSUPP");
    case -5997:
        return QStringLiteral("ENETFSNOAUTHMECHSUPP");
    case -5998:
        return QStringLiteral("ENETFSNOSHARESAVAIL");
    case -5999:
        return QStringLiteral("ENETFSACCOUNTRESTRICTED");
    default:
        return std::nullopt;
    }
}

// Splits at the first backslash or semicolon, or failing that at the last "@". A domain is
// reported only when both halves are non-empty; otherwise the whole input comes back as the user.
// "CORP;alex" and "alex@CORP" both give user "alex" and domain "CORP".
NetFSErrorMessages::SmbLoginParts NetFSErrorMessages::smbLoginParts(const QString &username)
{
    for (qsizetype i = 0; i < username.size(); ++i) {
        if (username.at(i) == u'\\' || username.at(i) == u';') {
            const QString domain = username.left(i);
            const QString user = username.mid(i + 1);
            if (!domain.isEmpty() && !user.isEmpty())
                return {domain, user};
            // The first separator settles the matter even when one side is empty: ";alex@CORP" is
            // returned whole and its "@" is not tried.
            return {std::nullopt, username};
        }
    }
    // Taking the last "@" lets the user part contain one: "a@b@CORP" gives user "a@b" and domain
    // "CORP".
    const qsizetype at = username.lastIndexOf(u'@');
    if (at < 0)
        return {std::nullopt, username};
    const QString user = username.left(at);
    const QString domain = username.mid(at + 1);
    if (!domain.isEmpty() && !user.isEmpty())
        return {domain, user};
    return {std::nullopt, username};
}

QString NetFSErrorMessages::netFSErrorMessage(qint32 status, const NetworkShare &share, const QString &mountPoint,
                                              const QString &homeDirectory, const Localize &localize)
{
    const bool isAFP = share.shareProtocol == ShareProtocol::afp;
    const bool isSMB = share.shareProtocol == ShareProtocol::smb;
    const QString &name = share.name;
    const QString &server = share.server;

    // Status 13 yields "Error code: 13 (EACCES)" before translation. Every status with its own
    // case below has a name, so the form without one is used only for AFP shares that reach the
    // default case.
    const std::optional<QString> statusName = netFSStatusName(status);
    const QString codeLine = statusName
        ? localize("Error code: %1 (%2)", "Network share mount error").arg(QString::number(status), *statusName)
        : localize("Error code: %1", "Network share mount error").arg(QString::number(status));
    const QString afpHint = localize("Apple has removed support for AFP in modern macOS versions. Consider switching "
                                     "this share to SMB or NFS.",
                                     "Network share mount error");
    // Stays empty for other protocols and for SMB shares without a user name. The add helper drops
    // empty parts, so the cases below can pass it without testing.
    QString signInHint;
    if (isSMB && !share.username.isEmpty()) {
        const SmbLoginParts parts = smbLoginParts(share.username);
        // With a domain the hint reports how the name was split, so that a wrong split can be
        // noticed; without one it explains how to enter a domain. Both values go into one arg
        // call, because a chained call would also replace a "%2" inside the user name.
        signInHint = parts.domain
            ? localize("Larkspire tried to sign in as “%1” in the domain “%2”.", "Network share mount error")
                  .arg(parts.user, *parts.domain)
            // The form the share's user name takes here, as in an smb:// address
            // ("CORP;alex"): the servers match it as it is typed.
            : localize("If the account belongs to a Windows domain, enter the username as DOMAIN;user, the domain "
                       "and the user name separated by a semicolon.",
                       "Network share mount error");
    }
    const QString dialectHint = isSMB ? localize("If it stopped working after a server update, ask the administrator "
                                                 "whether the server still accepts SMB 2 or SMB 3 with NTLMv2 sign-in.",
                                                 "Network share mount error")
                                      : QString();

    // Parts of the row in order; empty ones are left out, the code line follows.
    QStringList parts;
    auto add = [&parts](const QString &part) {
        if (!part.isEmpty())
            parts.append(part);
    };
    // Called last in a case, so that the hint stands just before the code line. Cases where it is
    // not called show no hint even for AFP shares.
    auto addAFPHint = [&] {
        if (isAFP)
            parts.append(afpHint);
    };

    switch (status) {
    case 1:
    case 13:
        // The same two codes are explained in two ways, told apart by the mount point: inside the
        // home folder the server is named as the one refusing, elsewhere the location is. The
        // added slash keeps "/Users/alexa/x" from counting as inside "/Users/alex". It also means
        // that homeDirectory must come without a trailing slash, and that the home folder itself
        // takes the second branch.
        if (mountPoint.startsWith(homeDirectory + u'/')) {
            add(localize("Access to the share “%1” was denied by the server.", "Network share mount error").arg(name));
            add(localize("Check that this account is allowed to use the share.", "Network share mount error"));
            add(signInHint);
            add(dialectHint);
        } else {
            // "%1" occurs twice in this text, and arg fills both places with the share name: in
            // the opening sentence and in the example path.
            add(localize("Could not mount “%1” at “%2”.\n\nThe mount location requires administrator privileges. "
                         "Please use a path within your home folder (e.g., ~/larkspire/%1) or leave the Custom Mount "
                         "Point empty to use the default location.",
                         "Network share mount error")
                    .arg(name, mountPoint));
        }
        addAFPHint();
        break;
    case 2:
        // Shows the share path, where the other cases use the share's name, because the advice
        // that follows is about how that path is spelled.
        add(localize("The share “%1” was not found on the server “%2”.", "Network share mount error")
                .arg(SharePasswordText::shownText(share.safeSharePath()), server));
        add(localize("Check the spelling of the share name; it is the name the server shares, not a folder path on "
                     "its disk.",
                     "Network share mount error"));
        addAFPHint();
        break;
    // This case and the next leave out the AFP hint: what stands in the way is an existing mount,
    // not the protocol.
    case 16:
        add(localize("Another volume is already mounted at “%1”.", "Network share mount error").arg(mountPoint));
        break;
    case 17:
        add(localize("“%1” is already connected, probably under a different server name (for example by another app). "
                     "Disconnect it there and try again.",
                     "Network share mount error")
                .arg(name));
        break;
    case 43:
    case 45:
        add(localize("The file-sharing protocol is not supported by this Mac.", "Network share mount error"));
        addAFPHint();
        break;
    // Four network errors share one piece of advice; the code line still tells them apart, such as
    // 51 (ENETUNREACH) from 64 (EHOSTDOWN).
    case 50:
    case 51:
    case 64:
    case 65:
        add(localize("Could not connect to the server “%1”. Check that it is turned on and reachable from this "
                     "network.",
                     "Network share mount error")
                .arg(server));
        addAFPHint();
        break;
    case 60:
        add(localize("Mounting “%1” timed out. Check that the server is reachable and try again.",
                     "Network share mount error")
                .arg(name));
        addAFPHint();
        break;
    case 61:
        add(localize("The server “%1” refused the connection. Check that file sharing (%2) is turned on on the server.",
                     "Network share mount error")
                .arg(server, ShareProtocols::label(share.shareProtocol)));
        addAFPHint();
        break;
    case 80:
        add(localize("Authentication failed for “%1”. Check the username and password.", "Network share mount error")
                .arg(name));
        add(signInHint);
        addAFPHint();
        break;
    // The status name speaks of a cancelled request, but the user is told what to supply: a
    // username and password in the share's settings.
    case -128:
        add(localize("The server “%1” requires a username and password. Enter them in the share’s settings.",
                     "Network share mount error")
                .arg(server));
        addAFPHint();
        break;
    case -5045:
        add(localize("The password for “%1” has expired or must be changed. Change it on the server (for example by "
                     "signing in on a Windows PC of the domain), then enter the new password in Larkspire.",
                     "Network share mount error")
                .arg(name));
        break;
    case -5046:
        add(localize("The server rejected the password for “%1” because of its password policy. Ask the server’s "
                     "administrator.",
                     "Network share mount error")
                .arg(name));
        break;
    case -5996:
        // AFP gets its own wording, since advice about SMB versions would not apply to it. NFS and
        // WebDAV shares take the other branch, where "For SMB" limits the advice.
        if (isAFP) {
            add(localize("The server “%1” supports no protocol version this Mac can use.", "Network share mount error")
                    .arg(server));
            addAFPHint();
        } else {
            add(localize("The server “%1” supports no protocol version this Mac can use. For SMB, ask its "
                         "administrator to enable SMB 2 or SMB 3.",
                         "Network share mount error")
                    .arg(server));
        }
        break;
    case -5997:
        add(localize("The server “%1” offers no sign-in method this Mac supports. Ask its administrator to allow "
                     "NTLMv2 or Kerberos sign-in.",
                     "Network share mount error")
                .arg(server));
        addAFPHint();
        break;
    case -5998:
        add(localize("The server “%1” has no shares available to this account.", "Network share mount error")
                .arg(server));
        // What an account may see can depend on the domain it signed in with, so the hint is
        // useful here as well as after a failed sign-in.
        add(signInHint);
        addAFPHint();
        break;
    case -5999:
        add(localize("The account for “%1” is restricted: it may be locked, disabled or not allowed to sign in at "
                     "this time. Ask the server’s administrator.",
                     "Network share mount error")
                .arg(name));
        break;
    // AFP shares break out to the common ending and so receive the hint and the code line. Other
    // shares return at once with the number inside the sentence; going through the ending would
    // show it twice.
    default:
        // The system's own text for an error number, from the macOS table.
        if (isAFP) {
            if (status > 0)
                add(localize("Could not mount “%1”: %2", "Network share mount error")
                        .arg(name, MacErrno::description(status)));
            else
                add(localize("Could not mount “%1”.", "Network share mount error").arg(name));
            addAFPHint();
            break;
        }
        // Only a positive status is looked up as an error number. Zero and negative values get the
        // number alone, so -36 ends in "(error -36)."
        if (status > 0) {
            return localize("Could not mount “%1”: %2 (error %3).", "Network share mount error")
                .arg(name, MacErrno::description(status), QString::number(status));
        }
        return localize("Could not mount “%1” (error %2).", "Network share mount error")
            .arg(name, QString::number(status));
    }
    // Added after the switch so that it closes every message that reaches this point. Status 16
    // gives the sentence about the occupied mount point, a blank line and "Error code: 16
    // (EBUSY)".
    parts.append(codeLine);
    return parts.join(QLatin1String("\n\n"));
}

} // namespace larkspire
