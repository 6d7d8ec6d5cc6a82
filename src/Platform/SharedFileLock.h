#pragma once

#include <QString>

namespace larkspire {

/// A shared advisory lock (the `flock` kind) on a file that another program
/// takes exclusively while it works: held, no such program runs. The lock
/// belongs to the open file, so a program that took it keeps it until the last
/// process that inherited the file from it has ended, however it ended.
class SharedFileLock {
public:
    enum class Outcome {
        /// Held now, until this object goes.
        taken,
        /// The file does not exist: nothing ever took its lock.
        noFile,
        /// Another holds the lock exclusively now.
        busy,
        /// The file cannot be opened or locked; `error()` tells why.
        failed,
    };

    SharedFileLock() = default;
    ~SharedFileLock();
    SharedFileLock(SharedFileLock &&other) noexcept;
    SharedFileLock &operator=(SharedFileLock &&other) noexcept;
    SharedFileLock(const SharedFileLock &) = delete;
    SharedFileLock &operator=(const SharedFileLock &) = delete;

    /// Tries once, without waiting. The file is opened for reading only and is
    /// never created.
    Outcome tryTake(const QString &localPath);
    /// Lets the lock go (also done when the object goes).
    void release();
    bool isHeld() const { return m_descriptor >= 0; }
    /// The error number of the last `failed`.
    int error() const { return m_error; }

private:
    int m_descriptor = -1;
    int m_error = 0;
};

} // namespace larkspire
