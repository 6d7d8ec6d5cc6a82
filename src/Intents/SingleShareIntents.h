#pragma once

#include "Intents/IntentResult.h"
#include "Intents/NetworkShareEntity.h"

namespace larkspire {

/// Mount Network Share: mounts the picked saved share; its value is the mount point.
struct MountShareIntent {
    NetworkShareEntity share;

    static QString title() { return QStringLiteral("Mount Network Share"); }
    /// Runs the action; `completion` gets its outcome once, on the main thread.
    void perform(IntentCompletion completion) const;
};

/// Unmount Network Share: unmounts the picked saved share.
struct UnmountShareIntent {
    NetworkShareEntity share;

    static QString title() { return QStringLiteral("Unmount Network Share"); }
    void perform(IntentCompletion completion) const;
};

/// Get Network Shares: every saved share with its mount state (their bus form), no dialog.
struct GetNetworkSharesIntent {
    static QString title() { return QStringLiteral("Get Network Shares"); }
    void perform(IntentCompletion completion) const;
};

} // namespace larkspire
