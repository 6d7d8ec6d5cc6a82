/*
 * Creates a simulated machine in a temporary folder and drives it with real processes. The
 * constructor, run and control all go through execute, which feeds the input, spins an event loop
 * until the process ends or times out, and collects the output. The state functions bypass the
 * tools and read or rewrite state.json directly. Check isValid() first, since the other calls rely
 * on a root that was set up.
 */
#include "support/SimulatedMac.h"

#include "Utilities/PropertyList.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>

namespace larkspire {

SimulatedMac::SimulatedMac(const QString &machine)
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return;
    }
    m_root = m_dir.path() + QStringLiteral("/mac");
    const Result r = execute(simmacPath(),
                             {QStringLiteral("init"), m_root, QStringLiteral("--machine"), machine,
                              QStringLiteral("--machines-dir"), machinesDirectory()},
                             {}, 30000);
    m_valid = r.succeeded();
    if (!m_valid)
        m_error = QStringLiteral("simmac init failed (%1): %2").arg(r.exitCode).arg(r.err());
}

QString SimulatedMac::root() const { return m_root; }

QString SimulatedMac::path(const QString &macPath) const { return m_root + macPath; }

QString SimulatedMac::simmacPath() { return QStringLiteral(LARKSPIRE_SIMMAC_PATH); }

QString SimulatedMac::machinesDirectory() { return QStringLiteral(LARKSPIRE_MACHINES_DIR); }

SimulatedMac::Result SimulatedMac::run(const QString &macTool, const QStringList &args, const QByteArray &input,
                                       int timeoutMs) const
{
    return execute(path(macTool), args, input, timeoutMs);
}

SimulatedMac::Result SimulatedMac::control(const QString &verb, const QStringList &args, int timeoutMs) const
{
    return execute(simmacPath(), QStringList{verb, m_root} + args, {}, timeoutMs);
}

SimulatedMac::Result SimulatedMac::execute(const QString &program, const QStringList &args, const QByteArray &input,
                                           int timeoutMs)
{
    Result result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(args);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A process that fails to start emits no finished signal, so that error has to end the loop
    // itself. Other errors do not: after a crash, finished still follows.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    // Only kills the process. The finished signal that follows ends the loop, so output printed
    // before the deadline is still collected.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        result.timedOut = true;
        process.kill();
    });
    process.start();
    // The result keeps its defaults here, not started and exit code -1, so succeeded() is false.
    if (!process.waitForStarted(10000))
        return result;
    result.started = true;
    process.write(input);
    // Gives the tool end of file after the input. One that reads to the end would otherwise wait
    // until the deadline.
    process.closeWriteChannel();
    // The limit counts from here, so starting can take up to 10 seconds on top of timeoutMs. The
    // state is checked before the loop because a process that has already ended would send no
    // further signal to quit it.
    deadline.start(timeoutMs);
    // The loop lets sessions of the test answer the tool while it runs.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(5000);
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    // A killed or crashed process has no meaningful exit code, so it gets -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

QJsonObject SimulatedMac::state() const
{
    QFile file(path(QStringLiteral("/state.json")));
    // A missing file and malformed JSON both give an empty object.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

bool SimulatedMac::editState(const std::function<void(QJsonObject &)> &edit) const
{
    QJsonObject s = state();
    edit(s);
    // The save file replaces state.json only on commit, so a reader finds the old text or the new,
    // not half of it. Call this while no tool is running: a change made between the read and the
    // commit would be overwritten.
    QSaveFile file(path(QStringLiteral("/state.json")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(s).toJson());
    return file.commit();
}

QString SimulatedMac::deviceOf(const QString &volumeName) const
{
    // Searches depth first, in stored order. For a disk {partitions: [{volume: {fileSystem, name:
    // Data, bsdName: disk2s1}}]}, the search for Data passes through the array and the volume key
    // and returns disk2s1.
    std::function<QString(const QJsonValue &)> search = [&](const QJsonValue &v) -> QString {
        if (v.isArray()) {
            for (const QJsonValue &item : v.toArray())
                if (QString found = search(item); !found.isEmpty())
                    return found;
        } else if (v.isObject()) {
            const QJsonObject o = v.toObject();
            // Only an object with a fileSystem key counts as a volume. A disk or partition that
            // merely bears the same name is searched further instead.
            if (o.contains(QLatin1String("fileSystem")) && o.value(QLatin1String("name")).toString() == volumeName)
                return o.value(QLatin1String("bsdName")).toString();
            for (const QString &key : {QStringLiteral("partitions"), QStringLiteral("volume"),
                                       QStringLiteral("container"), QStringLiteral("volumes")})
                if (QString found = search(o.value(key)); !found.isEmpty())
                    return found;
        }
        return {};
    };
    return search(state().value(QLatin1String("disks")));
}

std::optional<QVariantMap> SimulatedMac::plist(const Result &result)
{
    const auto value = PropertyList::parse(result.standardOutput);
    // Accepts only a dictionary at the top level. The exit code is not looked at, so check
    // succeeded() separately.
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value->toMap();
}

} // namespace larkspire
