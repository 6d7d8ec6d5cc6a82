/*
 * Puts a question in front of unmounting or ejecting when Time Machine is writing to one of the
 * volumes concerned. Each entry point gathers its volumes and hands them to
 * confirmingTimeMachineBackup with a proceed action and, for the "all" variants, a skip action
 * that handles whatever the backup does not touch. The tmutil call runs in the background, while
 * the decision and the alert run on the main queue. Callbacks hold the manager through a QPointer,
 * because the answer may come after it is gone.
 */
#include "Managers/DriveManager.h"

#include "Managers/TimeMachineBackupRules.h"
#include "Managers/VolumeOperationSupport.h"
#include "Utilities/MainQueue.h"
#include "Utilities/Shell.h"

#include <QCoreApplication>
#include <QPointer>

namespace larkspire {
namespace {

QString unmountAnywayTitle()
{
    //: Button: unmount during a Time Machine backup
    return QCoreApplication::translate("DriveManager", "Unmount Anyway");
}

QString ejectAnywayTitle()
{
    //: Button: eject during a Time Machine backup
    return QCoreApplication::translate("DriveManager", "Eject Anyway");
}

QSet<QString> idsOf(const QList<Volume> &volumes)
{
    QSet<QString> ids;
    for (const Volume &volume : volumes)
        ids.insert(volume.id);
    return ids;
}

} // namespace

// Runs proceed at once, before returning, if no mounted Time Machine volume is involved. Otherwise
// it returns first, and proceed runs later on the main queue or from the alert, so callers must
// not rely on the work being done on return.
void DriveManager::confirmingTimeMachineBackup(const QList<Volume> &volumes, const QString &proceedTitle,
                                               std::function<void()> proceed,
                                               std::function<void(const QList<Volume> &)> skip)
{
    // An unmounted backup volume does not count, and an empty list yields false, so both go
    // straight to proceed without starting tmutil.
    const bool involvesBackupVolume = std::any_of(volumes.cbegin(), volumes.cend(), [](const Volume &volume) {
        return volume.isMounted && volume.isTimeMachine;
    });
    if (!involvesBackupVolume) {
        if (proceed)
            proceed();
        return;
    }
    QPointer<DriveManager> self(this);
    runInBackground(QoS::UserInitiated, [=] {
        // Only the printed status counts: a failing or silent tmutil reads as "not running".
        const ProcessResult result =
            runProcess(VolumeOperationSupport::tmutilPath(), {QStringLiteral("status")}, std::nullopt,
                       tmutilStatusTimeout);
        const QList<Volume> affected =
            TimeMachineBackupRules::volumesBeingBackedUp(volumes, TimeMachineBackupRules::status(result.stdout));
        MainQueue::perform([=] {
            // With the manager gone, neither proceed nor skip is called.
            if (!self)
                return;
            if (affected.isEmpty()) {
                if (proceed)
                    proceed();
                return;
            }
            TimeMachineBackupAppAlert question;
            question.proceedTitle = proceedTitle;
            question.onProceed = proceed;
            // The affected volumes are bound here, so the alert can call onSkip without arguments.
            // The single-item callers pass an empty skip, which makes declining a no-op.
            question.onSkip = [skip, affected] {
                if (skip)
                    skip(affected);
            };
            AppAlert alert;
            //: Alert title before unmounting or ejecting a volume a backup is writing to
            alert.title = QCoreApplication::translate("DriveManager", "Time Machine is backing up to “%1”")
                              .arg(affected.first().name);
            //: Alert message: Time Machine backup in progress
            alert.message = QCoreApplication::translate(
                "DriveManager", "Unmounting it now stops the backup. Time Machine tries again at its next backup.");
            alert.kind = AppAlertKind::timeMachineBackup(std::move(question));
            alert.style = AppAlert::Style::warning;
            self->setUserActionError(alert);
        });
    });
}

void DriveManager::unmountAllAskingAboutTimeMachine()
{
    // Taken once and captured by both callbacks, so the answer applies to the volumes that were
    // checked, not to ones that appeared while the question was open.
    const QList<Volume> candidates = unmountAllCandidates();
    QPointer<DriveManager> self(this);
    confirmingTimeMachineBackup(
        candidates, unmountAnywayTitle(),
        [self, candidates] {
            if (self)
                self->unmountAllDrives(candidates, true, true);
        },
        [self, candidates](const QList<Volume> &affected) {
            if (!self)
                return;
            const QSet<QString> left = idsOf(affected);
            QList<Volume> others;
            // With candidates A, B and C and a backup writing to B, left holds B's id and others
            // becomes A and C.
            for (const Volume &volume : candidates) {
                if (!left.contains(volume.id))
                    others.append(volume);
            }
            // If the backup touches every candidate, nothing remains and no unmount is started.
            if (!others.isEmpty())
                self->unmountAllDrives(others, true, true);
        });
}

void DriveManager::ejectAllAskingAboutTimeMachine()
{
    const QList<PhysicalDisk> disks = ejectAllCandidates();
    // The backup check works on volumes, so the disks are flattened here; the disks themselves are
    // kept for the eject.
    QList<Volume> volumes;
    for (const PhysicalDisk &disk : disks)
        volumes += disk.allVolumes();
    QPointer<DriveManager> self(this);
    confirmingTimeMachineBackup(
        volumes, ejectAnywayTitle(),
        [self, disks] {
            if (self)
                self->ejectAllDisks(disks, true);
        },
        [self, disks](const QList<Volume> &affected) {
            if (!self)
                return;
            const QSet<QString> left = idsOf(affected);
            QList<PhysicalDisk> others;
            for (const PhysicalDisk &disk : disks) {
                const QList<Volume> own = disk.allVolumes();
                // One affected volume holds back its whole disk. If disk 1 has volumes A and B,
                // disk 2 has C, and B is being backed up, only disk 2 is ejected.
                const bool holdsAffected =
                    std::any_of(own.cbegin(), own.cend(), [&left](const Volume &v) { return left.contains(v.id); });
                if (!holdsAffected)
                    others.append(disk);
            }
            if (!others.isEmpty())
                self->ejectAllDisks(others, true);
        });
}

void DriveManager::unmountAskingAboutTimeMachine(const Volume &volume)
{
    QPointer<DriveManager> self(this);
    confirmingTimeMachineBackup(
        {volume}, unmountAnywayTitle(),
        [self, volume] {
            if (self)
                self->unmount(volume, true);
        },
        {});
}

void DriveManager::ejectAskingAboutTimeMachine(const PhysicalDisk &disk)
{
    QPointer<DriveManager> self(this);
    confirmingTimeMachineBackup(
        disk.allVolumes(), ejectAnywayTitle(),
        [self, disk] {
            if (self)
                self->eject(disk, true);
        },
        {});
}

} // namespace larkspire
