/*
 * Starts programs for tests and ends them again, with a time limit on each wait so that a hung
 * program does not hang the test. ChildProcess keeps one program running and asks it to stop
 * before killing it; runTool() runs one to its end and collects its output.
 */
#include "support/ChildProcess.h"

namespace larkspire::test {

bool ChildProcess::start(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    m_process.setProcessEnvironment(environment);
    // With the null device as input, a program that reads gets end of file at once instead of
    // waiting.
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(program, arguments);
    return m_process.waitForStarted(30000);
}

void ChildProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

QString ChildProcess::errors()
{
    // Reading empties the process's buffer, so the text is gathered in m_errors for later calls.
    // Only its last 4000 characters are returned.
    m_errors += QString::fromUtf8(m_process.readAllStandardError());
    return m_name + QStringLiteral(" wrote: ") + m_errors.right(4000);
}

ToolRun runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment,
                int boundMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    ToolRun run;
    run.finished = process.waitForFinished(boundMs) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        process.kill();
        process.waitForFinished(10000);
    }
    // The exit code means something only after a normal exit, which is why ToolRun::ok() tests
    // finished first.
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace larkspire::test
