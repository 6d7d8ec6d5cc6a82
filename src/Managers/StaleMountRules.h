#pragma once

#include "Utilities/FileSystemUsage.h"

#include <QSet>

namespace larkspire {

/// Reads a liveness probe of a mounted share: does the mount need replacing?
namespace StaleMountRules {

/// The error numbers (macOS numbering) of a dead mount: ESTALE 70, ENOTCONN 57, EIO 5.
const QSet<qint32> &staleErrnos();

/// A mount point that does not answer, or answers with one of `staleErrnos`, is
/// stale; any other error (no permission, no such file) is not.
bool isStale(const FileSystemUsage::ProbeOutcome &outcome);

} // namespace StaleMountRules
} // namespace larkspire
