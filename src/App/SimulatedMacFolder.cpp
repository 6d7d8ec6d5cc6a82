#include "App/SimulatedMacFolder.h"

#include "Utilities/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <utility>

namespace larkspire::SimulatedMacFolder {
namespace {

bool isExecutableFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

bool isEmptyDirectory(const QString &folder)
{
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QString lastLine(const QByteArray &output)
{
    const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    return lines.isEmpty() ? QString() : lines.constLast().trimmed();
}

QString timedOut(int timeoutMs);
QString outcome(QProcess &process);

// Runs `simmac ARGS…`; returns the reason of a failure, empty on success.
QString runSimmac(const QString &simmac, const QStringList &arguments, int timeoutMs)
{
    if (simmac.isEmpty())
        return QStringLiteral("the simmac tool was not found");

    QProcess process;
    process.setProgram(simmac);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs))
        return QStringLiteral("simmac could not be started: %1").arg(process.errorString());
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(-1);
        return timedOut(timeoutMs);
    }
    return outcome(process);
}

QString timedOut(int timeoutMs)
{
    return QStringLiteral("simmac did not finish within %1 ms").arg(timeoutMs);
}

// What an ended run of simmac says: the reason of a failure, empty on success.
QString outcome(QProcess &process)
{
    const QString detail = lastLine(process.readAllStandardError());
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("simmac crashed");
    if (process.exitCode() != 0) {
        const QString code = QString::number(process.exitCode());
        return detail.isEmpty() ? QStringLiteral("simmac exited with code %1").arg(code)
                                : QStringLiteral("simmac exited with code %1: %2").arg(code, detail);
    }
    return {};
}

// Runs `simmac init`; returns the reason of a failure, empty on success.
QString runInit(const QString &folder, const QString &simmac, const QString &machine, int timeoutMs)
{
    const QString reason =
        runSimmac(simmac, {QStringLiteral("init"), folder, QStringLiteral("--machine"), machine}, timeoutMs);
    if (!reason.isEmpty())
        return reason;
    if (!isSeeded(folder))
        return QStringLiteral("simmac reported success but wrote no state.json");
    return {};
}

// The Mac the application sets up for itself has already given it Full Disk
// Access: the protected folder exists and can be listed.
void grantFullDiskAccess(const QString &folder)
{
    const QString tcc = QDir(folder).filePath(QStringLiteral("Library/Application Support/com.apple.TCC"));
    if (!QDir().mkpath(tcc))
        Log::app().error("Could not create %{public}s in the simulated Mac", {tcc});
}

} // namespace

QString defaultLocation()
{
    // QStandardPaths follows XDG_DATA_HOME and falls back to ~/.local/share.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return QDir(data).filePath(QStringLiteral("larkspire/simulated-mac"));
}

QString simmacExecutable(const QString &builtPath, const QString &applicationDir)
{
    // An installed program goes with the simmac installed beside it, even
    // while the build folder it came from (and its simmac) still exists.
    const QString beside = QDir(applicationDir).filePath(QStringLiteral("simmac"));
    if (!applicationDir.isEmpty() && isExecutableFile(beside))
        return beside;
    if (isExecutableFile(builtPath))
        return builtPath;
    return {};
}

bool isSeeded(const QString &folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("state.json"))).isFile();
}

namespace {

void logUpgradeFailure(const QString &folder, const QString &reason)
{
    if (!reason.isEmpty())
        Log::app().error("Could not bring the tools of the simulated Mac in %{public}s up to date: %{public}s",
                         {folder, reason});
}

} // namespace

QString upgrade(const QString &folder, const QString &simmac, int timeoutMs)
{
    const QString reason = runSimmac(simmac, {QStringLiteral("upgrade"), folder}, timeoutMs);
    logUpgradeFailure(folder, reason);
    return reason;
}

void startUpgrade(const QString &folder, const QString &simmac, int timeoutMs, QObject *context,
                  std::function<void(const QString &reason)> done)
{
    // `done` runs once, whichever of the ends comes first.
    auto finish = std::make_shared<std::function<void(const QString &)>>(
        [folder, done = std::move(done)](const QString &reason) {
            logUpgradeFailure(folder, reason);
            done(reason);
        });
    auto finishOnce = [finish](const QString &reason) {
        if (auto call = std::exchange(*finish, nullptr))
            call(reason);
    };
    if (simmac.isEmpty()) {
        QTimer::singleShot(0, context, [finishOnce] { finishOnce(QStringLiteral("the simmac tool was not found")); });
        return;
    }
    // Owned by `context`: going with it ends a run still going.
    auto *process = new QProcess(context);
    process->setProgram(simmac);
    process->setArguments({QStringLiteral("upgrade"), folder});
    process->setStandardInputFile(QProcess::nullDevice());
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, process, [process, timeoutMs, finishOnce] {
        finishOnce(timedOut(timeoutMs));
        process->kill();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, finishOnce](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        finishOnce(QStringLiteral("simmac could not be started: %1").arg(process->errorString()));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process, [process, finishOnce] {
        finishOnce(outcome(*process));
        process->deleteLater();
    });
    QObject::connect(context, &QObject::destroyed, process, [process] {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
    });
    process->start();
    limit->start(timeoutMs);
}

Result prepare(const QString &folder, const QString &simmac, const QString &machine, int timeoutMs)
{
    if (isSeeded(folder)) {
        // Made by an earlier build, it may lack tools this one runs.
        const QString reason = upgrade(folder, simmac, timeoutMs);
        return {Outcome::AlreadySeeded, reason};
    }

    const QFileInfo info(folder);
    if (info.exists() || info.isSymLink()) {
        if (!info.isDir() || info.isSymLink() || !isEmptyDirectory(folder)) {
            // Someone else's files: never delete or overwrite them.
            const QString reason = QStringLiteral("the folder holds no simulated machine but is not empty");
            Log::app().error("Simulated Mac not set up in %{public}s: %{public}s", {folder, reason});
            return {Outcome::LeftAsIs, reason};
        }
        // Left empty by an earlier failed start: let simmac create it afresh.
        QDir().rmdir(folder);
    }
    QDir().mkpath(info.absolutePath());

    Log::app().notice("Setting up the simulated Mac %{public}s in %{public}s", {machine, folder});
    const QString reason = runInit(folder, simmac, machine, timeoutMs);
    if (reason.isEmpty()) {
        grantFullDiskAccess(folder);
        return {Outcome::Seeded, {}};
    }

    // The folder did not exist or was empty before the run, so all it holds now
    // is the failed run's remains.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    Log::app().error("Could not set up the simulated Mac in %{public}s: %{public}s; starting on an empty folder",
                     {folder, reason});
    return {Outcome::NotSeeded, reason};
}

} // namespace larkspire::SimulatedMacFolder
