#pragma once

#include <QStringView>

namespace larkspire {

/// Recognises the textual form of a UUID as the system's UUID parser accepts
/// it: exactly 36 characters, 32 hexadecimal digits (either case) grouped
/// 8-4-4-4-12 by hyphens. Braced, URN or hyphen-less forms are not UUID texts.
namespace UUIDText {
bool isUUID(QStringView text);
} // namespace UUIDText

} // namespace larkspire
