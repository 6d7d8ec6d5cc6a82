#pragma once

#include "Models/ProcessResult.h"
#include "Utilities/Shell.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace larkspire {

class ProcessHandle;

/// Runs `diskutil verifyVolume` per volume, at most one per volume, and lets
/// the user (or quitting) cancel them. A cancelled run, even one cancelled
/// before its process started, ends with no result.
class VolumeVerifier {
public:
    /// Runs one command and blocks; hands the started process to the callback.
    using Runner = std::function<ProcessResult(const QString &executable, const QStringList &arguments, double timeout,
                                               const ProcessLaunchCallback &onStart)>;
    using Completion = std::function<void(const std::optional<ProcessResult> &result)>;

    static constexpr double defaultTimeout = 1800;

    /// Empty `runner`: `runLongProcess` of diskutil without standard input.
    explicit VolumeVerifier(double timeout = defaultTimeout, Runner runner = {});

    /// Starts a verification off the main thread; false when one already runs
    /// for the volume. The completion runs on the main thread, with nothing
    /// when the run was cancelled.
    bool verify(const QString &volumeID, const QString &deviceIdentifier, Completion completion);
    /// Cancels the volume's verification, if any.
    void cancel(const QString &volumeID);
    /// Cancels every running verification.
    void cancelAll();
    bool isRunning(const QString &volumeID) const;

private:
    struct State {
        mutable std::mutex lock;
        QSet<QString> inFlight;
        QSet<QString> cancelled;
        QHash<QString, std::shared_ptr<ProcessHandle>> processes;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
    double m_timeout;
    Runner m_runner;
};

} // namespace larkspire
