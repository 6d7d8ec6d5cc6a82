#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>
#include <optional>

namespace larkspire {

/// Recognises the textual form of a UUID as the system's UUID parser accepts
/// it: exactly 36 characters, 32 hexadecimal digits (either case) grouped
/// 8-4-4-4-12 by hyphens. Braced, URN or hyphen-less forms are not UUID texts.
namespace UUIDText {
bool isUUID(QStringView text);
/// The UUID of a UUID text, absent for anything else.
std::optional<QUuid> parse(QStringView text);
/// The canonical upper-case text of a UUID, without braces.
QString upper(const QUuid &uuid);
} // namespace UUIDText

} // namespace larkspire
