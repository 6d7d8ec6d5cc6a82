#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// The protocols of saved network shares; the raw value is the lower-case word.
enum class ShareProtocol { smb, nfs, afp, webdav };

/// Raw values and default ports of `ShareProtocol`.
namespace ShareProtocols {

/// Every protocol, in declaration order.
QList<ShareProtocol> all();
QString rawValue(ShareProtocol shareProtocol);
/// Absent for any text that is not one of the four raw values exactly.
std::optional<ShareProtocol> fromRawValue(const QString &raw);
/// 445, 2049, 548; WebDAV has two (80 and 443).
QList<int> defaultPorts(ShareProtocol shareProtocol);
/// The label shown for a protocol ("SMB", "NFS", "AFP", "WebDAV"); not translated.
QString label(ShareProtocol shareProtocol);

} // namespace ShareProtocols
} // namespace larkspire
