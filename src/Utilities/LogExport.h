#pragma once

#include "Utilities/Log.h"

namespace larkspire::Log {

/// Recent entries as they may leave the machine: every private argument
/// written as "<private>", also while the debug setting shows them in the
/// running log. Oldest first, no older than `since` (all when invalid).
std::vector<LogEntry> redactedEntries(const QDateTime &since = {});

} // namespace larkspire::Log
