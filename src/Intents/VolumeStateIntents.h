#pragma once

#include "Intents/IntentResult.h"
#include "Intents/VolumeEntity.h"

namespace larkspire {

/// Get Mounted Volumes: the mounted volumes as entities (their bus form), no dialog.
struct GetMountedVolumesIntent {
    static QString title() { return QStringLiteral("Get Mounted Volumes"); }
    void perform(IntentCompletion completion) const;
};

/// Is Volume Mounted: the picked volume's state read anew, as a Boolean value.
struct IsVolumeMountedIntent {
    VolumeEntity volume;

    static QString title() { return QStringLiteral("Is Volume Mounted"); }
    void perform(IntentCompletion completion) const;
};

} // namespace larkspire
