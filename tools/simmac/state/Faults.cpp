#include "state/Faults.h"

#include <QDeadlineTimer>
#include <QThread>

namespace larkspire::simmac::Faults {

namespace {

bool catches(const Fault &f, const QString &tool, const QString &verb, const QStringList &targets)
{
    if (f.tool != tool)
        return false;
    if (!f.verb.isEmpty() && f.verb.compare(verb, Qt::CaseInsensitive) != 0)
        return false;
    if (f.target.isEmpty())
        return true;
    for (const QString &t : targets) {
        if (t.compare(f.target, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

std::optional<FaultAction> take(const StateStore &store, const QString &tool, const QString &verb,
                                const QStringList &targets)
{
    // A release given before this call got here still ends the hang: the
    // caller cannot tell a call that is hanging from one that is merely on
    // its way to the fault.
    const auto action = [](const Fault &f, const State &s) {
        const bool hang = f.hang && f.setAtRelease == s.releaseCount;
        return FaultAction{f.delayMs, hang, f.failText, f.exitCode, f.toStdout, f.status, s.releaseCount};
    };
    // Most calls meet no fault, and a fault that lasts until it is cleared
    // is taken without a change: a shared read of the state without its disks
    // tells either without the exclusive lock (hundreds of calls at once
    // would otherwise wait for each other's write of the whole state).
    if (const std::shared_ptr<const StateView> current = store.viewWithoutDisks()) {
        const Fault *first = nullptr;
        for (const Fault &f : current->state().faults) {
            if (catches(f, tool, verb, targets)) {
                first = &f;
                break;
            }
        }
        if (!first)
            return std::nullopt;
        if (first->remaining == 0)
            return action(*first, current->state());
    }
    std::optional<FaultAction> taken;
    store.update([&](State &s) {
        for (int i = 0; i < s.faults.size(); ++i) {
            Fault &f = s.faults[i];
            if (!catches(f, tool, verb, targets))
                continue;
            taken = action(f, s);
            if (f.remaining == 0)
                return false; // lasts until cleared: nothing changes
            if (--f.remaining == 0)
                s.faults.removeAt(i);
            return true;
        }
        return false;
    });
    return taken;
}

bool waitOut(const StateStore &store, const FaultAction &action, const std::function<bool()> &stop)
{
    if (action.delayMs > 0)
        QThread::msleep(action.delayMs);
    if (!action.hang)
        return true;
    QDeadlineTimer deadline(10 * 60 * 1000);
    while (!deadline.hasExpired()) {
        if (stop && stop())
            return false;
        const auto s = store.viewWithoutDisks();
        if (!s || s->state().releaseCount != action.releaseCount)
            return true;
        QThread::msleep(50);
    }
    return true;
}

} // namespace larkspire::simmac::Faults
