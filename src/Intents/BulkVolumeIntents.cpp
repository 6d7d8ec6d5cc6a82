/*
 * Starts the bulk mount, unmount and eject of volumes and disks and words their results for
 * Shortcuts. Each perform() moves the caller's completion into the callback it gives
 * IntentActions, and the callback passes on what the static outcome() makes of the failures.
 * Mounting and unmounting report bare names and share namesOutcome(); ejecting reports disks with
 * reasons, so it builds its own text. In all three an empty list means success.
 */
#include "Intents/BulkVolumeIntents.h"

#include "Intents/IntentActions.h"

#include <QCoreApplication>

namespace larkspire {
namespace {

const QString kVolumeListSeparator = QStringLiteral(", ");

// Both texts arrive in English, only marked for translation by the callers, and the one chosen is
// localized here. The failure text needs one placeholder, which takes all names joined: "A" and
// "B" give "Could not mount: A, B".
IntentOutcome namesOutcome(const QStringList &failedNames, const char *success, const char *failure,
                           const IntentMessages::Localize &localize)
{
    if (failedNames.isEmpty())
        return IntentResult::result(localize(QString::fromUtf8(success)));
    return IntentFailure{IntentMessages::fill(localize(QString::fromUtf8(failure)), {failedNames.join(kVolumeListSeparator)})};
}

// Named here so that each reaches translators with its comment.
//: Shortcuts result
const char *const kDisksEjectedResult = QT_TRANSLATE_NOOP("IntentMessages", "Disks ejected.");
//: Shortcuts result
const char *const kEjectFailedResult = QT_TRANSLATE_NOOP("IntentMessages", "Could not eject: %@");

} // namespace

void MountAllIntent::perform(IntentCompletion completion) const
{
    IntentActions::mountAll([completion = std::move(completion)](const QStringList &failed) { completion(outcome(failed)); });
}

IntentOutcome MountAllIntent::outcome(const QStringList &failedNames, const IntentMessages::Localize &localize)
{
    //: Shortcuts result
    return namesOutcome(failedNames, QT_TRANSLATE_NOOP("IntentMessages", "Volumes mounted."),
                        //: Shortcuts result
                        QT_TRANSLATE_NOOP("IntentMessages", "Could not mount: %@"), localize);
}

void UnmountAllIntent::perform(IntentCompletion completion) const
{
    IntentActions::unmountAll(
        [completion = std::move(completion)](const QStringList &failed) { completion(outcome(failed)); });
}

IntentOutcome UnmountAllIntent::outcome(const QStringList &failedNames, const IntentMessages::Localize &localize)
{
    //: Shortcuts result
    return namesOutcome(failedNames, QT_TRANSLATE_NOOP("IntentMessages", "Volumes unmounted."),
                        //: Shortcuts result
                        QT_TRANSLATE_NOOP("IntentMessages", "Could not unmount: %@"), localize);
}

void EjectAllIntent::perform(IntentCompletion completion) const
{
    IntentActions::ejectAll([completion = std::move(completion)](
                                const QList<BulkVolumeActions::DiskEjectFailure> &failures) {
        completion(outcome(failures));
    });
}

IntentOutcome EjectAllIntent::outcome(const QList<BulkVolumeActions::DiskEjectFailure> &failures,
                                      const IntentMessages::Localize &localize)
{
    if (failures.isEmpty())
        return IntentResult::result(localize(QString::fromUtf8(kDisksEjectedResult)));
    QStringList names;
    QStringList reasons;
    for (const auto &failure : failures) {
        // The name may be absent or empty; the identifier then stands in, so that the summary has
        // no blank between its commas.
        const bool named = failure.disk.name && !failure.disk.name->isEmpty();
        names.append(named ? *failure.disk.name : failure.disk.id);
        reasons.append(failure.reason);
    }
    const QString summary =
        IntentMessages::fill(localize(QString::fromUtf8(kEjectFailedResult)), {names.join(kVolumeListSeparator)});
    // Reasons keep the order of the names and, unlike the share details, are not filtered: an
    // empty one still takes its line, so the second line of reasons belongs to the second name.
    // "Backup" failing with "busy" and an unnamed "disk4" with "in use" give "Could not eject:
    // Backup, disk4", then "busy", then "in use".
    return IntentFailure{summary + u'\n' + reasons.join(u'\n')};
}

} // namespace larkspire
