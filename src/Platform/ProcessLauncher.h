#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace larkspire {

class ProcessHandle;
class ProcessOutputFile;

/// Starts child processes without a shell. The runner reaches it through
/// `Platform::launcher`, or the process-wide default when the installed platform
/// has none (the platform library installs its implementation at start-up).
class ProcessLauncher {
public:
    struct Request {
        /// Absolute path of the program; it is not looked up in PATH.
        QString executable;
        QStringList arguments;
        ProcessOutputFile *standardOutput = nullptr;
        ProcessOutputFile *standardError = nullptr;
        /// True: standard input is a pipe fed through ProcessHandle::writeInput;
        /// false: the null device.
        bool pipeInput = false;
        /// True: the program leads a process group of its own, and everything
        /// still in that group is killed the moment it ends (or is stopped),
        /// so that nothing it started outlives it.
        bool ownProcessGroup = false;
    };

    virtual ~ProcessLauncher() = default;

    /// Creates `path` new and empty, only if nothing (not even a link) is there,
    /// readable and writable by the user alone. Null with a description on failure.
    virtual std::unique_ptr<ProcessOutputFile> createOutputFile(const QString &path, QString *error) = 0;
    /// Starts the program. Null with the system's description of the failure.
    virtual std::shared_ptr<ProcessHandle> launch(const Request &request, QString *error) = 0;

    /// The launcher used when the installed platform has none; may be null.
    static ProcessLauncher *systemDefault();
    static void setSystemDefault(ProcessLauncher *launcher);
};

} // namespace larkspire
