/*
 * Asks statfs about mounted file systems and turns the answer into a capacity or liveness outcome.
 * Each call goes through TimeBoxedCall under its path, with one registry for capacity reads and
 * another for probes. The probes take the caller's statfs function or a fallback on the installed
 * platform, then map the error number to an outcome; read always uses the platform's own call.
 */
#include "Utilities/FileSystemUsage.h"

#include "Platform/MacErrno.h"
#include "Platform/Platform.h"
#include "Platform/StatfsCall.h"
#include "Utilities/TimeBoxedCall.h"

#include <QtNumeric>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace larkspire {
namespace {

// Created on first use and kept for the life of the process: a path whose call
// hangs for good stays refused for as long as the process runs.
InFlightPaths &reads()
{
    // Never deleted, so a call that returns after its caller gave up, even during exit, still has
    // a registry to use.
    static InFlightPaths *registry = new InFlightPaths;
    return *registry;
}

InFlightPaths &probes()
{
    static InFlightPaths *registry = new InFlightPaths;
    return *registry;
}

StatfsCall *installedStatfs()
{
    return Platform::isInstalled() ? Platform::current().statfs : nullptr;
}

std::optional<qint64> bytes(quint64 blocks, quint64 blockSize)
{
    // Both factors must fit a signed number before the casts: 2^63 blocks would turn negative, and
    // with a block size of 1 the product would pass the overflow check.
    constexpr quint64 maxSigned = quint64(std::numeric_limits<qint64>::max());
    if (blocks > maxSigned || blockSize > maxSigned)
        return std::nullopt;
    qint64 product = 0;
    // 1000 blocks of 4096 bytes give 4096000; 2^51 blocks of 4096 make 2^63, one more than fits,
    // and yield no value.
    if (qMulOverflow(qint64(blocks), qint64(blockSize), &product))
        return std::nullopt;
    return product;
}

} // namespace

FileSystemUsage::Outcome FileSystemUsage::read(const QString &path, double timeout)
{
    StatfsCall *call = installedStatfs();
    using Answer = std::optional<std::pair<qint64, qint64>>;
    // The lambda owns a copy of the path because it may still be running after this function has
    // returned.
    const std::optional<Answer> result = TimeBoxedCall<Answer>::run(path, reads(), timeout, [call, path]() -> Answer {
        if (!call)
            return std::nullopt;
        const StatfsCall::Result r = call->statfs(path);
        if (r.error != 0)
            return std::nullopt;
        const std::optional<qint64> total = bytes(r.blocks, r.blockSize);
        const std::optional<qint64> free = bytes(r.availableBlocks, r.blockSize);
        if (!total || !free)
            return std::nullopt;
        return std::pair{*total, *free};
    });
    // The outer optional is empty when no answer came in time or the path was refused; the inner
    // one is empty when there is no platform call, statfs failed or a byte count did not fit.
    if (!result)
        return Outcome::timedOut();
    if (!*result)
        return Outcome::failed();
    return Outcome::usage((*result)->first, (*result)->second);
}

namespace {

FileSystemUsage::StatfsFunction installedStatfsOr(FileSystemUsage::StatfsFunction statfsCall)
{
    if (statfsCall)
        return statfsCall;
    StatfsCall *call = installedStatfs();
    // Without a platform call the probe fails with an input/output error, so it never passes for a
    // responding file system.
    return [call](const QString &p) -> qint32 { return call ? call->statfs(p).error : MacErrno::inputOutput; };
}

FileSystemUsage::ProbeOutcome probeOutcome(const std::optional<qint32> &result)
{
    if (!result)
        return FileSystemUsage::ProbeOutcome::timedOut();
    // Zero is sorted out first, so a failed outcome made here carries a nonzero error number.
    if (*result == 0)
        return FileSystemUsage::ProbeOutcome::responding();
    return FileSystemUsage::ProbeOutcome::failed(*result);
}

} // namespace

FileSystemUsage::ProbeOutcome FileSystemUsage::probe(const QString &path, double timeout, StatfsFunction statfsCall)
{
    statfsCall = installedStatfsOr(std::move(statfsCall));
    return probeOutcome(
        TimeBoxedCall<qint32>::run(path, probes(), timeout, [statfsCall, path] { return statfsCall(path); }));
}

QList<FileSystemUsage::ProbeOutcome> FileSystemUsage::probeAll(const QStringList &paths, double timeout,
                                                              StatfsFunction statfsCall)
{
    statfsCall = installedStatfsOr(std::move(statfsCall));
    std::vector<std::shared_ptr<TimeBoxedCall<qint32>>> calls;
    calls.reserve(paths.size());
    // A path listed twice is refused the second time if its first call is still running, and that
    // entry then reads as timed out.
    for (const QString &path : paths)
        calls.push_back(TimeBoxedCall<qint32>::start(path, probes(), [statfsCall, path] { return statfsCall(path); }));
    QList<ProbeOutcome> outcomes;
    outcomes.reserve(paths.size());
    // A path whose earlier probe still hangs is refused at start: timed out.
    for (const auto &call : calls)
        outcomes.append(probeOutcome(call ? call->waitFor(timeout) : std::nullopt));
    return outcomes;
}

} // namespace larkspire
