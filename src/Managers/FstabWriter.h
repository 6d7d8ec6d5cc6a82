#pragma once

#include "Managers/FstabError.h"
#include "Platform/SharedFileLock.h"
#include "Platform/SystemPaths.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace larkspire {

/// Reads the system mount table file and installs new contents with
/// administrator rights: one privileged shell command that writes only when
/// the file is still exactly what was read and the staged copy exactly what
/// was staged (both compared by SHA-256), after backing the file up.
namespace FstabWriter {

/// Printed on standard error when the file is no longer the one read.
inline const QString fstabChangedMarker = QStringLiteral("LARKSPIRE_FSTAB_CHANGED");
/// Printed on standard error when the staged copy is no longer the one staged.
inline const QString stagedFstabChangedMarker = QStringLiteral("LARKSPIRE_STAGED_FSTAB_CHANGED");
/// The staged copy's name says whose and what it is: this prefix, "u" and the
/// user's number, "-p" and the writing process's number, "-" and a new UUID,
/// in the temporary folder.
inline const QString stagedFilePrefix = QStringLiteral("larkspire-fstab-staged-");
/// The name earlier versions gave their staged copies: this prefix and a UUID.
inline const QString unnamedStagedFilePrefix = QStringLiteral("larkspire-fstab-");
/// Appended to the file's path to name its backup.
inline const QString backupSuffix = QStringLiteral(".larkspire.bak");
/// Appended to the file's path to name the new contents' copy that is renamed over it.
inline const QString nextSuffix = QStringLiteral(".larkspire.new");
/// Appended to the file's path to name the lock each install's command holds
/// for its whole run.
inline const QString lockSuffix = QStringLiteral(".larkspire.lock");

/// How long a reading of the file for the record waits for an install that
/// still runs (one a killed run left going) before it gives up.
inline constexpr int installWaitLimitMs = 30000;

/// Held while the file is read to settle the record of the pairs the app
/// wrote: no install of the app's runs meanwhile, neither one of this run nor
/// one that a killed run left going. Each install's command takes the lock
/// file exclusively before it reads its staged copy and holds it, with every
/// step it starts, until its last step has ended, however it ends; an install
/// that has not taken it yet can no longer land once its staged copy is gone.
class InstallsAtRest {
public:
    /// For the reading at start, never waiting (the main thread may ask): first
    /// takes away the staged copies of runs that ended, so that no install
    /// such a run left going can land unless it holds the lock already; then
    /// holds the lock. Absent while an install holds it.
    static std::optional<InstallsAtRest> atStart();
    /// Waits up to `limitMs` for the install that holds the lock to end, off
    /// the main thread, its pool slot given back meanwhile. Absent when one
    /// still holds it then.
    static std::optional<InstallsAtRest> awaited(int limitMs = installWaitLimitMs);

private:
    static std::optional<InstallsAtRest> tryNow();
    SharedFileLock m_lock;
};

/// The error of a reading that gave up waiting for an install that still runs.
FstabError earlierInstallRunningError();

/// The file's text; empty when it is missing, unreadable or not UTF-8.
QString readSystemFstabContents();
/// The file's text; empty when it is missing, absent when it is unreadable or
/// not UTF-8.
std::optional<QString> readSystemFstabText();

/// Lower-case hexadecimal SHA-256, as the first column of `shasum -a 256`.
QString sha256Hex(const QByteArray &bytes);
/// The path as one shell word: in single quotes, each quote inside as '\''.
QString shellQuoted(const QString &path);

/// The command's first half: loads the staged file into `larkspire_staged`
/// (trailing line breaks kept) and checks its digest against `bytes`.
/// `tools` gives the tools' paths (unmapped: the system's own).
QString stagedContentsLoadCommand(const QString &path, const QByteArray &bytes, const SystemPaths &tools = {});
/// The whole command: it first takes the lock beside the file (`lockSuffix`)
/// and holds it to its end; with a staged path it writes the staged contents to a
/// copy beside the file (mode 644, owner root:wheel, synced) and renames that
/// over the file; without one it removes the file; either only after the file's
/// digest matched `expectedCurrent` (empty: the file must not exist or be
/// empty) and a backup was made. The digest is compared again as the last
/// step before the rename or removal.
QString systemFstabWriteCommand(const std::optional<QString> &stagedPath, const QByteArray &stagedData,
                                const QByteArray &expectedCurrent, const QString &fstabPath,
                                const SystemPaths &tools = {});

/// The name of a copy this process stages now.
QString stagedFileName();

/// Removes this user's staged copies that no install waits for any more from
/// `temporaryDirectory`: those of runs that ended (killed during an install)
/// and this run's own that no install of it uses. Only regular files of this
/// user named by `stagedFileName` for this user go; a copy of another run of
/// this user that still runs stays. Copies under the earlier name, which tells
/// no run, go once written before `unnamedWrittenBefore`. Called at start and
/// after each install. Returns how many went.
int removeLeftoverStagedCopies(const QString &temporaryDirectory, const QDateTime &unnamedWrittenBefore);

/// How old a copy under the earlier name must be before it counts as left over.
inline constexpr int leftoverStagedCopyAgeSeconds = 10 * 60;

/// Installs `contents` byte for byte (empty removes the file)
/// when the file still holds `expectedCurrent`. Blocks until the command ran
/// and the administrator answered: never call it on the main thread. Absent on
/// success. Refuses, without running anything, to touch this machine's own
/// /etc/fstab.
std::optional<FstabError> install(const QString &contents, const QByteArray &expectedCurrent);

} // namespace FstabWriter
} // namespace larkspire
