#pragma once

#include <QString>

namespace larkspire {

/// The capacity line shared by disk headers and volume rows.
namespace UsageText {

/// "used / total (free)" from three ready-made size texts (symbolic key
/// "DiskUsageUsedFree").
QString usedTotalFree(const QString &used, const QString &total, const QString &free);

/// The same text for a label that wraps: it may break only between the
/// figures (after a slash, before an opening parenthesis), never inside a
/// figure ("14.2 GB") nor inside the parentheses, so no "free)" stands alone
/// on a line. Other text is left as it is.
QString breakingBetweenFigures(const QString &text);

} // namespace UsageText
} // namespace larkspire
