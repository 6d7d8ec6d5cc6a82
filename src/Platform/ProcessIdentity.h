#pragma once

#include <QtGlobal>

namespace larkspire {

/// Who this process is, and whether another process of this user still runs:
/// what the names of files a run leaves behind carry, so that a later run can
/// tell its own leftovers from another run's work in progress.
namespace ProcessIdentity {

/// The user this process runs as.
quint32 currentUserID();
/// This process.
qint64 currentProcessID();
/// Whether a process with this number exists now and belongs to this user
/// (a number taken again by another user's process counts as gone).
bool isRunningProcessOfThisUser(qint64 pid);

} // namespace ProcessIdentity
} // namespace larkspire
