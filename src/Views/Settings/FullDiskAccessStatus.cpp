/*
 * Runs the probe away from the main thread and carries its answer back there, where the value is
 * stored before the signal goes out.
 */
#include "Views/Settings/FullDiskAccessStatus.h"

#include "Utilities/Dispatch.h"
#include "Utilities/FullDiskAccessChecker.h"
#include "Utilities/MainQueue.h"

#include <QPointer>

namespace larkspire {

FullDiskAccessStatus::FullDiskAccessStatus(Probe probe, QObject *parent)
    : QObject(parent), m_probe(probe ? std::move(probe) : Probe(&FullDiskAccessChecker::currentlyGranted))
{
}

bool FullDiskAccessStatus::isSandboxed()
{
    return qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID");
}

void FullDiskAccessStatus::refresh()
{
    if (isSandboxed())
        return;
    QPointer<FullDiskAccessStatus> self(this);
    Dispatch::global(
        [self, probe = m_probe] {
            // The task works on its own copy of the probe, so it doesn't touch the object, which
            // may be destroyed meanwhile; `self` is checked back on the main thread.
            const bool granted = probe();
            MainQueue::perform([self, granted] {
                if (!self)
                    return;
                self->m_granted = granted;
                Q_EMIT self->grantedChanged();
            });
        },
        QoS::UserInitiated);
}

} // namespace larkspire
