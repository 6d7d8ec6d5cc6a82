/*
 * Classifies disks that have to be placed without an info answer. Each identifier is first looked
 * up through Disk Arbitration, whose description is rewritten under diskutil's key names so that
 * `isInternalDisk` applies the same rules to it. Identifiers that stay unknown are then checked
 * against the external whole disks diskutil lists, fetched at most once per call. The result is a
 * map from identifier to kind.
 */
#include "Managers/DiskListParser.h"

#include "Platform/DiskArbitration.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Log.h"
#include "Utilities/PlistDecoding.h"
#include "Utilities/PropertyList.h"
#include "Utilities/Shell.h"

namespace larkspire {
namespace {

constexpr double kExternalListTimeout = 8.0;

// Every failed step answers `unknown`, which is what makes `classifyWithSystem` consult the
// external list.
DiskListParser::FallbackDiskKind diskArbitrationKind(const QString &identifier, DASession &session)
{
    using Kind = DiskListParser::FallbackDiskKind;
    const auto disk = session.diskFromBSDName(identifier);
    if (!disk)
        return Kind::unknown;
    const auto description = session.copyDescription(*disk);
    if (!description)
        return Kind::unknown;
    // The model is tested before the internal flag: a disk image is recognised even when
    // `diskutilStyleInfo` would have nothing to offer, and is not sorted as internal or external.
    const auto model = description->value(DADescriptionKey::DeviceModel);
    if (model.typeId() == QMetaType::QString && model.toString() == QStringLiteral("Disk Image"))
        return Kind::diskImage;
    const auto info = DiskListParser::diskutilStyleInfo(*description);
    if (!info)
        return Kind::unknown;
    return DiskListParser::isInternalDisk(*info) ? Kind::internalDisk : Kind::external;
}

} // namespace

// Only the internal flag is required; the other values are copied when they have the expected
// type. With internal and removable both true the result holds "Internal" and "RemovableMedia",
// and `isInternalDisk` then answers false.
std::optional<QVariantMap> DiskListParser::diskutilStyleInfo(const QVariantMap &description)
{
    const QVariant internal = description.value(DADescriptionKey::DeviceInternal);
    if (internal.typeId() != QMetaType::Bool)
        return std::nullopt;
    QVariantMap info;
    info.insert(QStringLiteral("Internal"), internal.toBool());
    const QVariant removable = description.value(DADescriptionKey::MediaRemovable);
    if (removable.typeId() == QMetaType::Bool)
        info.insert(QStringLiteral("RemovableMedia"), removable.toBool());
    const QVariant ejectable = description.value(DADescriptionKey::MediaEjectable);
    if (ejectable.typeId() == QMetaType::Bool)
        info.insert(QStringLiteral("Ejectable"), ejectable.toBool());
    const QVariant protocol = description.value(DADescriptionKey::DeviceProtocol);
    if (protocol.typeId() == QMetaType::QString)
        info.insert(QStringLiteral("BusProtocol"), protocol.toString());
    return info;
}

std::optional<QSet<QString>> DiskListParser::externalWholeDiskIdentifiers()
{
    const QString diskutil = Platform::current().paths ? Platform::current().paths->diskutil()
                                                       : QStringLiteral("/usr/sbin/diskutil");
    const ProcessResult run = runProcess(diskutil, {QStringLiteral("list"), QStringLiteral("-plist"), QStringLiteral("external")},
                                         std::nullopt, kExternalListTimeout);
    // A timeout, a run without an exit code and a non-zero code all count as no answer, not as "no
    // external disks".
    if (run.timedOut || !run.exitCode || *run.exitCode != 0)
        return std::nullopt;
    const auto plist = PlistDecoding::decode(run.outputBytes(), QStringLiteral("diskutil list external"));
    if (!plist)
        return std::nullopt;
    const auto wholeDisks = PlistRead::array(*plist, QStringLiteral("WholeDisks"));
    if (!wholeDisks)
        return std::nullopt;
    QSet<QString> identifiers;
    for (const QVariant &element : *wholeDisks) {
        // One element that is no string discards the whole list, so a partly readable answer is
        // not used. An empty array is valid and gives an empty set.
        if (element.typeId() != QMetaType::QString)
            return std::nullopt;
        identifiers.insert(element.toString());
    }
    return identifiers;
}

QHash<QString, DiskListParser::FallbackDiskKind> DiskListParser::classifyWithSystem(const QSet<QString> &identifiers)
{
    // Binds the platform's Disk Arbitration and the diskutil run; the overload below takes both as
    // arguments, and either may be null or empty.
    return classifyWithSystem(identifiers, Platform::current().diskArbitration,
                              [] { return externalWholeDiskIdentifiers(); });
}

QHash<QString, DiskListParser::FallbackDiskKind>
DiskListParser::classifyWithSystem(const QSet<QString> &identifiers, DiskArbitration *diskArbitration,
                                   const ExternalDiskLister &externalDisks)
{
    QHash<QString, FallbackDiskKind> kinds;
    if (identifiers.isEmpty())
        return kinds;
    std::unique_ptr<DASession> session = diskArbitration ? diskArbitration->createSession() : nullptr;
    // Kept apart from `external`, which is also empty after a failed run: without the flag a
    // failing diskutil would be started again for each unknown disk.
    bool askedForExternal = false;
    std::optional<QSet<QString>> external;
    for (const QString &identifier : identifiers) {
        FallbackDiskKind kind = session ? diskArbitrationKind(identifier, *session) : FallbackDiskKind::unknown;
        if (kind == FallbackDiskKind::unknown) {
            if (!askedForExternal) {
                askedForExternal = true;
                external = externalDisks ? externalDisks() : std::nullopt;
            }
            // The list can only turn `unknown` into `external`. Absence from it proves nothing, so
            // the kind stays `unknown` and is still entered in the result.
            if (external && external->contains(identifier))
                kind = FallbackDiskKind::external;
        }
        kinds.insert(identifier, kind);
        Log::drive().info("Classified %{public}s without diskutil info as %{public}s.",
                          {identifier, description(kind)});
    }
    return kinds;
}

} // namespace larkspire
