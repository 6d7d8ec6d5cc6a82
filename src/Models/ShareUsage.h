#pragma once

#include <QtGlobal>

namespace larkspire {

/// Capacity of one mounted network share.
struct ShareUsage {
    /// Size of the share's file system in bytes.
    qint64 totalBytes = 0;
    /// Bytes available to the user.
    qint64 freeBytes = 0;

    friend bool operator==(const ShareUsage &, const ShareUsage &) = default;
};

} // namespace larkspire
