/*
 * Runs a child process until it ends or times out, returns its output, and masks passwords in the
 * arguments it logs. A run opens two output files and removes their names, launches the child on
 * them, feeds any input from a detached writer and waits; after a timeout the child is asked to
 * end, then killed. Only then is the output read and decoded. The launcher, temporary folder and
 * clock come from the installed Platform where it has them, else from the system. A separate sweep
 * removes output files that kept their names after an earlier run.
 */
#include "Utilities/Shell.h"

#include "Platform/FileStatus.h"
#include "Platform/Platform.h"
#include "Platform/ProcessHandle.h"
#include "Platform/ProcessLauncher.h"
#include "Platform/ProcessOutputFile.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QUuid>

namespace larkspire {
namespace {

// Seconds a timed-out child has to end after terminate() before kill() follows.
constexpr double kGracePeriod = 2.0;
constexpr double kSlowProcessSeconds = 3.0;

// Entries must be in lower case: redactedArguments lowers each argument before looking it up, so
// one with a capital letter would never match.
const QSet<QString> &secretArgumentFlags()
{
    static const QSet<QString> flags = {
        QStringLiteral("-passphrase"),    QStringLiteral("-password"),      QStringLiteral("--password"),
        QStringLiteral("-oldpassphrase"), QStringLiteral("-newpassphrase"), QStringLiteral("-pass"),
    };
    return flags;
}

ProcessLauncher *currentLauncher()
{
    if (Platform::isInstalled() && Platform::current().launcher)
        return Platform::current().launcher;
    return ProcessLauncher::systemDefault();
}

QString temporaryDirectory()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->temporaryDirectory();
    return QDir::tempPath();
}

QDateTime wallClock()
{
    if (Platform::isInstalled() && Platform::current().now)
        return Platform::current().now();
    return QDateTime::currentDateTimeUtc();
}

// The random part keeps runs in the same folder apart; the prefix is what the leftover sweep
// searches for.
QString outputFilePath(const QString &directory, QLatin1String prefix)
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return QDir(directory).filePath(prefix + uuid);
}

/// UTF-8 text trimmed at both ends; bytes that are not valid UTF-8 give "".
QString decodedOutput(const QByteArray &bytes)
{
    // Stateless makes a character cut off at the very end count as an error; otherwise the decoder
    // would hold it back and wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return text.trimmed();
}

// Puts the message where a child's error output would be. The exit code stays absent, as after a
// timeout, but the timeout flag is false, which tells the two apart.
ProcessResult failure(const QString &message)
{
    return ProcessResult{QString(), message, std::nullopt, false};
}

// A child that runs longer than this is long work: it gives its slot back.
constexpr double kShortChildSeconds = 1.0;

/// Waits up to `timeout` seconds for the child to end; false when it still
/// runs then. Past the first second the pool task's slot goes back.
bool waitForChild(ProcessHandle &process, double timeout)
{
    // With a timeout of 30 s the child gets 1 s first and then up to 29 s more under the
    // BlockingWait, so the total stays the same.
    if (timeout <= kShortChildSeconds)
        return process.waitForExit(timeout);
    if (process.waitForExit(kShortChildSeconds))
        return true;
    const Dispatch::BlockingWait waiting(Dispatch::Awaits::longChild);
    return process.waitForExit(timeout - kShortChildSeconds);
}

// runProcessIn takes these by index, stdout first and stderr second, and the sweep goes through
// both. A renamed prefix leaves files with the old name unswept.
const QLatin1String kOutputFilePrefixes[] = {QLatin1String("larkspire-process-stdout-"),
                                             QLatin1String("larkspire-process-stderr-")};

} // namespace

int removeLeftoverProcessOutputFiles(const QString &directory)
{
    const QDir folder(directory.isEmpty() ? temporaryDirectory() : directory);
    int removed = 0;
    for (const QLatin1String &prefix : kOutputFilePrefixes) {
        const QStringList names =
            folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString &name : names) {
            // The temporary folder may be shared: another user's files, and
            // anything that is no plain file, stay.
            const QString path = folder.filePath(name);
            if (FileStatus::isOwnRegularFile(path) && QFile::remove(path))
                ++removed;
        }
    }
    if (removed > 0)
        Log::shell().info("Removed %{public}d output file(s) left by an earlier run", {removed});
    return removed;
}

