/*
 * Runs the mounting and unmounting of all network shares and boils the reported failures down to
 * one result for Shortcuts. Each perform() starts the work through IntentActions with a callback
 * that holds the caller's completion; when the callback runs, the static outcome() builds the
 * value handed on. An empty failure list gives the success text, any other an IntentFailure with
 * the names in a summary and the details below it. outcome() starts no work, so it can be called
 * with made-up failures and another localize.
 */
#include "Intents/BulkShareIntents.h"

#include "Intents/IntentActions.h"

#include <QCoreApplication>

namespace larkspire {
namespace {

const QString kShareListSeparator = QStringLiteral(", ");
// Named here so that each reaches translators with its comment.
//: Shortcuts result
const char *const kSharesMountedResult = QT_TRANSLATE_NOOP("IntentMessages", "Network shares mounted.");
//: Shortcuts result
const char *const kSharesUnmountedResult = QT_TRANSLATE_NOOP("IntentMessages", "Network shares unmounted.");

/// The summary alone, or the summary, an empty line and the details.
QString withDetails(const QString &summary, const QStringList &details)
{
    // Empty lines go first, so that a share without a message leaves no gap, and a summary without
    // any details gets no trailing empty line. The summary "S" with the details "", "a" and "b"
    // becomes "S\n\na\nb".
    QStringList kept;
    for (const QString &line : details) {
        if (!line.isEmpty())
            kept.append(line);
    }
    if (kept.isEmpty())
        return summary;
    return summary + QStringLiteral("\n\n") + kept.join(u'\n');
}

} // namespace

void MountAllSharesIntent::perform(IntentCompletion completion) const
{
    IntentActions::mountAllShares([completion = std::move(completion)](
                                      const QList<NetworkMountManager::ShareMountFailure> &failures) {
        // The texts are looked up here, when the work reports back, not when perform() is called.
        completion(outcome(failures));
    });
}

IntentOutcome MountAllSharesIntent::outcome(const QList<NetworkMountManager::ShareMountFailure> &failures,
                                            const IntentMessages::Localize &localize)
{
    if (failures.isEmpty())
        return IntentResult::result(localize(QString::fromUtf8(kSharesMountedResult)));
    QStringList names;
    QStringList details;
    for (const auto &failure : failures) {
        names.append(failure.name);
        // The reason may be absent or present but empty; both take the shorter sentence, which has
        // no colon left hanging.
        if (failure.reason && !failure.reason->isEmpty())
            details.append(IntentMessages::fill(
                //: Shortcuts result
                localize(QStringLiteral(QT_TRANSLATE_NOOP("IntentMessages", "Could not mount “%@”: %@"))),
                {failure.name, *failure.reason}));
        else
            details.append(IntentMessages::fill(
                //: Shortcuts result
                localize(QStringLiteral(QT_TRANSLATE_NOOP("IntentMessages", "Could not mount “%@”."))), {failure.name}));
    }
    // The pattern is localized before the names go in, because the catalogue knows only the text
    // with its placeholder.
    const QString summary = IntentMessages::fill(
        //: Shortcuts result
        localize(QStringLiteral(QT_TRANSLATE_NOOP("IntentMessages", "Could not mount: %@"))), {names.join(kShareListSeparator)});
    return IntentFailure{withDetails(summary, details)};
}

void UnmountAllSharesIntent::perform(IntentCompletion completion) const
{
    IntentActions::unmountAllShares([completion = std::move(completion)](
                                        const QList<NetworkMountManager::ShareUnmountFailure> &failures) {
        completion(outcome(failures));
    });
}

IntentOutcome UnmountAllSharesIntent::outcome(const QList<NetworkMountManager::ShareUnmountFailure> &failures,
                                              const IntentMessages::Localize &localize)
{
    if (failures.isEmpty())
        return IntentResult::result(localize(QString::fromUtf8(kSharesUnmountedResult)));
    QStringList names;
    QStringList messages;
    for (const auto &failure : failures) {
        names.append(failure.target.name);
        // Passed on as it comes, without localize. A share whose message is empty is still named
        // in the summary.
        messages.append(failure.failure.message);
    }
    const QString summary =
        //: Shortcuts result
        IntentMessages::fill(localize(QStringLiteral(QT_TRANSLATE_NOOP("IntentMessages", "Could not unmount: %@"))),
                             {names.join(kShareListSeparator)});
    return IntentFailure{withDetails(summary, messages)};
}

} // namespace larkspire
