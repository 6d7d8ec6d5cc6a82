/*
 * Turns the volume identifier a shortcut holds into a mount, an unmount or an eject, and reports
 * the outcome through the completion callback. Each action parses the identifier into a
 * `Reference` and asks `IntentActions` for a plan. A failure in the plan ends the action there, as
 * does a mount or unmount that is already done. Otherwise the operation starts, and its outcome
 * handler completes with a success text or with `operationFailure`. The handlers capture copies
 * and never the intent itself, so they do not depend on how long the intent object lives.
 */
#include "Intents/SingleVolumeIntents.h"

#include "Intents/IntentActions.h"
#include "Intents/VolumeIntentPlanner.h"

#include <QCoreApplication>

namespace larkspire {
namespace {

QString mountedText(const QString &name)
{
    //: Shortcuts result
    return IntentMessages::formatted(QT_TRANSLATE_NOOP("IntentMessages", "“%@” mounted."), {name});
}

QString unmountedText(const QString &name)
{
    //: Shortcuts result
    return IntentMessages::formatted(QT_TRANSLATE_NOOP("IntentMessages", "“%@” unmounted."), {name});
}

} // namespace

IntentFailure operationFailure(const char *withText, const char *withoutText, const QString &name,
                               const QString &text, const IntentMessages::Localize &localize)
{
    // Two templates are needed because an empty text in the first would leave a dangling colon, as
    // in “Could not mount “Data”: ”. The order of the arguments matters: the name fills the first
    // placeholder and the text the second.
    if (text.isEmpty())
        return {IntentMessages::fill(localize(QString::fromUtf8(withoutText)), {name})};
    return {IntentMessages::fill(localize(QString::fromUtf8(withText)), {name, text})};
}

void MountVolumeIntent::perform(IntentCompletion completion) const
{
    using namespace VolumeIntentPlanner;
    // The flag is the wanted state, true for mounted; the unmount passes false through the same
    // planning call.
    IntentActions::volumePlan(Reference(volume.id), true, [completion = std::move(completion)](const Plan &plan) {
        if (const auto *failure = std::get_if<Failure>(&plan))
            return completion(IntentFailure{failure->message});
        // A volume that is already mounted counts as success, with the same text and value as a
        // fresh mount, so running a shortcut twice does not fail.
        if (const auto *done = std::get_if<AlreadyDone>(&plan))
            return completion(
                IntentResult::result(IntentActions::mountPoint(done->volume), mountedText(done->volume.name)));
        // The other two alternatives have returned above, so `std::get` cannot throw here. The
        // volume is copied because `plan` is only a reference, while the outcome handler needs the
        // volume later.
        const Volume target = std::get<RunVolume>(plan).volume;
        IntentActions::mount(target, [target, completion](const IntentActions::OperationOutcome &outcome) {
            // An absent outcome means success. A present one is the failure text, and it may be
            // empty, which `operationFailure` handles.
            if (!outcome)
                return completion(IntentResult::result(IntentActions::mountPoint(target), mountedText(target.name)));
            //: Shortcuts result
            completion(operationFailure(QT_TRANSLATE_NOOP("IntentMessages", "Could not mount “%@”: %@"),
                                        //: Shortcuts result
                                        QT_TRANSLATE_NOOP("IntentMessages", "Could not mount “%@”."), target.name,
                                        *outcome));
        });
    });
}

void UnmountVolumeIntent::perform(IntentCompletion completion) const
{
    using namespace VolumeIntentPlanner;
    IntentActions::volumePlan(Reference(volume.id), false, [completion = std::move(completion)](const Plan &plan) {
        if (const auto *failure = std::get_if<Failure>(&plan))
            return completion(IntentFailure{failure->message});
        // Unlike the mount, the result carries only a text, since an unmounted volume has no mount
        // point to hand on.
        if (const auto *done = std::get_if<AlreadyDone>(&plan))
            return completion(IntentResult::result(unmountedText(done->volume.name)));
        const Volume target = std::get<RunVolume>(plan).volume;
        IntentActions::unmount(target, [target, completion](const IntentActions::OperationOutcome &outcome) {
            if (!outcome)
                return completion(IntentResult::result(unmountedText(target.name)));
            //: Shortcuts result
            completion(operationFailure(QT_TRANSLATE_NOOP("IntentMessages", "Could not unmount “%@”: %@"),
                                        //: Shortcuts result
                                        QT_TRANSLATE_NOOP("IntentMessages", "Could not unmount “%@”."), target.name,
                                        *outcome));
        });
    });
}

void EjectVolumeIntent::perform(IntentCompletion completion) const
{
    using namespace VolumeIntentPlanner;
    // A local copy lets the handler read the identifier without capturing `this`.
    const QString identifier = volume.id;
    IntentActions::ejectPlan(Reference(identifier), [identifier, completion = std::move(completion)](
                                                        const EjectPlan &plan) {
        // An eject plan has no "already done" case, so once failure is ruled out a `RunDisk` must
        // remain.
        if (const auto *failure = std::get_if<Failure>(&plan))
            return completion(IntentFailure{failure->message});
        // The name the shortcut carries, not the disk's or the volume's current one.
        const QString label = Reference(identifier).name.trimmed();
        // The whole disk goes to the eject although the texts name just the one volume, so its
        // other volumes are affected too.
        IntentActions::eject(std::get<RunDisk>(plan).disk,
                             [label, completion](const IntentActions::OperationOutcome &outcome) {
                                 if (!outcome)
                                     return completion(IntentResult::result(IntentMessages::formatted(
                                         //: Shortcuts result
                                         QT_TRANSLATE_NOOP("IntentMessages", "“%@” ejected."), {label})));
                                 completion(operationFailure(
                                     //: Shortcuts result
                                     QT_TRANSLATE_NOOP("IntentMessages", "Could not eject “%@”: %@"),
                                     //: Shortcuts result
                                     QT_TRANSLATE_NOOP("IntentMessages", "Could not eject “%@”."), label, *outcome));
                             });
    });
}

} // namespace larkspire
