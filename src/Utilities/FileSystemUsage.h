#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace larkspire {

/// Time-boxed statfs calls. The call runs on the global pool and the caller
/// waits at most the time-out; a path whose earlier call has not returned is
/// refused at once as timed out, so a hung mount point never ties up more than
/// one thread per kind of call. Capacity reads and liveness probes keep separate
/// books, so a hung probe never refuses a read of the same path, nor the reverse.
/// Every function blocks its caller for at most about the time-out; never call
/// them on the main thread.
namespace FileSystemUsage {

/// The result of a capacity read.
struct Outcome {
    enum class Kind { usage, timedOut, failed };
    Kind kind = Kind::failed;
    /// Bytes; set for `usage` only.
    qint64 total = 0;
    /// Bytes available to an unprivileged user; set for `usage` only.
    qint64 free = 0;

    static Outcome usage(qint64 total, qint64 free) { return {Kind::usage, total, free}; }
    static Outcome timedOut() { return {Kind::timedOut, 0, 0}; }
    static Outcome failed() { return {Kind::failed, 0, 0}; }
    bool operator==(const Outcome &) const = default;
};

/// The result of a liveness probe.
struct ProbeOutcome {
    enum class Kind { failed, responding, timedOut };
    Kind kind = Kind::failed;
    /// The error number (macOS numbering); set for `failed` only.
    qint32 error = 0;

    static ProbeOutcome failed(qint32 error) { return {Kind::failed, error}; }
    static ProbeOutcome responding() { return {Kind::responding, 0}; }
    static ProbeOutcome timedOut() { return {Kind::timedOut, 0}; }
    bool operator==(const ProbeOutcome &) const = default;
};

/// Path to 0 on success, else an error number in macOS numbering.
using StatfsFunction = std::function<qint32(const QString &path)>;

/// Total and free bytes of the file system mounted at `path`. An answer whose
/// byte counts do not fit a signed 64-bit number is `failed`.
Outcome read(const QString &path, double timeout);

/// Whether the file system at `path` answers. `statfsCall` empty: statfs
/// through the installed platform.
ProbeOutcome probe(const QString &path, double timeout, StatfsFunction statfsCall = {});

/// `probe` of each of `paths`, in their order, all started before any is
/// awaited: several hung file systems cost one `timeout` together.
QList<ProbeOutcome> probeAll(const QStringList &paths, double timeout, StatfsFunction statfsCall = {});

} // namespace FileSystemUsage
} // namespace larkspire
