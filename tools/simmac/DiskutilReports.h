#pragma once

#include "state/Media.h"

#include <QVariantMap>
#include <optional>

namespace larkspire::simmac {

/// The property lists diskutil prints, built from the state with the keys,
/// value types and layout of the real tool's answers.
namespace DiskutilReports {

/// `diskutil list -plist [filter]`; filter is empty, "internal", "external",
/// "physical" or "virtual".
QVariantMap list(const State &s, const QString &filter);

/// `diskutil info -plist <id>` of any medium.
QVariantMap info(const State &s, const MediaRef &media);

/// The answer for an identifier that names no disk.
QVariantMap notFound(const QString &identifier);

/// `diskutil apfs list -plist [container]`.
QVariantMap apfsList(const State &s, const std::optional<MediaRef> &container);

/// Texts diskutil uses for a file-system type.
QString fileSystemName(const QString &type);
QString fileSystemUserVisibleName(const QString &type);

} // namespace DiskutilReports
} // namespace larkspire::simmac