// Group 1 keeps an optional scheme, the slashes, the user name and the colon. The rest runs to the
// last @ before a slash or a space, so a password may itself contain @: "//user:p@ss@host" becomes
// "//user:***@host".
const QRegularExpression &urlPasswordRegex()
{
    static const QRegularExpression regex = [] {
        QRegularExpression r(QStringLiteral(R"(((?:[A-Za-z][A-Za-z0-9+.\-]*:)?//[^/@:\s]*:)[^/\s]*@)"));
        if (!r.isValid())
            qFatal("The URL password pattern does not compile: %s", qPrintable(r.errorString()));
        return r;
    }();
    return regex;
}

QString redactingURLPasswords(const QString &text)
{
    QString copy = text;
    copy.replace(urlPasswordRegex(), QStringLiteral("\\1***@"));
    return copy;
}

// Returns as many arguments as it gets. After a listed flag the next argument is masked whatever
// it looks like, and is not itself tested as a flag: "-password", "x", "-v" becomes "-password",
// "***", "-v". The others only lose passwords inside URLs.
QStringList redactedArguments(const QStringList &arguments)
{
    QStringList redacted;
    redacted.reserve(arguments.size());
    bool hideNext = false;
    for (const QString &argument : arguments) {
        if (hideNext) {
            redacted.append(QStringLiteral("***"));
            hideNext = false;
            continue;
        }
        hideNext = secretArgumentFlags().contains(argument.toLower());
        redacted.append(redactingURLPasswords(argument));
    }
    return redacted;
}

