#include "state/Faults.h"

#include <QDeadlineTimer>
#include <QThread>

namespace larkspire::simmac::Faults {

std::optional<FaultAction> take(const StateStore &store, const QString &tool, const QString &verb,
                                const QStringList &targets)
{
    std::optional<FaultAction> taken;
    store.update([&](State &s) {
        for (int i = 0; i < s.faults.size(); ++i) {
            Fault &f = s.faults[i];
            if (f.tool != tool)
                continue;
            if (!f.verb.isEmpty() && f.verb.compare(verb, Qt::CaseInsensitive) != 0)
                continue;
            if (!f.target.isEmpty()) {
                bool named = false;
                for (const QString &t : targets)
                    named = named || t.compare(f.target, Qt::CaseInsensitive) == 0;
                if (!named)
                    continue;
            }
            // A release given before this call got here still ends the hang:
            // the caller cannot tell a call that is hanging from one that is
            // merely on its way to the fault.
            const bool hang = f.hang && f.setAtRelease == s.releaseCount;
            taken = FaultAction{f.delayMs, hang, f.failText, f.exitCode, f.toStdout, f.status, s.releaseCount};
            if (f.remaining > 0 && --f.remaining == 0)
                s.faults.removeAt(i);
            return true;
        }
        return false;
    });
    return taken;
}

void waitOut(const StateStore &store, const FaultAction &action)
{
    if (action.delayMs > 0)
        QThread::msleep(action.delayMs);
    if (!action.hang)
        return;
    QDeadlineTimer deadline(10 * 60 * 1000);
    while (!deadline.hasExpired()) {
        auto s = store.read();
        if (!s || s->releaseCount != action.releaseCount)
            return;
        QThread::msleep(50);
    }
}

} // namespace larkspire::simmac::Faults
