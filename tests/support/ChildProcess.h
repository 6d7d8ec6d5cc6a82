#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace larkspire::test {

/// A program a test started and keeps running, stopped (by its own process)
/// when the test ends.
class ChildProcess {
public:
    explicit ChildProcess(QString name) : m_name(std::move(name)) {}
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool start(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment);
    void stop();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    QProcess &process() { return m_process; }
    /// Everything the program wrote to standard error so far, for failure messages.
    QString errors();

private:
    QString m_name;
    QProcess m_process;
    QString m_errors;
};

/// A program run to its end.
struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
    bool ok() const { return finished && exitCode == 0; }
};

/// Runs `program` and waits up to `boundMs` for it to end (killed past that).
ToolRun runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                int boundMs = 60000);

} // namespace larkspire::test
