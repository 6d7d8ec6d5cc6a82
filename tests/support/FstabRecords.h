#pragma once

#include "Managers/FstabRules.h"

namespace larkspire::test {

/// The record of an app that wrote every pair of `text` that is in its exact
/// form; with `emptyLinesAbove`, also the empty line directly above each.
inline FstabRules::FstabRecord recordOf(const QString &text, bool emptyLinesAbove = false)
{
    FstabRules::FstabRecord record;
    for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(text)) {
        if (FstabRules::isAppForm(pair)) {
            record.add(FstabRules::FstabRecord::textOf(pair.markerLine, pair.entryLine,
                                                                emptyLinesAbove && pair.emptyLineAbove));
        }
    }
    return record;
}

} // namespace larkspire::test
