/*
 * Answers free-space questions in two rounds, then turns used bytes into the texts and shares
 * shown for a container or a whole disk. While a UsagePass has no outcomes, each question only
 * notes its mount point; once outcomes are set, the same question is answered from them.
 * readUsageConcurrently makes such a table, with one entry per path. The two figure makers add up
 * used bytes and derive free space from the total, so volumes sharing one store are not each
 * credited with all of it.
 */
#include "Managers/DiskListParser.h"

#include "Managers/DiskListFigures.h"
#include "Utilities/InFlightPaths.h"
#include "Utilities/TimeBoxedCall.h"

// The second pass of the disk list: free-space reads of the mounted volumes and the
// figures made from them (container and whole-disk usage).

namespace larkspire {

std::optional<FileSystemUsage::Outcome> DiskListParser::UsagePass::outcome(const QString &mountPoint)
{
    // Nothing means "not read yet", which differs from a failed read. The set keeps a path from
    // being queued twice, the list keeps the order in which paths were first asked.
    if (!outcomes) {
        if (!pendingSet.contains(mountPoint)) {
            pendingSet.insert(mountPoint);
            pendingMountPoints.append(mountPoint);
        }
        return std::nullopt;
    }
    const auto it = outcomes->constFind(mountPoint);
    // A path missing from the table counts as failed, so the answering round returns an outcome
    // for every question.
    if (it == outcomes->cend())
        return FileSystemUsage::Outcome::failed();
    // Once raised, the flag stays up for the whole pass; a later good answer does not lower it.
    if (it->kind == FileSystemUsage::Outcome::Kind::timedOut)
        timedOut = true;
    return *it;
}


// Gives the volumes of one container the same container-wide figures. With size 1000, volumes
// using 300 and 200 and 100 hidden bytes, used is 600, free is 400 and the share is 0.6 on each.
QList<Volume> DiskListParser::apfsContainerUsage(qint64 size, QList<Volume> volumes, qint64 hiddenUsedBytes,
                                                 int hiddenCount, DiskListFigures::ByteTexts &texts)
{
    // A lone volume keeps its own figures. Hidden volumes count here, so one visible and one
    // hidden volume are enough to go on.
    if (size <= 0 || volumes.size() + hiddenCount < 2)
        return volumes;
    qint64 used = DiskListFigures::byteCount(hiddenUsedBytes);
    for (const Volume &volume : volumes)
        used = DiskListFigures::addedBytes(used, volume.usedBytes.value_or(0));
    // The sum can exceed the size: free then stops at 0 and the share at 1.0, while the used text
    // still shows the full sum.
    const QString freeText = texts(std::max<qint64>(size - used, 0));
    const QString usedText = texts(used);
    const double share = std::min(double(used) / double(size), 1.0);
    for (Volume &volume : volumes) {
        // Such a volume keeps what it came with, though any used bytes it has are already in the
        // sum.
        if (!volume.usedBytes || volume.storageError)
            continue;
        volume.freeSpace = freeText;
        volume.usedSpace = usedText;
        volume.usagePercentage = share;
    }
    return volumes;
}

DiskListParser::DiskStats DiskListParser::parentDiskStats(qint64 totalBytes, const QList<Volume> &volumes,
                                                          qint64 hiddenUsedBytes)
{
    DiskListFigures::ByteTexts texts;
    return parentDiskStats(totalBytes, volumes, {}, hiddenUsedBytes, texts);
}

DiskListParser::DiskStats DiskListParser::parentDiskStats(qint64 totalBytes, const QList<Volume> &partitions,
                                                          const QList<APFSContainer> &containers,
                                                          qint64 hiddenUsedBytes, DiskListFigures::ByteTexts &texts)
{
    // A visitor returning false ends the whole walk, not just the inner loop, because the return
    // leaves this lambda.
    const auto forEachVolume = [&](auto &&visit) {
        for (const Volume &volume : partitions) {
            if (!visit(volume))
                return;
        }
        for (const APFSContainer &container : containers) {
            for (const Volume &volume : container.volumes) {
                if (!visit(volume))
                    return;
            }
        }
    };
    DiskStats stats;
    // The first error met, partitions before containers, becomes the disk's error, and no figures
    // are made beside it.
    forEachVolume([&](const Volume &volume) {
        if (volume.storageError)
            stats.error = volume.storageError;
        return !volume.storageError;
    });
    if (stats.error || totalBytes <= 0)
        return stats;
    qint64 used = DiskListFigures::byteCount(hiddenUsedBytes);
    forEachVolume([&](const Volume &volume) {
        used = DiskListFigures::addedBytes(used, volume.usedBytes.value_or(0));
        return true;
    });
    stats.total = texts(totalBytes);
    stats.free = texts(std::max<qint64>(totalBytes - used, 0));
    stats.used = texts(used);
    stats.percentage = std::min(double(used) / double(totalBytes), 1.0);
    return stats;
}


QHash<QString, FileSystemUsage::Outcome> DiskListParser::readUsageConcurrently(const QStringList &mountPoints,
                                                                               const UsageReader &read, QoS qos,
                                                                               double limit)
{
    if (mountPoints.isEmpty())
        return {};
    // Kept for the life of the process, like the statfs books: a mount point
    // whose read still runs is never read by a second thread.
    static InFlightPaths *const inFlight = new InFlightPaths;
    const QHash<QString, FileSystemUsage::Outcome> answers =
        TimeBoxedCall<FileSystemUsage::Outcome>::runEach(mountPoints, *inFlight, limit, read, qos);
    QHash<QString, FileSystemUsage::Outcome> outcomes;
    // A path without an answer is entered as timed out, so the result covers every path asked for.
    for (const QString &path : mountPoints)
        outcomes.insert(path, answers.value(path, FileSystemUsage::Outcome::timedOut()));
    return outcomes;
}

} // namespace larkspire
