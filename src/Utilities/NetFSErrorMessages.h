#pragma once

#include "Models/NetworkShare.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace larkspire {

/// Turns a failed NetFS mount status into one message for the user: the likely
/// cause in the user's terms, hints where they help (Windows-domain sign-in,
/// SMB dialects, the end of AFP) and the raw error code. Reads only its arguments.
namespace NetFSErrorMessages {

/// Looks up a message by its English text and translator comment.
using Localize = std::function<QString(const char *key, const char *comment)>;
/// The application's translations (context "NetFSErrorMessages").
QString defaultLocalize(const char *key, const char *comment);

/// A sign-in name split into Windows domain and user.
struct SmbLoginParts {
    std::optional<QString> domain;
    QString user;
    friend bool operator==(const SmbLoginParts &, const SmbLoginParts &) = default;
};

/// The message for a NetFS status other than 0 and 60, which the mounter
/// handles itself. `homeDirectory` decides whether a denied mount point lies in
/// the user's own folders.
QString netFSErrorMessage(qint32 status, const NetworkShare &share, const QString &mountPoint,
                          const QString &homeDirectory, const Localize &localize = defaultLocalize);
/// The symbolic name of a status ("EAUTH", "ENETFSPWDPOLICY"…), absent when it has none.
std::optional<QString> netFSStatusName(qint32 status);
/// "DOMAIN\user", "DOMAIN;user" and "user@domain" give a domain; anything else none.
SmbLoginParts smbLoginParts(const QString &username);

} // namespace NetFSErrorMessages
} // namespace larkspire
