// The reader of the managed /etc/fstab entries.
#include "Managers/FstabRules.h"

#include <cstddef>
#include <cstdint>

using namespace larkspire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QString &line : FstabRules::fstabLines(text)) {
        (void)FstabRules::isBlockRuleLine(line);
        (void)FstabRules::fstabUnescapedField(line);
    }
    (void)FstabRules::managedFstabVolumeUUIDs({FstabRules::customMountMarker, FstabRules::blockMarker}, text);
    const QList<FstabRules::CustomMountRule> rules = FstabRules::customMountRules(text);
    (void)FstabRules::unsupportedCustomMountRules(rules);
    (void)FstabRules::untrackedCustomMountRules(rules, {});
    return 0;
}
