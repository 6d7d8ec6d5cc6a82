#pragma once

#include "Managers/FstabRules.h"
#include "Models/ProcessResult.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <optional>

namespace larkspire {

/// Asks diskutil about one volume, the startup disk and APFS roles, for the
/// startup-block eligibility test and the custom mount points. Every call runs
/// commands and blocks its caller: never call it on the main thread.
class FstabVolumeLookup {
public:
    /// Runs a program (path, arguments) and returns what it did.
    using Runner = std::function<ProcessResult(const QString &executable, const QStringList &arguments)>;

    static constexpr double commandTimeout = 15;

    /// Without a runner: the program runs with no input and a 15 s time-out.
    explicit FstabVolumeLookup(Runner runner = {});

    /// Whether the volume may get a startup-block rule; `notConnected` when
    /// diskutil does not know it now.
    FstabRules::StartupBlockEligibility startupBlockEligibility(const QString &volumeUUID);
    /// `diskutil info -plist` of a device identifier, volume UUID or mount path.
    std::optional<QVariantMap> diskInfo(const QString &identifier);
    /// The roles `diskutil apfs list -plist <container>` gives the volume; absent
    /// when the command fails or does not list it.
    std::optional<QStringList> apfsRoles(const QString &volumeUUID, const QString &container);

    /// The startup volume's container once it was found.
    std::optional<QString> cachedBootAPFSContainer() const;

private:
    std::optional<QVariantMap> runPlist(const QStringList &arguments, const QString &context);

    Runner m_runner;
    mutable std::mutex m_cacheLock;
    std::optional<QString> m_cachedBootAPFSContainer;
};

} // namespace larkspire
