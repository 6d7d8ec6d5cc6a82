/*
 * Answers two questions about mounted state without changing any volume: which volumes are
 * mounted, and whether a given one is. Both hand the request to `IntentActions` and turn its reply
 * into a value without a text.
 */
#include "Intents/VolumeStateIntents.h"

#include "Intents/IntentActions.h"
#include "Intents/VolumeIntentPlanner.h"

#include <QVariantList>

namespace larkspire {

void GetMountedVolumesIntent::perform(IntentCompletion completion) const
{
    IntentActions::mountedVolumes([completion = std::move(completion)](const QList<Volume> &volumes) {
        // Neither de-duplicated nor sorted: the planner's order.
        QVariantList entities;
        for (const Volume &volume : volumes)
            entities.append(VolumeEntity(VolumeIntentPlanner::identifier(volume), volume).toVariantMap());
        completion(IntentResult::valueOnly(entities));
    });
}

void IsVolumeMountedIntent::perform(IntentCompletion completion) const
{
    IntentActions::isMounted(VolumeIntentPlanner::Reference(volume.id),
                             [completion = std::move(completion)](const VolumeIntentPlanner::MountedAnswer &answer) {
                                 // A volume that cannot be resolved is a failure, not false, so a
                                 // shortcut can tell it from an unmounted one.
                                 if (const auto *failure = std::get_if<VolumeIntentPlanner::Failure>(&answer))
                                     return completion(IntentFailure{failure->message});
                                 completion(IntentResult::valueOnly(std::get<bool>(answer)));
                             });
}

} // namespace larkspire
