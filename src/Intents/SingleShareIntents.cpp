/*
 * Carries out the share actions of Shortcuts. Mount and unmount first look the picked share up
 * again by its id, then hand the saved record to IntentActions and turn the outcome into a
 * sentence or a failure. Mount adds a status refresh to learn the mount point, and the listing
 * action refreshes before it reads anything.
 */
#include "Intents/SingleShareIntents.h"

#include "Intents/IntentActions.h"
#include "Intents/NetworkShareQuery.h"
#include "Intents/SingleVolumeIntents.h"
#include "Managers/PersistenceManager.h"

#include <QCoreApplication>
#include <QVariantList>

namespace larkspire {
namespace {

/// The saved share with the entity's id, as it is saved now.
std::optional<NetworkShare> savedShare(const QUuid &id)
{
    // Returns a copy, so the running action keeps its record even if the saved list changes
    // meanwhile.
    for (const NetworkShare &share : PersistenceManager::shared().networkShares()) {
        if (share.id == id)
            return share;
    }
    return std::nullopt;
}

// QT_TRANSLATE_NOOP only marks the text for extraction; the lookup happens in defaultLocalize, so
// both must use the same context.
IntentFailure noLongerSaved()
{
    return {IntentMessages::defaultLocalize(
        //: Shortcuts result
        QStringLiteral(QT_TRANSLATE_NOOP("IntentMessages", "That network share is no longer saved in Larkspire.")))};
}

} // namespace

void MountShareIntent::perform(IntentCompletion completion) const
{
    // The entity may date from when the shortcut was set up; only its id is used, so a share
    // renamed since then is mounted and reported under its present name.
    const std::optional<NetworkShare> saved = savedShare(share.id);
    if (!saved)
        return completion(noLongerSaved());
    const NetworkShare current = *saved;
    IntentActions::mount(current, [current, completion = std::move(completion)](
                                      const IntentActions::OperationOutcome &outcome) {
        // A present outcome means failure even when its text is empty, so presence is tested and
        // not the text. Both wordings go along, with and without a reason.
        if (outcome)
            //: Shortcuts result
            return completion(operationFailure(QT_TRANSLATE_NOOP("IntentMessages", "Could not mount “%@”: %@"),
                                               //: Shortcuts result
                                               QT_TRANSLATE_NOOP("IntentMessages", "Could not mount “%@”."),
                                               current.name, *outcome));
        // A successful outcome carries no path, so the mount point is read after a new status
        // reading. The completion is copied here because the enclosing lambda's captures are
        // const.
        IntentActions::refreshedNetworkManager([current, completion](NetworkMountManager &shares) {
            completion(IntentResult::result(
                shares.getMountPoint(current),
                //: Shortcuts result
                IntentMessages::formatted(QT_TRANSLATE_NOOP("IntentMessages", "“%@” mounted."), {current.name})));
        });
    });
}

void UnmountShareIntent::perform(IntentCompletion completion) const
{
    const std::optional<NetworkShare> saved = savedShare(share.id);
    if (!saved)
        return completion(noLongerSaved());
    const NetworkShare current = *saved;
    IntentActions::unmount(current, [current, completion = std::move(completion)](
                                        const IntentActions::OperationOutcome &outcome) {
        if (outcome)
            //: Shortcuts result
            return completion(operationFailure(QT_TRANSLATE_NOOP("IntentMessages", "Could not unmount “%@”: %@"),
                                               //: Shortcuts result
                                               QT_TRANSLATE_NOOP("IntentMessages", "Could not unmount “%@”."),
                                               current.name, *outcome));
        // No refresh is needed here, as the result holds only the sentence and no value.
        completion(IntentResult::result(
            //: Shortcuts result
            IntentMessages::formatted(QT_TRANSLATE_NOOP("IntentMessages", "“%@” unmounted."), {current.name})));
    });
}

void GetNetworkSharesIntent::perform(IntentCompletion completion) const
{
    // Saved shares and mount points are both read inside the callback, so the list reflects the
    // state after the refresh and not that at the call.
    IntentActions::refreshedNetworkManager([completion = std::move(completion)](NetworkMountManager &shares) {
        QVariantList entities;
        for (const NetworkShareEntity &entity :
             NetworkShareQuery::entityList(PersistenceManager::shared().networkShares(), shares.mountPointsByShareID()))
            entities.append(entity.toVariantMap());
        completion(IntentResult::valueOnly(entities));
    });
}

} // namespace larkspire
