#pragma once

#include "Managers/IntentMessages.h"
#include "Intents/IntentResult.h"
#include "Managers/NetworkMountManager.h"

#include <QList>

namespace larkspire {

/// Mount All Network Shares: mounts every saved share that is not mounted.
struct MountAllSharesIntent {
    static QString title() { return QStringLiteral("Mount All Network Shares"); }
    /// Runs the action; `completion` gets its outcome once, on the main thread.
    void perform(IntentCompletion completion) const;
    /// The summary naming every failed share, then, after an empty line, one
    /// line per share with its reason when it has one.
    static IntentOutcome outcome(const QList<NetworkMountManager::ShareMountFailure> &failures,
                                 const IntentMessages::Localize &localize = IntentMessages::defaultLocalize);
};

/// Unmount All Network Shares: unmounts every saved share that is mounted;
/// shares connected by hand stay.
struct UnmountAllSharesIntent {
    static QString title() { return QStringLiteral("Unmount All Network Shares"); }
    void perform(IntentCompletion completion) const;
    /// The summary, then, after an empty line, the messages that are not empty.
    static IntentOutcome outcome(const QList<NetworkMountManager::ShareUnmountFailure> &failures,
                                 const IntentMessages::Localize &localize = IntentMessages::defaultLocalize);
};

} // namespace larkspire
