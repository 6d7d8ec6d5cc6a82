// The reader of the managed /etc/fstab entries, and the list of lines the app
// did not write: each listed rule is its file's lines where it says, and
// removing it takes exactly those lines (a byte-order mark at the head stays).
#include "Managers/FstabRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

    const QList<FstabRules::FstabLine> lines = FstabRules::fstabLinesWithEndings(text);
    for (const FstabRules::ForeignRule &rule : FstabRules::foreignFstabRules(text, {})) {
        if (rule.lines.isEmpty() || rule.lines.size() > 2 || rule.line + rule.lines.size() > lines.size())
            abort();
        for (qsizetype k = 0; k < rule.lines.size(); ++k) {
            if (lines.at(rule.line + k).text != rule.lines.at(k))
                abort();
        }
        const std::optional<QString> after = FstabRules::removingForeignRule(text, rule);
        if (!after)
            abort();
        QList<FstabRules::FstabLine> kept = lines;
        kept.remove(rule.line, rule.lines.size());
        QString expected = FstabRules::joinedFstabLines(kept);
        if (rule.line == 0 && rule.lines.first().startsWith(QChar(0xFEFF)) && !expected.startsWith(QChar(0xFEFF)))
            expected.prepend(QChar(0xFEFF));
        if (*after != expected)
            abort();
    }
    return 0;
}
