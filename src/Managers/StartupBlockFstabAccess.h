#pragma once

#include "Managers/StartupBlockHost.h"

#include <QString>
#include <optional>

namespace larkspire {

/// An error of the /etc/fstab rules, in the application's error domain "Larkspire".
struct FstabError {
    /// 1 conflict, 3 file changed during the update, 4 administrator prompt
    /// cancelled, 5 system error, 7 unsupported file system.
    int code = 5;
    QString localizedDescription;

    static constexpr int conflict = 1;
    static constexpr int fileChanged = 3;
    static constexpr int adminPromptCancelled = 4;
    static constexpr int systemError = 5;
    static constexpr int unsupportedFileSystem = 7;
};

/// Outcome of bringing the managed startup-block entries in line.
struct StartupBlockRewrite {
    /// The file's text after the job (unchanged when nothing had to change);
    /// absent on failure.
    std::optional<QString> resultingContents;
    FstabError error;
};

/// The startup-block coordinator's access to /etc/fstab and to facts about the
/// blocked volumes. Called on a worker thread; it may block (an administrator
/// prompt, diskutil look-ups).
class StartupBlockFstabAccess {
public:
    virtual ~StartupBlockFstabAccess() = default;
    /// Adds and removes managed startup-block entries so that they match the
    /// state (none when it is off), writing the file with administrator rights
    /// only when something changes.
    virtual StartupBlockRewrite rewriteStartupBlockEntries(const StartupBlockState &state) = 0;
};

} // namespace larkspire
