#pragma once

#include "Managers/FstabError.h"
#include "Managers/FstabRules.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace larkspire {

/// The system mount table as one job read it: its text and its exact bytes
/// (both empty when the file does not exist).
struct SystemFstabContents {
    QString text;
    QByteArray bytes;
};

/// How the /etc/fstab jobs reach the file and the facts about volumes, so that
/// they can run without the real system. Every operation may block (commands,
/// the administrator prompt): call them from a job of the fstab chain, never
/// from the main thread.
class StartupBlockFstabAccess {
public:
    virtual ~StartupBlockFstabAccess() = default;
    /// The current file; fails when it exists but cannot be read or is not UTF-8.
    virtual FstabResult<SystemFstabContents> readSystemFstab() = 0;
    /// Whether the volume may get a startup-block rule now.
    virtual FstabRules::StartupBlockEligibility startupBlockEligibility(const QString &volumeUUID) = 0;
    /// Installs the new text with administrator rights, provided the file still
    /// holds `expectedCurrent`; absent on success.
    virtual std::optional<FstabError> install(const QString &contents, const QByteArray &expectedCurrent) = 0;
    /// `diskutil info -plist` of a volume, absent when it is not known.
    virtual std::optional<QVariantMap> diskInfo(const QString &identifier) = 0;
};

} // namespace larkspire
