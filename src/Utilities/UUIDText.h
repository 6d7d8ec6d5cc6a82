#pragma once

#include <QString>
#include <QUuid>
#include <optional>

namespace larkspire {

/// UUID texts as the settings keep them: 32 hexadecimal digits in the groups
/// 8-4-4-4-12, upper or lower case, without braces.
namespace UUIDText {

/// True for a UUID text; a braced or otherwise decorated form is not one.
bool isUUID(const QString &text);
/// The UUID of a UUID text, absent for anything else.
std::optional<QUuid> parse(const QString &text);
/// The canonical upper-case text of a UUID, without braces.
QString upper(const QUuid &uuid);

} // namespace UUIDText
} // namespace larkspire
