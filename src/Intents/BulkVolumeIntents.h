#pragma once

#include "Managers/IntentMessages.h"
#include "Intents/IntentResult.h"
#include "Managers/BulkVolumeActions.h"

#include <QList>
#include <QStringList>

namespace larkspire {

/// Mount All Volumes: mounts every external volume that is not mounted.
struct MountAllIntent {
    static QString title() { return QStringLiteral("Mount All Volumes"); }
    /// Runs the action; `completion` gets its outcome once, on the main thread.
    void perform(IntentCompletion completion) const;
    /// The outcome for the names that did not mount.
    static IntentOutcome outcome(const QStringList &failedNames,
                                 const IntentMessages::Localize &localize = IntentMessages::defaultLocalize);
};

/// Unmount All Volumes: unmounts every external user volume that is not protected.
struct UnmountAllIntent {
    static QString title() { return QStringLiteral("Unmount All Volumes"); }
    void perform(IntentCompletion completion) const;
    static IntentOutcome outcome(const QStringList &failedNames,
                                 const IntentMessages::Localize &localize = IntentMessages::defaultLocalize);
};

/// Eject All External Disks: ejects every external physical disk it may.
struct EjectAllIntent {
    static QString title() { return QStringLiteral("Eject All External Disks"); }
    void perform(IntentCompletion completion) const;
    /// A disk without a name is named by its identifier; each failure's reason
    /// stands on its own line under the summary.
    static IntentOutcome outcome(const QList<BulkVolumeActions::DiskEjectFailure> &failures,
                                 const IntentMessages::Localize &localize = IntentMessages::defaultLocalize);
};

} // namespace larkspire
