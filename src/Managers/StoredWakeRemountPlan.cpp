/*
 * Edits the saved plan in place by loading it, deriving one without the given volumes and saving
 * the result, so the user defaults hold the only state between calls.
 */
#include "Managers/StoredWakeRemountPlan.h"

#include "Models/WakeRemountPlan.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"

namespace larkspire {

void StoredWakeRemountPlan::excludeVolumes(const QList<Volume> &volumes)
{
    UserDefaults *defaults = m_defaults;
    if (!defaults && Platform::isInstalled())
        defaults = Platform::current().defaults;
    if (!defaults)
        return;
    // With no stored plan nothing is written. If the exclusion leaves the plan empty, save drops
    // the key.
    if (const std::optional<WakeRemountPlan> plan = load(*defaults))
        save(*defaults, plan->excluding(volumes));
}

std::optional<WakeRemountPlan> StoredWakeRemountPlan::load(UserDefaults &defaults)
{
    const std::optional<QByteArray> data = defaults.dataValue(WakeRemountPlan::defaultsKey);
    if (!data)
        return std::nullopt;
    QString error;
    std::optional<WakeRemountPlan> plan = WakeRemountPlan::fromJson(*data, &error);
    // Removing the data here means the error is logged once, and the next load finds no key.
    if (!plan) {
        Log::persistence().error("Could not read the saved Mount Again on Wake plan, dropping it: %{public}s", {error});
        defaults.remove(WakeRemountPlan::defaultsKey);
    }
    return plan;
}

void StoredWakeRemountPlan::save(UserDefaults &defaults, const std::optional<WakeRemountPlan> &plan)
{
    // An empty plan leaves no key behind, so load later reports it as absent.
    if (!plan || plan->isEmpty()) {
        defaults.remove(WakeRemountPlan::defaultsKey);
        return;
    }
    defaults.setValue(WakeRemountPlan::defaultsKey, plan->toJson());
}

} // namespace larkspire
