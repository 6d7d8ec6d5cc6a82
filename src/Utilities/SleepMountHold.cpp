/*
 * Keeps work back between the will-sleep and did-wake notifications, then passes it to the main
 * queue. hold() raises a flag and arms a timer; deferUntilWake() stores work while the flag is up;
 * release(), reached from the wake or from that timer, lowers the flag and takes the whole list.
 * The mutex covers the flag, the list and the generation number, while signals are emitted and
 * work is handed over outside it.
 */
#include "Utilities/SleepMountHold.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/Workspace.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/MainScheduler.h"

#include <QPointer>
#include <utility>

namespace larkspire {

SleepMountHold::SleepMountHold(NotificationCenter *workspace, MainScheduler *scheduler, QObject *parent)
    : QObject(parent), m_workspace(workspace), m_scheduler(scheduler ? scheduler : &MainScheduler::system())
{
    if (!m_workspace && Platform::isInstalled() && Platform::current().workspace)
        m_workspace = &Platform::current().workspace->notificationCenter();
    if (!m_workspace)
        return;
    QPointer<SleepMountHold> self(this);
    // The notifications come on the main thread, and the hold must begin
    // within the will-sleep's own turn; anything else is moved there.
    const auto onMain = [self](void (SleepMountHold::*step)()) {
        if (MainQueue::isMainThread()) {
            if (self)
                (self.data()->*step)();
            return;
        }
        // The object may be destroyed before the main queue gets to this step, so the pointer is
        // checked there and not here.
        MainQueue::perform([self, step] {
            if (self)
                (self.data()->*step)();
        });
    };
    m_workspace->addObserver(Workspace::WillSleepNotification, this,
                             [onMain](const Notification &) { onMain(&SleepMountHold::hold); });
    m_workspace->addObserver(Workspace::DidWakeNotification, this,
                             [onMain](const Notification &) { onMain(&SleepMountHold::release); });
}

SleepMountHold::~SleepMountHold() = default;

bool SleepMountHold::isHeld() const
{
    std::lock_guard guard(m_lock);
    return m_held;
}

bool SleepMountHold::deferUntilWake(std::function<void()> work, const char *what)
{
    {
        std::lock_guard guard(m_lock);
        // Checked under the same lock that release() takes to empty the list: work is either in
        // the batch that release() hands over or refused here, and cannot be stranded between the
        // two.
        if (!m_held)
            return false;
        m_waiting.push_back(std::move(work));
    }
    Log::app().notice("%{public}s asked for while the system goes to sleep: it runs after wake.",
                      {QString::fromUtf8(what)});
    return true;
}

void SleepMountHold::hold()
{
    quint64 generation = 0;
    {
        std::lock_guard guard(m_lock);
        if (m_held)
            return;
        m_held = true;
        // Ties the timer below to this hold. If this hold is number 1, the wake makes it 2 and the
        // next hold 3; the first timer, still carrying 1, then does nothing although m_held is
        // true again.
        generation = ++m_generation;
    }
    Q_EMIT heldChanged(true);
    QPointer<SleepMountHold> self(this);
    m_scheduler->schedule(releaseWithoutWakeMs, [self, generation] {
        if (!self)
            return;
        {
            std::lock_guard guard(self->m_lock);
            if (!self->m_held || self->m_generation != generation)
                return;
        }
        Log::app().notice("No wake came after the sleep signal; mounts asked for since then run now.");
        // Called after the guard's scope has ended, because release() locks the same non-recursive
        // mutex.
        self->release();
    });
}

void SleepMountHold::release()
{
    std::vector<std::function<void()>> waiting;
    {
        std::lock_guard guard(m_lock);
        if (!m_held)
            return;
        m_held = false;
        ++m_generation;
        waiting = std::exchange(m_waiting, {});
    }
    // Emitted with the lock free, so a directly connected slot may call isHeld() or
    // deferUntilWake() without a deadlock.
    Q_EMIT heldChanged(false);
    if (!waiting.empty())
        Log::app().notice("Awake: running %{public}ld mount(s) held back during the sleep.", {qlonglong(waiting.size())});
    // Each in a turn of its own, in the order asked, after the wake's own
    // observers have seen the wake.
    for (std::function<void()> &work : waiting)
        MainQueue::perform(std::move(work));
}

} // namespace larkspire
