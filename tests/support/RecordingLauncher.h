#pragma once

#include "Platform/ProcessLauncher.h"

#include <QStringList>
#include <functional>
#include <mutex>
#include <vector>

namespace larkspire {

/// Starts processes through the system's launcher and records each command
/// line, so that a test can count how often a tool ran. Any thread.
class RecordingLauncher : public ProcessLauncher {
public:
    RecordingLauncher();

    std::unique_ptr<ProcessOutputFile> createOutputFile(const QString &path, QString *error) override;
    std::shared_ptr<ProcessHandle> launch(const Request &request, QString *error) override;

    /// The arguments of every launch so far, in order.
    std::vector<QStringList> launches() const;
    /// Launches whose arguments begin with `prefix`.
    int count(const QStringList &prefix) const;
    /// Launches with exactly these arguments.
    int countExactly(const QStringList &arguments) const;
    void clear();

private:
    ProcessLauncher *m_system;
    mutable std::mutex m_mutex;
    std::vector<QStringList> m_launches;
};

} // namespace larkspire
