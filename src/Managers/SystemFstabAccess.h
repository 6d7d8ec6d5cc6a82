#pragma once

#include "Managers/FstabVolumeLookup.h"
#include "Managers/FstabWriter.h"
#include "Managers/StartupBlockFstabAccess.h"

#include <memory>

namespace larkspire {

/// The real access of the /etc/fstab jobs: the file through the installed
/// system paths, volume facts from diskutil, installs through `FstabWriter`.
class SystemFstabAccess : public StartupBlockFstabAccess {
public:
    /// Without a lookup, a new one that runs diskutil. A reading waits up to
    /// `installWaitMs` for an install that still runs (one a killed run left
    /// going) before it fails.
    explicit SystemFstabAccess(std::shared_ptr<FstabVolumeLookup> lookup = {},
                               int installWaitMs = FstabWriter::installWaitLimitMs);

    FstabResult<SystemFstabContents> readSystemFstab() override;
    FstabRules::StartupBlockEligibility startupBlockEligibility(const QString &volumeUUID) override;
    std::optional<FstabError> install(const QString &contents, const QByteArray &expectedCurrent) override;
    std::optional<QVariantMap> diskInfo(const QString &identifier) override;

    FstabVolumeLookup &lookup() const { return *m_lookup; }

private:
    std::shared_ptr<FstabVolumeLookup> m_lookup;
    int m_installWaitMs;
};

} // namespace larkspire
