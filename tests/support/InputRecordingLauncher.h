#pragma once

#include "Platform/ProcessLauncher.h"

#include <QByteArray>
#include <QStringList>
#include <mutex>
#include <optional>
#include <vector>

namespace larkspire {

/// Starts processes through the system's launcher and records, per launch, the
/// command line and what was written to the child's standard input (absent
/// when it had no input pipe). Any thread.
class InputRecordingLauncher : public ProcessLauncher {
public:
    struct Launch {
        QString executable;
        QStringList arguments;
        std::optional<QByteArray> input;
    };

    InputRecordingLauncher();

    std::unique_ptr<ProcessOutputFile> createOutputFile(const QString &path, QString *error) override;
    std::shared_ptr<ProcessHandle> launch(const Request &request, QString *error) override;

    std::vector<Launch> launches() const;
    /// The argument lists of every launch, in order.
    std::vector<QStringList> argumentLists() const;
    /// Launches whose arguments begin with `prefix`.
    int count(const QStringList &prefix) const;
    /// Launches of the program whose path ends in `name`.
    int countProgram(const QString &name) const;
    void clear();

private:
    friend class InputRecordingHandle;
    void recordInput(size_t index, const QByteArray &bytes);

    ProcessLauncher *m_system;
    mutable std::mutex m_mutex;
    std::vector<Launch> m_launches;
};

} // namespace larkspire
