/*
 * Builds the table of automation actions that the endpoint serves. Templates wrap an intent type
 * into an action: running it constructs the intent, calls its perform, and converts the outcome to
 * a reply through toReply. Actions with a parameter carry it as text and build the intent's entity
 * from that. The queries bypass the intents and send entity lists straight from the query types.
 * The table holds no run state, so a reply handler travels inside the callbacks until the answer
 * is there.
 */
#include "Intents/IntentCatalog.h"

#include "Intents/BulkShareIntents.h"
#include "Intents/BulkVolumeIntents.h"
#include "Intents/NetworkShareQuery.h"
#include "Intents/SingleShareIntents.h"
#include "Intents/SingleVolumeIntents.h"
#include "Intents/VolumeQuery.h"
#include "Intents/VolumeStateIntents.h"
#include "Utilities/UUIDText.h"

#include <QStringList>
#include <QVariantList>

namespace larkspire {
namespace {

// D-Bus type signatures: a string, an array of strings, and an array of maps from string to
// variant, the shape busForm builds.
const QString kText = QStringLiteral("s");
const QString kTexts = QStringLiteral("as");
const QString kEntities = QStringLiteral("aa{sv}");

// The middle field carries the error sentence on failure and the dialog on success; an absent
// dialog becomes empty text, so the first field alone tells the two apart.
AutomationAction::Reply toReply(const IntentOutcome &outcome)
{
    if (const auto *failure = std::get_if<IntentFailure>(&outcome))
        return {false, failure->errorDescription(), {}};
    const IntentResult &result = std::get<IntentResult>(outcome);
    return {true, result.dialog.value_or(QString()), result.value};
}

template <typename Intent>
AutomationAction action(const QString &valueSignature = {}, bool hasDialog = true)
{
    // The intent is a temporary that is gone once perform returns, while its completion may come
    // later. An intent's callbacks must therefore own copies of what they need and not capture
    // this.
    AutomationAction result{Intent::title(), [](AutomationAction::ReplyHandler reply) {
                                Intent().perform([reply = std::move(reply)](const IntentOutcome &outcome) {
                                    reply(toReply(outcome));
                                });
                            }};
    result.valueSignature = valueSignature;
    result.hasDialog = hasDialog;
    return result;
}

/// An action whose one parameter is a volume, named by its entity identifier.
/// The identifier only selects among the current volumes when the action runs.
template <typename Intent>
AutomationAction volumeAction(const QString &valueSignature = {}, bool hasDialog = true)
{
    AutomationAction result{Intent::title(), {}};
    result.argumentSignature = kText;
    result.runWithArgument = [](const QVariant &argument, AutomationAction::ReplyHandler reply) {
        Intent{VolumeEntity::placeholder(argument.toString())}.perform(
            [reply = std::move(reply)](const IntentOutcome &outcome) { reply(toReply(outcome)); });
    };
    result.valueSignature = valueSignature;
    result.hasDialog = hasDialog;
    return result;
}

/// The share of a UUID text; a malformed text names no saved share.
NetworkShare shareNamed(const QString &identifier)
{
    // Filling in the id is enough: the share intents look the saved share up by it and take name
    // and address from there.
    NetworkShare share;
    if (const std::optional<QUuid> uuid = UUIDText::parse(identifier))
        share.id = *uuid;
    return share;
}

/// An action whose one parameter is a saved share, named by its UUID text.
template <typename Intent>
AutomationAction shareAction(const QString &valueSignature = {})
{
    AutomationAction result{Intent::title(), {}};
    result.argumentSignature = kText;
    result.runWithArgument = [](const QVariant &argument, AutomationAction::ReplyHandler reply) {
        // The null UUID of a malformed text is never a saved share's.
        Intent{NetworkShareEntity(shareNamed(argument.toString()), std::nullopt)}.perform(
            [reply = std::move(reply)](const IntentOutcome &outcome) { reply(toReply(outcome)); });
    };
    // Unlike its siblings this sets no hasDialog, which keeps the default of AutomationAction.
    result.valueSignature = valueSignature;
    return result;
}

template <typename Entity>
QVariantList busForm(const QList<Entity> &entities)
{
    QVariantList list;
    for (const Entity &entity : entities)
        list.append(entity.toVariantMap());
    return list;
}

// An empty argument signature selects run and any other runWithArgument, so a query fills just one
// of them. Without a parameter the handler gets an invalid QVariant, which it must ignore.
AutomationAction query(const QString &title, const QString &argumentSignature,
                       std::function<void(const QVariant &, AutomationAction::ReplyHandler)> run)
{
    AutomationAction result{title, {}};
    result.argumentSignature = argumentSignature;
    result.valueSignature = kEntities;
    result.hasDialog = false;
    if (argumentSignature.isEmpty())
        result.run = [run](AutomationAction::ReplyHandler reply) { run({}, std::move(reply)); };
    else
        result.runWithArgument = std::move(run);
    return result;
}

} // namespace

QList<AutomationAction> IntentCatalog::automationActions()
{
    // Each signature and dialog flag has to agree with what the intent's perform hands back:
    // MountShareIntent gives a mount point and a sentence, hence kText, while
    // GetNetworkSharesIntent gives a list of maps and no sentence, hence kEntities and false.
    return {action<MountAllIntent>(),
            action<UnmountAllIntent>(),
            action<EjectAllIntent>(),
            action<MountAllSharesIntent>(),
            action<UnmountAllSharesIntent>(),
            volumeAction<MountVolumeIntent>(kText),
            volumeAction<UnmountVolumeIntent>(),
            volumeAction<EjectVolumeIntent>(),
            volumeAction<IsVolumeMountedIntent>(QStringLiteral("b"), false),
            action<GetMountedVolumesIntent>(kEntities, false),
            shareAction<MountShareIntent>(kText),
            shareAction<UnmountShareIntent>(),
            action<GetNetworkSharesIntent>(kEntities, false),
            query(volumeOptions, {},
                  [](const QVariant &, AutomationAction::ReplyHandler reply) {
                      // The entities come after a refresh, so the callback takes the reply handler
                      // over.
                      VolumeQuery::suggestedEntities([reply = std::move(reply)](const QList<VolumeEntity> &entities) {
                          reply({true, {}, busForm(entities)});
                      });
                  }),
            query(resolveVolumes, kTexts,
                  [](const QVariant &argument, AutomationAction::ReplyHandler reply) {
                      VolumeQuery::entities(argument.toStringList(), [&reply](const QList<VolumeEntity> &entities) {
                          reply({true, {}, busForm(entities)});
                      });
                  }),
            query(shareOptions, {},
                  [](const QVariant &, AutomationAction::ReplyHandler reply) {
                      // Needs no callback: the share query returns its list directly, from state
                      // already in memory.
                      reply({true, {}, busForm(NetworkShareQuery::suggestedEntities())});
                  }),
            query(resolveShares, kTexts, [](const QVariant &argument, AutomationAction::ReplyHandler reply) {
                QList<QUuid> identifiers;
                // Malformed texts are dropped instead of failing the query: three texts with one
                // malformed leave two UUIDs to look up.
                for (const QString &text : argument.toStringList()) {
                    if (const std::optional<QUuid> uuid = UUIDText::parse(text))
                        identifiers.append(*uuid);
                }
                // The answer may be shorter than the request and comes in saved order, so a caller
                // has to match entries by "id" and not by position.
                reply({true, {}, busForm(NetworkShareQuery::entities(identifiers))});
            })};
}

} // namespace larkspire
