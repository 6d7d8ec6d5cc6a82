#include "Managers/FstabWriter.h"

#include "Managers/FstabRules.h"
#include "Platform/FileStatus.h"
#include "Platform/Platform.h"
#include "Platform/ProcessIdentity.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/PrivilegedShell.h"
#include "Utilities/SymbolicText.h"
#include "Utilities/UUIDText.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace larkspire {
namespace {

/// A tool's path as a shell word: as it is when it holds nothing the shell
/// would read (so the system's own paths read as usual), else quoted.
QString toolWord(const QString &path)
{
    for (QChar c : path) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'/' || c == u'.' || c == u'_' || c == u'-' || c == u'+';
        if (!plain)
            return FstabWriter::shellQuoted(path);
    }
    return path;
}

/// True (status 0) while the file is still the one read: same digest, or
/// still absent when it was absent.
QString currentFileTest(const QString &fstab, const QByteArray &expectedCurrent, const SystemPaths &tools)
{
    return QStringLiteral("if [ -e %1 ]; then [ \"$(%2 -a 256 < %1 | %3 '{print $1}')\" = \"%4\" ]; else %5; fi")
        .arg(fstab, toolWord(tools.shasum()), toolWord(tools.awk()), FstabWriter::sha256Hex(expectedCurrent),
             expectedCurrent.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"));
}

QString currentFileCheck(const QString &fstab, const QByteArray &expectedCurrent, const SystemPaths &tools)
{
    return QStringLiteral("%1 || { echo %2 >&2; exit 1; }")
        .arg(currentFileTest(fstab, expectedCurrent, tools), FstabWriter::fstabChangedMarker);
}

/// Takes the lock beside the file for the rest of the command: the descriptor
/// goes to every step the command starts, so the lock is held until the last
/// of them has ended, even when the shell itself was killed before them.
QString lockStep(const QString &lock, const SystemPaths &tools)
{
    return QStringLiteral("exec 9>>%1 && %2 -x 9 || exit 1").arg(lock, toolWord(tools.flock()));
}

QString backupStep(const QString &fstab, const QString &backup, const SystemPaths &tools)
{
    return QStringLiteral("if [ -e %1 ]; then %2 -p %1 %3 || exit 1; fi").arg(fstab, toolWord(tools.cp()), backup);
}

FstabError larkspireError(int code, const QString &message)
{
    return FstabError{code, message};
}

const SystemPaths &installedPaths()
{
    static const SystemPaths unmapped;
    if (Platform::isInstalled() && Platform::current().paths)
        return *Platform::current().paths;
    return unmapped;
}

/// The copies this process has staged for installs still running.
struct StagedInUse {
    std::mutex mutex;
    QSet<QString> paths;
};

StagedInUse &stagedInUse()
{
    static StagedInUse *inUse = new StagedInUse; // pool threads may still install at exit
    return *inUse;
}

/// Removes the staged copy on every way out of `install`; while it is there
/// the clean-up of leftovers leaves it alone.
class StagedFile {
public:
    explicit StagedFile(QString path) : m_path(std::move(path)) {}
    ~StagedFile()
    {
        if (m_created)
            QFile::remove(m_path);
        std::lock_guard lock(stagedInUse().mutex);
        stagedInUse().paths.remove(m_path);
    }
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    /// Created exclusively, readable by its owner only.
    std::optional<FstabError> write(const QByteArray &bytes)
    {
        {
            std::lock_guard lock(stagedInUse().mutex);
            stagedInUse().paths.insert(m_path);
        }
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return FstabError{int(file.error()), file.errorString(), FstabError::fileDomain()};
        m_created = true;
        const bool written = file.write(bytes) == bytes.size() && file.flush();
        const QString why = file.errorString();
        file.close();
        if (!written || file.error() != QFileDevice::NoError)
            return FstabError{int(file.error()), why, FstabError::fileDomain()};
        return std::nullopt;
    }

    const QString &path() const { return m_path; }

private:
    QString m_path;
    bool m_created = false;
};

FstabError classified(const ProcessResult &result)
{
    const QString &err = result.stderr;
    if (err.contains(FstabWriter::fstabChangedMarker)) {
        //: Error when /etc/fstab changed while Larkspire was updating it
        return larkspireError(
            FstabError::fileChanged,
            SymbolicText::localized("FstabWriter", "System Mount Rule Changed During Update",
                                    "/etc/fstab was changed by something else while Larkspire was updating it."));
    }
    if (err.contains(FstabWriter::stagedFstabChangedMarker)) {
        //: Error when a staged copy changed before the privileged write used it
        return larkspireError(
            FstabError::stagedFileChanged,
            SymbolicText::localized("FstabWriter", "Staged Fstab File Changed",
                                    "The prepared copy of /etc/fstab changed before it could be installed."));
    }
    if (err.contains(QLatin1String("(-128)"))) {
        //: Error when the administrator password prompt was cancelled
        return larkspireError(FstabError::adminPromptCancelled,
                              SymbolicText::localized("FstabWriter", "Administrator Prompt Cancelled",
                                                      "The administrator password prompt was cancelled."));
    }
    if (err.contains(QLatin1String("Operation not permitted"))) {
        //: Error when macOS refuses to let Larkspire change /etc/fstab
        return larkspireError(FstabError::privilegedCommandFailed,
                              SymbolicText::localized("FstabWriter", "System Mount Rule Blocked By macOS",
                                                      "macOS did not allow Larkspire to change /etc/fstab."));
    }
    if (!err.trimmed().isEmpty())
        return FstabError{FstabError::privilegedCommandFailed, err.trimmed()};
    //: Fallback custom mount point system configuration error
    return larkspireError(
        FstabError::privilegedCommandFailed,
        SymbolicText::localized("FstabWriter", "Custom Mount Point System Error",
                                "The system mount table could not be updated because of an internal error."));
}

/// One privileged update of /etc/fstab at a time: two at once would share the
/// copy staged beside the file, and one could rename the other's half-written
/// copy over it. The second waits its turn and then finds the file changed.
class InstallTurn {
public:
    InstallTurn()
    {
        std::unique_lock lock(state().mutex);
        state().free.wait(lock, [] { return !state().busy; });
        state().busy = true;
    }
    ~InstallTurn()
    {
        std::lock_guard lock(state().mutex);
        state().busy = false;
        state().free.notify_one();
    }
    InstallTurn(const InstallTurn &) = delete;
    InstallTurn &operator=(const InstallTurn &) = delete;

private:
    struct State {
        std::mutex mutex;
        std::condition_variable free;
        bool busy = false;
    };
    static State &state()
    {
        static State *shared = new State; // pool threads may still install at exit
        return *shared;
    }
};

} // namespace

