#include "Views/Components/UsageText.h"

#include "Utilities/SymbolicText.h"

namespace larkspire::UsageText {

QString usedTotalFree(const QString &used, const QString &total, const QString &free)
{
    // Disk usage format: used / total (free)
    return SymbolicText::localized("DiskUsage", "DiskUsageUsedFree", "%1 / %2 (%3 free)").arg(used, total, free);
}

} // namespace larkspire::UsageText
