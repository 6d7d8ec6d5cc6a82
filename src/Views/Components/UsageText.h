#pragma once

#include <QString>

namespace larkspire {

/// The capacity line shared by disk headers and volume rows.
namespace UsageText {

/// "used / total (free)" from three ready-made size texts (symbolic key
/// "DiskUsageUsedFree").
QString usedTotalFree(const QString &used, const QString &total, const QString &free);

} // namespace UsageText
} // namespace larkspire
