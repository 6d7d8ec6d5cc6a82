#pragma once

#include "Platform/ProcessHandle.h"

#include <memory>

namespace larkspire {

/// A child started by PosixProcessLauncher. One shared thread collects the exit
/// status of every child through its process descriptor (the counterpart of a
/// termination handler); a thread per child only where the kernel has none. Signals are sent only while
/// the child has not been reaped, so its process identifier can never have been
/// reused by then.
class PosixProcessHandle final : public ProcessHandle {
public:
    /// Takes ownership of `inputDescriptor` (the pipe's writing end, non-blocking,
    /// or -1) and `wakeDescriptor` (an eventfd that interrupts a blocked writer).
    /// `leadsProcessGroup`: the child leads its own process group; signals go
    /// to the whole group, and when the child ends, what is left of the group
    /// is killed before the end is reported (while the unreaped child still
    /// holds the group's number).
    PosixProcessHandle(qint64 pid, int inputDescriptor, int wakeDescriptor, bool leadsProcessGroup = false);
    ~PosixProcessHandle() override;
    PosixProcessHandle(const PosixProcessHandle &) = delete;
    PosixProcessHandle &operator=(const PosixProcessHandle &) = delete;

    /// Starts collecting the exit status. When no thread can be had, kills and
    /// reaps the child and returns false with a description.
    bool startWatching(QString *error);

    qint64 processIdentifier() const override;
    bool isRunning() const override;
    void terminate() override;
    void kill() override;
    bool waitForExit(double seconds) override;
    std::optional<int> terminationStatus() const override;
    bool writeInput(const QByteArray &bytes, QString *error) override;
    void closeInput() override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace larkspire