QString FstabWriter::readSystemFstabContents()
{
    return readSystemFstabText().value_or(QString());
}

std::optional<QString> FstabWriter::readSystemFstabText()
{
    if (!Platform::isInstalled() || !Platform::current().paths)
        return std::nullopt;
    QFile file(Platform::current().paths->fstab());
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A BOM stays in the text (as U+FEFF), so a rewrite keeps it and the line
    // it starts is read as the system reads it: not an entry.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString FstabWriter::sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString FstabWriter::shellQuoted(const QString &path)
{
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString FstabWriter::stagedContentsLoadCommand(const QString &path, const QByteArray &bytes, const SystemPaths &tools)
{
    // The "." keeps trailing line breaks through the command substitution.
    return QStringLiteral("larkspire_staged=\"$(%1 %2 && printf .)\" || { echo %3 >&2; exit 1; }; "
                          "larkspire_staged=\"${larkspire_staged%.}\"; "
                          "[ \"$(printf '%s' \"$larkspire_staged\" | %4 -a 256 | %5 '{print $1}')\" = \"%6\" ] || "
                          "{ echo %3 >&2; exit 1; }")
        .arg(toolWord(tools.cat()), shellQuoted(path), stagedFstabChangedMarker, toolWord(tools.shasum()),
             toolWord(tools.awk()), sha256Hex(bytes));
}

QString FstabWriter::systemFstabWriteCommand(const std::optional<QString> &stagedPath, const QByteArray &stagedData,
                                             const QByteArray &expectedCurrent, const QString &fstabPath,
                                             const SystemPaths &tools)
{
    const QString fstab = shellQuoted(fstabPath);
    const QString backup = shellQuoted(fstabPath + backupSuffix);
    QStringList steps;
    // Before the staged copy is read: a reading that holds the lock knows that
    // no install runs, and one that has not taken it yet finds the copy of a
    // run that ended taken away.
    steps << lockStep(shellQuoted(fstabPath + lockSuffix), tools);
    if (stagedPath)
        steps << stagedContentsLoadCommand(*stagedPath, stagedData, tools);
    steps << currentFileCheck(fstab, expectedCurrent, tools) << backupStep(fstab, backup, tools);
    if (stagedPath) {
        // Written whole beside the file and renamed over it: a kill at any
        // point leaves the old file or the new one, never a part. A failed step
        // takes the half-made copy away and ends with its own status.
        const QString next = shellQuoted(fstabPath + nextSuffix);
        const QString cleanUp = QStringLiteral("{ larkspire_status=$?; %1 -f %2; exit $larkspire_status; }")
                                    .arg(toolWord(tools.rm()), next);
        steps << QStringLiteral("%1 -f %2 && printf '%s' \"$larkspire_staged\" > %2 && %3 644 %2 && %4 root:wheel %2 "
                                "&& %5 || %6")
                     .arg(toolWord(tools.rm()), next, toolWord(tools.chmod()), toolWord(tools.chown()),
                          toolWord(tools.sync()), cleanUp);
        // The copy and the sync take long enough for an edit to land meanwhile:
        // the file is compared again right before the rename, so such an edit
        // is never replaced unseen.
        steps << QStringLiteral("%1 || { %2 -f %3; echo %4 >&2; exit 1; }")
                     .arg(currentFileTest(fstab, expectedCurrent, tools), toolWord(tools.rm()), next,
                          fstabChangedMarker);
        steps << QStringLiteral("%1 -f %2 %3 || %4").arg(toolWord(tools.mv()), next, fstab, cleanUp);
    } else {
        steps << currentFileCheck(fstab, expectedCurrent, tools);
        steps << QStringLiteral("%1 -f %2").arg(toolWord(tools.rm()), fstab);
    }
    return steps.join(QStringLiteral("; "));
}

QString FstabWriter::stagedFileName()
{
    return stagedFilePrefix + u'u' + QString::number(ProcessIdentity::currentUserID()) + QStringLiteral("-p")
           + QString::number(ProcessIdentity::currentProcessID()) + u'-' + UUIDText::upper(QUuid::createUuid());
}

namespace {

/// Whether `name` is a copy of this user's that no install waits for: its run
/// has ended, or it is this run's own and not in use.
bool isLeftover(const QString &name, const QString &path)
{
    // "u<user>-p<process>-<UUID>" after the prefix.
    const QStringList parts = name.mid(FstabWriter::stagedFilePrefix.size()).split(u'-');
    if (parts.size() != 7 || !parts.at(0).startsWith(u'u') || !parts.at(1).startsWith(u'p'))
        return false;
    bool userOk = false;
    bool processOk = false;
    const quint32 user = parts.at(0).mid(1).toUInt(&userOk);
    const qint64 process = parts.at(1).mid(1).toLongLong(&processOk);
    if (!userOk || !processOk || user != ProcessIdentity::currentUserID())
        return false;
    if (!UUIDText::parse(QStringList(parts.mid(2)).join(u'-')))
        return false;
    if (process == ProcessIdentity::currentProcessID()) {
        std::lock_guard lock(stagedInUse().mutex);
        return !stagedInUse().paths.contains(path);
    }
    return !ProcessIdentity::isRunningProcessOfThisUser(process);
}

} // namespace

int FstabWriter::removeLeftoverStagedCopies(const QString &temporaryDirectory, const QDateTime &unnamedWrittenBefore)
{
    // A staged copy outlives its install only when its run was ended while the
    // privileged command ran; nothing reads it afterwards. Only this app's own
    // names in this folder, only this user's plain files.
    const QDir folder(temporaryDirectory);
    int removed = 0;
    const QStringList names =
        folder.entryList({unnamedStagedFilePrefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        bool leftover = false;
        if (name.startsWith(stagedFilePrefix)) {
            leftover = isLeftover(name, path);
        } else if (UUIDText::parse(name.mid(unnamedStagedFilePrefix.size()))) {
            // The earlier name tells no run: a young copy may be another run's
            // install still waiting for its password.
            leftover = QFileInfo(path).lastModified() < unnamedWrittenBefore;
        }
        if (!leftover || !FileStatus::isOwnRegularFile(path))
            continue;
        if (QFile::remove(path))
            ++removed;
        else
            Log::persistence().error("Could not remove the leftover staged copy %{private}s", {path});
    }
    if (removed > 0)
        Log::persistence().info("Removed %{public}ld leftover staged /etc/fstab copies", {removed});
    return removed;
}

FstabError FstabWriter::earlierInstallRunningError()
{
    //: Error when an earlier update of /etc/fstab (one a quit or killed Larkspire started) still runs
    return larkspireError(FstabError::privilegedCommandFailed,
                          SymbolicText::localized("FstabWriter", "System Mount Rule Earlier Update Running",
                                                  "An earlier update of /etc/fstab is still running. Try again "
                                                  "once it has ended."));
}

std::optional<FstabWriter::InstallsAtRest> FstabWriter::InstallsAtRest::tryNow()
{
    InstallsAtRest rest;
    const QString path = installedPaths().fstabInstallLock();
    switch (rest.m_lock.tryTake(path)) {
    case SharedFileLock::Outcome::taken:
    case SharedFileLock::Outcome::noFile:
        return rest;
    case SharedFileLock::Outcome::busy:
        return std::nullopt;
    case SharedFileLock::Outcome::failed:
        break;
    }
    // A lock that cannot be read would hold every update back for good: the
    // file is read as though no install ran.
    Log::persistence().error("Cannot tell whether an /etc/fstab update still runs (%{public}s); reading the file anyway",
                             {FileStatus::errorDescription(rest.m_lock.error())});
    return rest;
}

std::optional<FstabWriter::InstallsAtRest> FstabWriter::InstallsAtRest::atStart()
{
    const SystemPaths &paths = installedPaths();
    if (paths.isSimulated())
        removeLeftoverStagedCopies(paths.temporaryDirectory(),
                                   QDateTime::currentDateTime().addSecs(-leftoverStagedCopyAgeSeconds));
    return tryNow();
}

std::optional<FstabWriter::InstallsAtRest> FstabWriter::InstallsAtRest::awaited(int limitMs)
{
    if (std::optional<InstallsAtRest> rest = tryNow())
        return rest;
    if (MainQueue::isMainThread()) {
        Log::persistence().fault("Waiting for an /etc/fstab update was asked for on the main thread; not waiting");
        return std::nullopt;
    }
    Log::persistence().notice("An earlier update of /etc/fstab still runs; waiting for it to end");
    // The install holding the lock needs no slot of ours, and may run for a while.
    const Dispatch::BlockingWait waiting(Dispatch::Awaits::outsideCall);
    QDeadlineTimer deadline(limitMs);
    for (;;) {
        QThread::msleep(quint64(std::clamp<qint64>(deadline.remainingTime(), 0, 25)));
        if (std::optional<InstallsAtRest> rest = tryNow())
            return rest;
        if (deadline.hasExpired()) {
            Log::persistence().error("An earlier update of /etc/fstab still runs after %{public}ld ms; not reading the file",
                                     {qsizetype(limitMs)});
            return std::nullopt;
        }
    }
}

std::optional<FstabError> FstabWriter::install(const QString &contents, const QByteArray &expectedCurrent)
{
    const SystemPaths &paths = installedPaths();
    const QString fstabPath = paths.fstab();
    // This build plays a Mac in a folder; the machine's own mount table is never ours to change.
    const QString canonical = QFileInfo(fstabPath).canonicalFilePath();
    if (!paths.isSimulated() || QDir::cleanPath(fstabPath) == QLatin1String("/etc/fstab") ||
        canonical == QLatin1String("/etc/fstab")) {
        Log::persistence().error("Refusing to change this computer's own /etc/fstab");
        return FstabError{FstabError::privilegedCommandFailed,
                          SymbolicText::localized("FstabWriter", "System Mount Rule Host Fstab Refused",
                                                  "Larkspire does not change this computer's own /etc/fstab.")};
    }
    if (MainQueue::isMainThread()) {
        // Waiting here would hold up the administrator prompt it waits for.
        Log::persistence().fault("The /etc/fstab install was asked for on the main thread; it does not run");
        return larkspireError(
            FstabError::systemError,
            SymbolicText::localized("FstabWriter", "Custom Mount Point System Error",
                                    "The system mount table could not be updated because of an internal error."));
    }

    // Byte for byte: a BOM, each line's ending and trailing blank lines are
    // the file's own, not the app's to tidy.
    const QByteArray bytes = contents.toUtf8();
    if (expectedCurrent.contains('\0') || bytes.contains('\0')) {
        // The shell drops NUL bytes when it loads the staged copy, so its digest
        // could never match and every attempt would fail as "changed".
        Log::persistence().error("/etc/fstab holds a NUL byte; not rewriting it");
        //: Error when /etc/fstab holds a NUL byte, which the privileged write cannot carry
        return larkspireError(FstabError::systemError,
                              SymbolicText::localized("FstabWriter", "System Mount Rule NUL Byte",
                                                      "/etc/fstab holds a NUL byte, which Larkspire will not "
                                                      "rewrite. Remove it from the file, then try again."));
    }
    // After this install, copies earlier ones left (a run killed meanwhile) go too.
    struct LeftoversAfterwards {
        QString folder;
        ~LeftoversAfterwards()
        {
            removeLeftoverStagedCopies(folder, QDateTime::currentDateTime().addSecs(-leftoverStagedCopyAgeSeconds));
        }
    } const leftovers{paths.temporaryDirectory()};
    StagedFile staged(QDir(paths.temporaryDirectory()).filePath(stagedFileName()));
    std::optional<QString> stagedPath;
    if (!bytes.isEmpty()) {
        if (std::optional<FstabError> error = staged.write(bytes))
            return error;
        stagedPath = staged.path();
    }

    const QString command = systemFstabWriteCommand(stagedPath, bytes, expectedCurrent, fstabPath, paths);
    //: Administrator password prompt for /etc/fstab
    const QString prompt = SymbolicText::localized("FstabWriter", "System Mount Rule Admin Prompt",
                                                   "Larkspire wants to update the system mount table /etc/fstab.");
    ProcessResult result;
    {
        // The password dialog and the command run elsewhere; the slot is not needed meanwhile.
        const Dispatch::BlockingWait waiting(Dispatch::Awaits::outsideCall);
        const InstallTurn turn;
        QFuture<ProcessResult> run = PrivilegedShell::run(command, prompt);
        run.waitForFinished();
        result = run.result();
    }
    if (!result.timedOut && result.exitCode && *result.exitCode == 0)
        return std::nullopt;
    return classified(result);
}

} // namespace larkspire
