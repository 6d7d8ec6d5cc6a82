#include "Intents/IntentCatalog.h"

#include "Intents/BulkShareIntents.h"
#include "Intents/BulkVolumeIntents.h"

namespace larkspire {
namespace {

AutomationAction::Reply toReply(const IntentOutcome &outcome)
{
    if (const auto *failure = std::get_if<IntentFailure>(&outcome))
        return {false, failure->errorDescription()};
    return {true, std::get<IntentResult>(outcome).dialog.value_or(QString())};
}

template <typename Intent>
AutomationAction action()
{
    return {Intent::title(), [](AutomationAction::ReplyHandler reply) {
                Intent().perform([reply = std::move(reply)](const IntentOutcome &outcome) { reply(toReply(outcome)); });
            }};
}

} // namespace

QList<AutomationAction> IntentCatalog::automationActions()
{
    return {action<MountAllIntent>(), action<UnmountAllIntent>(), action<EjectAllIntent>(),
            action<MountAllSharesIntent>(), action<UnmountAllSharesIntent>()};
}

} // namespace larkspire
