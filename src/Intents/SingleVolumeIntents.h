#pragma once

#include "Managers/IntentMessages.h"
#include "Intents/IntentResult.h"
#include "Intents/VolumeEntity.h"

namespace larkspire {

/// Mount Volume: mounts the picked volume; its value is the mount point.
struct MountVolumeIntent {
    VolumeEntity volume;

    static QString title() { return QStringLiteral("Mount Volume"); }
    /// Runs the action; `completion` gets its outcome once, on the main thread.
    void perform(IntentCompletion completion) const;
};

/// Unmount Volume: unmounts the picked volume; a protected one is refused.
struct UnmountVolumeIntent {
    VolumeEntity volume;

    static QString title() { return QStringLiteral("Unmount Volume"); }
    void perform(IntentCompletion completion) const;
};

/// Eject Volume: ejects the whole disk that holds the picked volume.
struct EjectVolumeIntent {
    VolumeEntity volume;

    static QString title() { return QStringLiteral("Eject Volume"); }
    void perform(IntentCompletion completion) const;
};

/// The failure of a bridged operation on the named item: "… “name”: text",
/// or "… “name”." when the text is empty. `withText` and `withoutText` are
/// the English keys.
IntentFailure operationFailure(const char *withText, const char *withoutText, const QString &name,
                               const QString &text,
                               const IntentMessages::Localize &localize = IntentMessages::defaultLocalize);

} // namespace larkspire
