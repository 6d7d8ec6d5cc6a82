#pragma once

#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QSet>
#include <QString>

namespace larkspire {

/// What the startup-block coordinator works from: the user's switch and the
/// blocked volumes at the moment a job starts.
struct StartupBlockState {
    bool enabled = false;
    QList<ManagedVolumeInfo> blockedInfos;
};

/// The object the startup-block coordinator serves (the settings store). The
/// coordinator calls it on the main thread only, and not at all once it is gone.
class StartupBlockHost {
public:
    virtual ~StartupBlockHost() = default;
    virtual StartupBlockState startupBlockState() const = 0;
    virtual void startupBlockUpdateInProgress(bool inProgress) = 0;
    /// The upper-case volume UUIDs the managed startup-block entries now name.
    virtual void startupBlockRulesDidChange(const QSet<QString> &volumeUUIDs) = 0;
    /// The confirmation of a successful update the user started.
    virtual void startupBlockDidUpdate(const QString &message) = 0;
    virtual void startupBlockDidFail(const QString &title, const QString &message) = 0;
};

} // namespace larkspire
