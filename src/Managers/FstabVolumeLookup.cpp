/*
 * Asks diskutil about a volume and gathers what the startup-block rules need: its disk info, the
 * startup disk's APFS container and the volume's APFS roles. Each question goes through one runner
 * that can be replaced, and a failed command turns into an absent value. The container of the
 * startup disk is cached under a lock once it has been found; the verdict itself is left to
 * FstabRules.
 */
#include "Managers/FstabVolumeLookup.h"

#include "Managers/VolumeOperationSupport.h"
#include "Utilities/PlistDecoding.h"
#include "Utilities/PropertyList.h"
#include "Utilities/Shell.h"

namespace larkspire {

FstabVolumeLookup::FstabVolumeLookup(Runner runner) : m_runner(std::move(runner))
{
    // The member is tested, not the parameter, which has been moved from.
    if (!m_runner) {
        m_runner = [](const QString &executable, const QStringList &arguments) {
            return runProcess(executable, arguments, std::nullopt, commandTimeout);
        };
    }
}

std::optional<QString> FstabVolumeLookup::cachedBootAPFSContainer() const
{
    std::lock_guard lock(m_cacheLock);
    return m_cachedBootAPFSContainer;
}

// Output counts only when the command ended in time with exit code 0; a run without an exit code
// is a failure too.
std::optional<QVariantMap> FstabVolumeLookup::runPlist(const QStringList &arguments, const QString &context)
{
    const ProcessResult result = m_runner(VolumeOperationSupport::diskutilPath(), arguments);
    if (result.timedOut || !result.exitCode || *result.exitCode != 0)
        return std::nullopt;
    return PlistDecoding::decode(result.stdout.toUtf8(), context);
}

std::optional<QVariantMap> FstabVolumeLookup::diskInfo(const QString &identifier)
{
    if (identifier.isEmpty())
        return std::nullopt;
    return runPlist({QStringLiteral("info"), QStringLiteral("-plist"), identifier}, QStringLiteral("diskutil info"));
}

// Absent means the list could not be read or does not hold the volume; an empty list means the
// volume was found without usable roles. The eligibility test refuses the first and accepts the
// second, so the two must stay apart.
std::optional<QStringList> FstabVolumeLookup::apfsRoles(const QString &volumeUUID, const QString &container)
{
    const std::optional<QVariantMap> list =
        runPlist({QStringLiteral("apfs"), QStringLiteral("list"), QStringLiteral("-plist"), container},
                 QStringLiteral("diskutil apfs list"));
    if (!list)
        return std::nullopt;
    const QVariant containers = list->value(QStringLiteral("Containers"));
    if (containers.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    // Checked for all containers before any is searched, so a malformed list fails as a whole even
    // if the volume stands in an earlier entry.
    for (const QVariant &entry : containers.toList()) {
        if (entry.typeId() != QMetaType::QVariantMap)
            return std::nullopt; // not an array of dictionaries
    }
    for (const QVariant &entry : containers.toList()) {
        const std::optional<QVariantList> volumes = PlistRead::array(entry.toMap(), QStringLiteral("Volumes"));
        if (!volumes)
            continue;
        for (const QVariant &volumeEntry : *volumes) {
            if (volumeEntry.typeId() != QMetaType::QVariantMap)
                continue;
            const QVariantMap volume = volumeEntry.toMap();
            const std::optional<QString> uuid = PlistRead::string(volume, QStringLiteral("APFSVolumeUUID"));
            // Compared without letter case, as the caller's spelling may differ from diskutil's.
            if (!uuid || uuid->toLower() != volumeUUID.toLower())
                continue;
            QStringList roles;
            const std::optional<QVariantList> stored = PlistRead::array(volume, QStringLiteral("Roles"));
            if (!stored)
                return roles;
            for (const QVariant &role : *stored) {
                if (role.typeId() != QMetaType::QString)
                    return QStringList(); // not a list of strings: counts as none
                roles.append(role.toString());
            }
            return roles;
        }
    }
    return std::nullopt;
}

// Runs diskutil up to three times: for the volume, for "/" while the cache is empty, and for the
// container's roles.
FstabRules::StartupBlockEligibility FstabVolumeLookup::startupBlockEligibility(const QString &volumeUUID)
{
    const std::optional<QVariantMap> info = diskInfo(volumeUUID);
    if (!info)
        return FstabRules::StartupBlockEligibility::notConnected();

    std::optional<QString> boot = cachedBootAPFSContainer();
    if (!boot) {
        // A failed look-up leaves the cache empty, so the next volume asks again.
        if (const std::optional<QVariantMap> root = diskInfo(QStringLiteral("/")))
            boot = PlistRead::string(*root, QStringLiteral("APFSContainerReference"));
        if (boot) {
            // Locked only for the store, not while diskutil runs, so other readers do not wait for
            // it. Two threads may both look the value up, and the later store stands.
            std::lock_guard lock(m_cacheLock);
            m_cachedBootAPFSContainer = boot;
        }
    }

    // Stays absent for a volume without a container; that is no obstacle to, say, an exFAT volume,
    // whose roles are never consulted.
    std::optional<QStringList> roles;
    if (const std::optional<QString> container = PlistRead::string(*info, QStringLiteral("APFSContainerReference")))
        roles = apfsRoles(volumeUUID, *container);
    return FstabRules::startupBlockEligibility(*info, boot, roles);
}

} // namespace larkspire
