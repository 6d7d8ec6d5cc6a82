/*
 * Notes the calls it receives in order, for tests to compare, and answers with values they set
 * beforehand.
 */
#include "support/FakePowerEvents.h"

namespace larkspire {

void FakePowerEvents::record(const QString &call)
{
    calls << call;
    if (log)
        *log << call;
}

bool FakePowerEvents::registerForSleep()
{
    // Recorded first, so the hook already finds this call in the list.
    record(QStringLiteral("registerForSleep"));
    if (onRegisterForSleep)
        onRegisterForSleep();
    return offersSleep;
}

void FakePowerEvents::registerForScreenLock() { record(QStringLiteral("registerForScreenLock")); }

void FakePowerEvents::deregister() { record(QStringLiteral("deregister")); }

void FakePowerEvents::allowSleep(quint64 notificationID) { allowed << notificationID; }

} // namespace larkspire
