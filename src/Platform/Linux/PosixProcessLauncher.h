#pragma once

#include "Platform/ProcessLauncher.h"

namespace larkspire {

/// Starts children with posix_spawn: no shell, no PATH search, standard streams
/// wired to the given files and to a pipe or the null device, every other
/// descriptor closed, signal mask and SIGPIPE disposition reset.
class PosixProcessLauncher final : public ProcessLauncher {
public:
    std::unique_ptr<ProcessOutputFile> createOutputFile(const QString &path, QString *error) override;
    std::shared_ptr<ProcessHandle> launch(const Request &request, QString *error) override;

    /// The one instance, installed as ProcessLauncher::systemDefault(). Called by
    /// the composition root and the test mains.
    static PosixProcessLauncher &installAsSystemDefault();
};

} // namespace larkspire
