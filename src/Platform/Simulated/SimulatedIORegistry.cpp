/*
 * Answers registry look-ups by building the property map on demand from the folder's state. Each
 * call first takes a pending fault for the key and name, then reads a fresh view, resolves the
 * name to a medium and climbs to its disk. The key then selects which map is built; an unknown
 * key, an unknown name and a failed read all end in the same absent answer.
 */
#include "Platform/Simulated/SimulatedIORegistry.h"

#include "state/Faults.h"
#include "state/Media.h"
#include "state/StateStore.h"

#include <QVariantMap>

namespace larkspire {

std::optional<QVariant> SimulatedIORegistry::searchProperty(const QString &bsdName, const QString &key)
{
    using namespace simmac;
    const StateStore store{Folder(m_root)};
    // A fault that only delays is waited out here and the look-up then goes on normally, with the
    // state read after the wait.
    if (const auto fault = Faults::take(store, QStringLiteral("ioreg"), key, {bsdName})) {
        Faults::waitOut(store, *fault);
        if (fault->failText || fault->status != 0)
            return std::nullopt;
    }
    const auto view = store.view();
    if (!view || bsdName.isEmpty())
        return std::nullopt;
    const simmac::State *state = &view->state();
    const auto media = Media::byBSDName(*state, bsdName);
    // Only the normalized spelling is accepted, so another spelling stays absent even where the
    // look-up above found a medium.
    if (!media || Media::normalizedBSDName(bsdName) != bsdName)
        return std::nullopt;
    const Disk &disk = media->diskIn(*state);
    if (key == ProtocolCharacteristicsKey) {
        // The image test comes first, so a disk image reports "File" whatever its internal flag
        // says.
        const QString location = disk.image ? QStringLiteral("File")
                                 : disk.internal ? QStringLiteral("Internal")
                                                 : QStringLiteral("External");
        return QVariantMap{{PhysicalInterconnectKey, disk.image ? QStringLiteral("Virtual Interface") : disk.bus},
                           {PhysicalInterconnectLocationKey, location}};
    }
    if (key == StatisticsKey) {
        if (!disk.statisticsAvailable)
            return std::nullopt;
        const auto n = [](quint64 v) { return QVariant(qlonglong(v)); };
        // Only operation counts are stored; bytes and times are derived from them. With reads = 3,
        // "Bytes (Read)" is 12288 and "Total Time (Read)" is 360000.
        return QVariantMap{{OperationsReadKey, n(disk.reads)},
                           {OperationsWriteKey, n(disk.writes)},
                           {QStringLiteral("Bytes (Read)"), n(disk.reads * 4096)},
                           {QStringLiteral("Bytes (Write)"), n(disk.writes * 4096)},
                           {QStringLiteral("Errors (Read)"), n(0)},
                           {QStringLiteral("Errors (Write)"), n(0)},
                           {QStringLiteral("Latency Time (Read)"), n(0)},
                           {QStringLiteral("Latency Time (Write)"), n(0)},
                           {QStringLiteral("Retries (Read)"), n(0)},
                           {QStringLiteral("Retries (Write)"), n(0)},
                           {QStringLiteral("Total Time (Read)"), n(disk.reads * 120000)},
                           {QStringLiteral("Total Time (Write)"), n(disk.writes * 180000)}};
    }
    if (key == QLatin1String("Device Characteristics")) {
        return QVariantMap{{QStringLiteral("Product Name"), disk.mediaName},
                           {QStringLiteral("Vendor Name"), disk.vendor},
                           {QStringLiteral("Medium Type"), disk.solidState ? QStringLiteral("Solid State")
                                                                           : QStringLiteral("Rotational")}};
    }
    return std::nullopt;
}

} // namespace larkspire
