// The saved Mount Again on Wake plan: what reads back is written and read again
// alike, and the plan's operations hold their promises on any plan.
#include "Models/WakeRemountPlan.h"

#include <QByteArray>
#include <QSet>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace larkspire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<WakeRemountPlan> plan = WakeRemountPlan::fromJson(bytes, &error);
    if (!plan) {
        if (error.isEmpty())
            abort();
        return 0;
    }
    // Texts that UTF-8 cannot carry (lone surrogates) may change once on the
    // way out; after that the written form is stable.
    const std::optional<WakeRemountPlan> again = WakeRemountPlan::fromJson(plan->toJson());
    if (!again || again->entries.size() != plan->entries.size() || again->sleepTimedOut != plan->sleepTimedOut)
        abort();
    for (qsizetype i = 0; i < plan->shares.size(); ++i) {
        if (again->shares.value(i).shareID != plan->shares[i].shareID)
            abort();
    }
    const std::optional<WakeRemountPlan> third = WakeRemountPlan::fromJson(again->toJson());
    if (!third || *third != *again)
        abort();

    // A plan added to itself gains nothing but the duplicates it already held.
    const WakeRemountPlan doubled = plan->adding(*plan);
    if (doubled.entries != plan->entries || doubled.shares != plan->shares)
        abort();

    QSet<QString> uuids;
    for (const WakeRemountPlan::Entry &entry : plan->entries)
        uuids.insert(entry.volumeUUID);
    if (!plan->volumesToMount(uuids, uuids).isEmpty())
        abort();
    if (plan->volumesToMount(uuids, {}).size() != plan->entries.size())
        abort();
    const QStringList unfinished = plan->unfinishedNames(uuids);
    if (unfinished.size() != (plan->sleepTimedOut ? plan->entries.size() : 0))
        abort();
    QSet<QUuid> shareIDs;
    for (const WakeRemountPlan::ShareEntry &share : plan->shares)
        shareIDs.insert(share.shareID);
    if (!plan->excludingShares(shareIDs).shares.isEmpty())
        abort();
    return 0;
}