namespace {

// Blocks the calling thread until the run is over. Once the output files have been requested, each
// return goes through cleanUp first.
ProcessResult runProcessIn(bool ownGroup, const QString &executable, const QStringList &arguments,
                           const std::optional<QByteArray> &input, double timeout,
                           const ProcessLaunchCallback &onLaunch)
{
    ProcessLauncher *launcher = currentLauncher();
    if (!launcher)
        return failure(QStringLiteral("Failed to launch %1: %2").arg(executable, QStringLiteral("no process launcher is installed")));

    const QString directory = temporaryDirectory();
    const QString stdoutPath = outputFilePath(directory, kOutputFilePrefixes[0]);
    const QString stderrPath = outputFilePath(directory, kOutputFilePrefixes[1]);

    // Each file loses its name as soon as it is open: the child writes and this
    // run reads through the open files, so a kill of this process leaves
    // nothing behind by name. Only files this run created are ever removed.
    std::unique_ptr<ProcessOutputFile> stdoutFile = launcher->createOutputFile(stdoutPath, nullptr);
    if (stdoutFile)
        QFile::remove(stdoutFile->path());
    std::unique_ptr<ProcessOutputFile> stderrFile;
    if (stdoutFile)
        stderrFile = launcher->createOutputFile(stderrPath, nullptr);
    if (stderrFile)
        QFile::remove(stderrFile->path());
    std::shared_ptr<ProcessHandle> process;
    // Captures by reference, so it sees the process assigned later. The null checks serve the
    // early returns, where the process or a file does not exist yet.
    auto cleanUp = [&] {
        if (process)
            process->closeInput();
        for (auto *file : {stdoutFile.get(), stderrFile.get()}) {
            if (file)
                file->close();
        }
    };
    if (!stdoutFile || !stderrFile) {
        cleanUp();
        return failure(QStringLiteral("Failed to create process output files."));
    }

    QString launchError;
    process = launcher->launch({executable, arguments, stdoutFile.get(), stderrFile.get(), input.has_value(), ownGroup},
                               &launchError);
    if (!process) {
        cleanUp();
        return failure(QStringLiteral("Failed to launch %1: %2").arg(executable, launchError));
    }
    // The callback runs on this thread before the wait begins, so the time it takes does not count
    // towards `timeout`.
    if (onLaunch)
        onLaunch(process);

    // The writer may outlive this call, so it shares ownership of the process and holds its own
    // copy of the bytes.
    if (input) {
        // Not on the pool: this run waits for the writer while holding a slot.
        Dispatch::detached([process, bytes = *input, executable] {
            QString writeError;
            if (!process->writeInput(bytes, &writeError))
                Log::shell().info("Could not write stdin to %{public}s: %{public}s", {executable, writeError});
        });
    }

    QString termination = QStringLiteral("SIGTERM");
    const QDateTime start = wallClock();
    bool processRunning = false;
    const bool timedOut = !waitForChild(*process, timeout);
    if (timedOut) {
        // The child may have ended just after the wait gave up. The answer is kept for the log,
        // which tells such a run from one that had to be stopped.
        processRunning = process->isRunning();
        if (processRunning)
            process->terminate();
        if (input)
            process->closeInput();
        // Asks again before killing, since the child may end right as the grace period runs out.
        if (!process->waitForExit(kGracePeriod) && process->isRunning()) {
            process->kill();
            termination = QStringLiteral("SIGKILL");
        }
    }

    // The files no longer have names, so their content can be reached only through these open
    // objects and must be read before they are closed.
    const QByteArray stdoutBytes = stdoutFile->readAll();
    const QByteArray stderrBytes = stderrFile->readAll();
    stdoutFile->close();
    stderrFile->close();
    // Taken from the wall clock, so a clock change during the run distorts it. It only feeds the
    // log lines and the slow-process notice; the timeout does not depend on it.
    const double elapsed = double(start.msecsTo(wallClock())) / 1000.0;

    // Output that is not valid UTF-8 gives an empty text, but the raw stdout bytes are handed over
    // as well; for stderr only the text is.
    ProcessResult result{decodedOutput(stdoutBytes), decodedOutput(stderrBytes), std::nullopt, timedOut, stdoutBytes};
    if (timedOut) {
        Log::shell().error("Process timeout: %{public}s %{private}s | elapsed=%{public}ss | processRunning=%{bool,public}d"
                           " | termination=%{public}s | stdout=%{public}ldB | stderr=%{public}ldB",
                           {executable, redactedArguments(arguments).join(u' '), QString::number(elapsed, 'f', 1),
                            processRunning, termination, qint64(stdoutBytes.size()), qint64(stderrBytes.size())});
    } else {
        if (elapsed > kSlowProcessSeconds) {
            Log::shell().notice("Slow process: %{public}s %{private}s | %{public}ss | stdout: %{public}ldB stderr: %{public}ldB",
                                {executable, redactedArguments(arguments).join(u' '), QString::number(elapsed, 'f', 2),
                                 qint64(stdoutBytes.size()), qint64(stderrBytes.size())});
        }
        // Set only when the child ended within `timeout`. After a timeout the exit code stays
        // absent, even if the child ended by itself during the grace period.
        result.exitCode = process->terminationStatus();
    }
    // Also closes the input pipe after a normal end, so a writer stalled on a
    // pipe that a leftover grandchild keeps open does not hold a thread forever.
    cleanUp();
    return result;
}

} // namespace

ProcessResult runProcess(const QString &executable, const QStringList &arguments,
                         const std::optional<QByteArray> &input, double timeout,
                         const ProcessLaunchCallback &onLaunch)
{
    return runProcessIn(false, executable, arguments, input, timeout, onLaunch);
}

// Differs from runProcess only in the group flag, which is passed on to the launcher.
ProcessResult runProcessGroup(const QString &executable, const QStringList &arguments,
                              const std::optional<QByteArray> &input, double timeout,
                              const ProcessLaunchCallback &onLaunch)
{
    return runProcessIn(true, executable, arguments, input, timeout, onLaunch);
}

ProcessResult runLongProcess(const QString &executable, const QStringList &arguments,
                             const std::optional<QByteArray> &input, double timeout,
                             const ProcessLaunchCallback &onLaunch)
{
    // The run waits on the child alone: it needs no slot, and a hung child
    // must not cost one.
    const Dispatch::BlockingWait waiting(Dispatch::Awaits::outsideCall);
    // `waiting` must be a named local that lives through this call; an unnamed temporary would be
    // gone before the child starts.
    return runProcess(executable, arguments, input, timeout, onLaunch);
}

} // namespace larkspire
