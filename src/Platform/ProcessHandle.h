#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace larkspire {

/// A started child process. Shared between the runner that waits for it, the
/// writer that feeds its standard input and any caller that wants to stop it
/// later; every member may be called from any thread.
class ProcessHandle {
public:
    virtual ~ProcessHandle() = default;

    virtual qint64 processIdentifier() const = 0;
    /// False once the process has ended.
    virtual bool isRunning() const = 0;
    /// Asks the process to stop (SIGTERM). Does nothing once it has ended.
    virtual void terminate() = 0;
    /// Stops the process at once (SIGKILL). Does nothing once it has ended.
    virtual void kill() = 0;
    /// Waits at most `seconds` for the process to end; true when it has ended.
    virtual bool waitForExit(double seconds) = 0;
    /// The exit status once the process has ended, 128 plus the signal number
    /// when a signal ended it; absent while it runs.
    virtual std::optional<int> terminationStatus() const = 0;

    /// Writes all of `bytes` to the standard-input pipe, then closes the pipe.
    /// Blocks until done, until the reader is gone or until closeInput() is
    /// called. Never raises SIGPIPE. False with a description on failure, also
    /// when the process was started without an input pipe.
    virtual bool writeInput(const QByteArray &bytes, QString *error) = 0;
    /// Closes the writing end of the standard-input pipe (wakes a blocked
    /// writeInput). Safe to call any number of times.
    virtual void closeInput() = 0;
};

} // namespace larkspire
