/*
 * Reads the free space of external volumes from time to time so that low-space warnings do not
 * depend on a list refresh. scheduleLowSpacePoll asks the rules whether to poll now, wait or stay
 * off, and pollLowSpace reads the figures on a worker and then schedules again, which closes the
 * loop. At most one timer and one read are active at a time, and both are managed on the main
 * thread.
 */
#include "Managers/DriveManager.h"

#include "Managers/LowSpaceRules.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/NotificationManaging.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <limits>

namespace larkspire {

namespace {
// Prefers the platform's clock when it supplies one, so the due time and the time of the last read
// come from the same source.
QDateTime pollClock()
{
    if (Platform::isInstalled() && Platform::current().now)
        return Platform::current().now();
    return QDateTime::currentDateTimeUtc();
}

// Without an application object there is no main thread to compare with, and the caller is taken
// to be on it.
bool onMainThread()
{
    return !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread();
}
} // namespace

// The stored due time outlives its timer, so it is reported only while a valid timer backs it.
std::optional<QDateTime> DriveManager::lowSpacePollDue() const
{
    if (m_lowSpacePollTimer && m_lowSpacePollTimer->isValid())
        return m_lowSpacePollDue;
    return std::nullopt;
}

// Can be called after any change, as it works out the state afresh from settings, disks and the
// last read. Repeated calls do not pile up timers.
void DriveManager::scheduleLowSpacePoll()
{
    if (!onMainThread()) {
        QPointer<DriveManager> self(this);
        MainQueue::perform([self] {
            if (self)
                self->scheduleLowSpacePoll();
        });
        return;
    }
    NotificationManaging *notifications = NotificationManaging::shared();
    const bool enabled = notifications && notifications->isEnabled();
    const std::optional<double> threshold = LowSpaceRules::threshold(UserDefaults::standard());
    const bool hasCandidates = m_physicalDisks && LowSpaceRules::hasPollCandidates(*m_physicalDisks);
    const QDateTime now = pollClock();
    const LowSpaceRules::PollDecision decision =
        LowSpaceRules::pollDecision(enabled, threshold, hasCandidates, m_lastUsageRead, now);

    switch (decision.kind) {
    // Both cases drop the armed timer. After pollNow the next one is armed when the read has
    // finished.
    case LowSpaceRules::PollDecision::Kind::pollNow:
    case LowSpaceRules::PollDecision::Kind::off:
        if (m_lowSpacePollTimer)
            m_lowSpacePollTimer->invalidate();
        m_lowSpacePollTimer.reset();
        if (decision.kind == LowSpaceRules::PollDecision::Kind::pollNow)
            pollLowSpace();
        return;
    case LowSpaceRules::PollDecision::Kind::wait:
        break;
    }
    // An unrelated settings change keeps the armed timer.
    if (m_lowSpacePollTimer && m_lowSpacePollTimer->isValid() && m_lowSpacePollDue == decision.until)
        return;
    if (m_lowSpacePollTimer)
        m_lowSpacePollTimer->invalidate();
    m_lowSpacePollDue = decision.until;
    // A due time already past gives a delay of 0, not a negative one. A very distant one is cut to
    // the largest int, about 24 days in milliseconds; firing early is harmless because the timer
    // only asks for a new decision.
    const qint64 delay = std::max<qint64>(now.msecsTo(decision.until), 0);
    QPointer<DriveManager> self(this);
    m_lowSpacePollTimer = scheduler().schedule(int(std::min<qint64>(delay, std::numeric_limits<int>::max())), [self] {
        if (self)
            self->scheduleLowSpacePoll();
    });
}

// Does nothing while a read is running or when no candidate has a mount point. In the second case
// no timer is armed either, until scheduleLowSpacePoll is called again.
void DriveManager::pollLowSpace()
{
    if (m_isPollingLowSpace)
        return;
    QStringList mountPoints;
    if (m_physicalDisks) {
        for (const Volume &volume : LowSpaceRules::pollCandidates(*m_physicalDisks)) {
            if (volume.mountPoint)
                mountPoints << *volume.mountPoint;
        }
    }
    if (mountPoints.isEmpty())
        return;
    m_isPollingLowSpace = true;
    Log::drive().debug("Polling free space of %ld external volume(s).", {qlonglong(mountPoints.size())});

    QPointer<DriveManager> self(this);
    // The reader is copied out on the main thread, so the worker uses only its captured values.
    runInBackground(QoS::Utility, [self, mountPoints, read = m_environment.readUsage] {
        const auto outcomes = DiskListParser::readUsageConcurrently(mountPoints, read);
        MainQueue::perform([self, outcomes] {
            if (!self)
                return;
            // The flag and the read time have to be updated before scheduling again: a flag still
            // set would make an immediate poll return at once, and an old read time would make the
            // poll look due.
            self->m_isPollingLowSpace = false;
            self->m_lastUsageRead = pollClock();
            // The figures feed only the warning; the published list keeps the refresh's.
            const QList<PhysicalDisk> updated =
                LowSpaceRules::applyingPolledUsage(outcomes, self->m_physicalDisks.value_or(QList<PhysicalDisk>{}));
            if (NotificationManaging *notifications = NotificationManaging::shared()) {
                if (notifications->isEnabled())
                    notifications->diskUsagePolled(updated);
            }
            self->scheduleLowSpacePoll();
        });
    });
}

} // namespace larkspire
