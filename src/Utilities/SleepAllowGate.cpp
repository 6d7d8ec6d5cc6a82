/*
 * One flag, checked both by allow() and by the scheduled time-out, decides whether the gate is
 * still closed, so the allow action runs at most once whichever of them comes first.
 */
#include "Utilities/SleepAllowGate.h"

#include "Utilities/MainScheduler.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

SleepAllowGate::SleepAllowGate(std::function<void()> onTimeout, std::function<void()> allow)
    : m_allowAction(std::move(allow)), m_onTimeout(std::move(onTimeout))
{
}

std::shared_ptr<SleepAllowGate> SleepAllowGate::create(bool isEnabled, double timeout, MainScheduler &schedule,
                                                       std::function<void()> onTimeout, std::function<void()> allow)
{
    std::shared_ptr<SleepAllowGate> gate(new SleepAllowGate(std::move(onTimeout), std::move(allow)));
    if (!isEnabled) {
        gate->allow();
        return gate;
    }
    schedule.schedule(int(std::lround(timeout * 1000)), [gate] {
        if (gate->m_hasAllowed)
            return;
        if (gate->m_onTimeout)
            gate->m_onTimeout();
        gate->allow();
    });
    return gate;
}

double SleepAllowGate::timeout(std::optional<double> holdLimit)
{
    if (!holdLimit || *holdLimit <= 0)
        return maximumTimeout;
    // A limit of two seconds or less leaves no whole second to spare: take half of it.
    const double beforeLimit = *holdLimit > 2.0 ? *holdLimit - 1.0 : *holdLimit / 2.0;
    // A limit of 15 gives 14, 30 gives 29 and is capped at 20, and 1 gives 0.5.
    return std::min(maximumTimeout, beforeLimit);
}

void SleepAllowGate::allow()
{
    if (m_hasAllowed)
        return;
    // Set before the action runs, so that an action which calls allow() again returns at the check
    // above instead of recursing.
    m_hasAllowed = true;
    if (m_allowAction)
        m_allowAction();
}

} // namespace larkspire
