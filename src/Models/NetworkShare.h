#pragma once

#include "Models/MountedNetworkShare.h"
#include "Models/ShareProtocol.h"

#include "Utilities/OrderedJsonObject.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>
#include <optional>

namespace larkspire {

/// One network share the user saved: where it is, how to log in and how the
/// system treats it. The password is not part of it; it is a Keychain item whose
/// account is the share's `id`.
struct NetworkShare {
    /// The two ways a server field can be wrong.
    enum class ServerAddressProblem { invalidAddress, invalidPort };

    struct HostAndPort {
        QString host;
        std::optional<qint64> port;
        friend bool operator==(const HostAndPort &, const HostAndPort &) = default;
    };

    /// The parts of a typed or pasted server field.
    struct CleanedServerInput {
        QString server;
        QString sharePath;
        QString username;
        friend bool operator==(const CleanedServerInput &, const CleanedServerInput &) = default;
    };

    QUuid id;
    QString name;
    /// Host name, IPv4 or IPv6 address (bracketed when followed by a port),
    /// optionally ":" and a port.
    QString server;
    /// Path on the server without leading or trailing "/".
    QString sharePath;
    QString username;
    bool mountAtLogin = false;
    bool keepMounted = false;
    ShareProtocol shareProtocol = ShareProtocol::smb;
    std::optional<QString> customMountPoint;
    bool readOnly = false;
    bool softMount = false;
    /// WebDAV over HTTPS rather than HTTP.
    bool secure = true;

    /// "smb", "nfs", "afp"; for WebDAV "https" when secure, else "http".
    QString urlScheme() const;

    /// The normalized endpoint by which this share is matched.
    MountedNetworkShare::Endpoint endpoint() const;
    /// Same protocol and same normalized endpoint.
    bool hasSameEndpoint(const NetworkShare &other) const;

    OrderedJsonObject toJson() const;
    /// Reads also the records of earlier versions that lack the later keys;
    /// absent when a required key is missing or any key has the wrong type.
    static std::optional<NetworkShare> fromJson(const QJsonValue &value);

    static HostAndPort hostAndPort(const QString &server);
    static std::optional<ServerAddressProblem> serverAddressProblem(const QString &server);
    /// Localized message for the problem of a server field; absent when valid.
    static std::optional<QString> serverValidationError(const QString &server);
    static std::optional<QString> displayNameValidationError(const QString &name);
    /// Splits a typed or pasted server field into server, share path and user
    /// name: the user info ends at the last "@" before the first "/". A
    /// password given with the user name is dropped.
    static CleanedServerInput cleanedServerInput(const QString &text);
    /// The path trimmed and without slashes at its ends. Of a whole address
    /// with a password at its head ("nfs://alice:pw@host/export",
    /// "alice:pw@host/export") only the path is kept; every other ":" and "@"
    /// are the user's text ("Projects:2024@x", "a/b:c@d/e", "smb://nas/share").
    static QString cleanedSharePathInput(const QString &text);
    /// true for a pasted "https://" address, false for "http://", else absent.
    static std::optional<bool> pastedWebDAVSecurity(const QString &text);
    static QString resolvedDisplayName(const QString &name, const QString &sharePath);

    /// The checks below and every cleaning of a password read a text the same
    /// way (`SharePasswordText`): percent-decoded first, user info with a
    /// password is a ":" (after any scheme prefix) with an "@" after it; the
    /// password runs from that ":" to the "@" that ends the user info.
    /// True when the server text carries one ("bob:pw@nas").
    static bool serverCarriesPassword(const QString &server);
    /// True when the share path text begins with an address that carries one
    /// ("alice:pw@host/export"); "home/alex:pw@x" is a path.
    static bool sharePathCarriesPassword(const QString &sharePath);
    /// True when a display name carries one ("alex:pw@x").
    static bool nameCarriesPassword(const QString &name);
    /// True when a user-name field carries one: where no host follows, any
    /// ":" starts a password ("alex:pw", "CORP;alex:pw@office").
    static bool usernameCarriesPassword(const QString &username);
    /// A user-name field as it may be kept: trimmed, and with a password only
    /// the name before it (decoded).
    static QString cleanedUsernameInput(const QString &text);
    /// The share as it may be stored: user info with a password is taken out
    /// of the server text (scheme, host and path kept), the share path and the
    /// name (the user name taken over when none is set), and a password typed
    /// into the user name goes, so the password never reaches the settings.
    NetworkShare withoutServerPassword() const;
    /// The share path as it may reach a command line: without an address with
    /// a password at its head. A label shows it through
    /// `SharePasswordText::shownText`.
    QString safeSharePath() const
    {
        return sharePathCarriesPassword(sharePath) ? cleanedSharePathInput(sharePath) : sharePath;
    }

    friend bool operator==(const NetworkShare &, const NetworkShare &) = default;
};

size_t qHash(const NetworkShare &share, size_t seed = 0);

} // namespace larkspire
