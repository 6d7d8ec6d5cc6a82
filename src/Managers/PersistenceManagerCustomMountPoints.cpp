#include "Managers/PersistenceManager.h"

#include "Managers/CustomMountPointValidator.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/SymbolicText.h"
#include "Utilities/UUIDText.h"

#include <QPointer>

namespace larkspire {
namespace {

using Result = PersistenceManager::CustomMountPointUpdateResult;
using Completion = PersistenceManager::CustomMountPointCompletion;

QString volumeBlockedMessage()
{
    //: Custom mount point blocked-volume error
    return SymbolicText::localized("PersistenceManager", "Custom Mount Point Volume Blocked",
                                   "This volume is blocked from mounting. Unblock it before giving it a custom "
                                   "mount point.");
}

/// Hands the result to the caller on the main thread, then lets the next job run.
void finishJob(const Completion &completion, const Result &result, const std::function<void()> &done)
{
    MainQueue::perform([completion, result, done] {
        if (completion)
            completion(result);
        done();
    });
}

/// The record of the pairs the app wrote, read where the store keeps it; none
/// once the store is gone.
std::optional<FstabRules::FstabRecord> recordOnTheMainThread(const QPointer<PersistenceManager> &self)
{
    return MainQueue::value([self]() -> std::optional<FstabRules::FstabRecord> {
               if (!self)
                   return std::nullopt;
               return self->fstabRecord();
           })
        .result();
}

} // namespace

std::optional<QString> PersistenceManager::customMountPointEntryID(const Volume &volume)
{
    if (!volume.stableVolumeUUID())
        return std::nullopt;
    return volume.diskUUID.value_or(volume.deviceIdentifier) + u'-' + volume.id;
}

std::optional<VolumeCustomMountPoint> PersistenceManager::customMountPoint(const Volume &volume) const
{
    const std::optional<QString> entryID = customMountPointEntryID(volume);
    if (!entryID)
        return std::nullopt;
    // Exact comparison: identities that differ in letter case are other volumes.
    for (const VolumeCustomMountPoint &point : m_customMountPoints) {
        if (point.id() == *entryID)
            return point;
    }
    return std::nullopt;
}

PersistenceManager::CustomMountPointUpdateResult PersistenceManager::customMountPointUpdateResult(
    const FstabError &error)
{
    if (error.is(FstabError::adminPromptCancelled))
        return Result::cancelled();
    //: Custom mount point system configuration error; %1 = the system's description
    return Result::failure(SymbolicText::localized("PersistenceManager", "Custom Mount Point System Save Error",
                                                   "The system mount rules could not be saved: %1")
                               .arg(error.localizedDescription));
}

void PersistenceManager::applyCustomMountPoint(const QString &path, const Volume &volume,
                                               CustomMountPointCompletion completion)
{
    if (isVolumeBlocked(volume)) {
        if (completion)
            completion(Result::failure(volumeBlockedMessage()));
        return;
    }
    const std::optional<QString> stableUUID = volume.stableVolumeUUID();
    const std::optional<QString> entryID = customMountPointEntryID(volume);
    if (!stableUUID || !entryID) {
        if (completion) {
            //: Custom mount point system configuration error
            completion(Result::failure(SymbolicText::localized(
                "PersistenceManager", "Custom Mount Point Requires UUID",
                "This volume has no stable UUID, so the system cannot mount it at a custom folder.")));
        }
        return;
    }

    const QPointer<PersistenceManager> self(this);
    const std::shared_ptr<StartupBlockFstabAccess> access = m_fstabAccess;
    const QString uuid = *stableUUID;
    const QString identifier = *entryID;
    startupBlock().enqueueFstabJob([=](std::function<void()> done) {
        const FstabRules::CustomMountPointFileSystem fileSystem =
            FstabRules::customMountPointFileSystem(access->diskInfo(volume.deviceIdentifier), volume.fileSystemType);
        switch (fileSystem.kind) {
        case FstabRules::CustomMountPointFileSystem::Kind::unknown:
            //: Custom mount point system configuration error
            finishJob(completion,
                      Result::failure(SymbolicText::localized(
                          "PersistenceManager", "Custom Mount Point Unsupported File System",
                          "The volume's file system could not be determined, so no custom mount point was set.")),
                      done);
            return;
        case FstabRules::CustomMountPointFileSystem::Kind::unsupported:
            Log::persistence().info("Custom mount point refused: file system %{public}s is not allowed.",
                                    {fileSystem.text});
            finishJob(completion, Result::failure(FstabRules::unsupportedFileSystemMessage(fileSystem.text)), done);
            return;
        case FstabRules::CustomMountPointFileSystem::Kind::supported:
            break;
        }

        const FstabResult<SystemFstabContents> read = access->readSystemFstab();
        if (!read.ok()) {
            finishJob(completion, customMountPointUpdateResult(read.error()), done);
            return;
        }
        const std::optional<FstabRules::FstabRecord> record = recordOnTheMainThread(self);
        if (!record) {
            done(); // the store is gone: nobody is left to tell
            return;
        }
        const FstabResult<FstabRules::CustomMountUpdate> updated =
            FstabRules::customMountUpdate(read.value().text, uuid, identifier, path, fileSystem.text, *record);
        if (!updated.ok()) {
            finishJob(completion, customMountPointUpdateResult(updated.error()), done);
            return;
        }

        // The volume may have been blocked since the request: its rule would
        // then mount what the user wants kept off.
        const std::optional<bool> blocked = MainQueue::value([self, volume]() -> std::optional<bool> {
                                                if (!self)
                                                    return std::nullopt;
                                                return self->isVolumeBlocked(volume);
                                            }).result();
        if (!blocked) {
            done(); // the store is gone: nobody is left to tell
            return;
        }
        if (*blocked) {
            finishJob(completion, Result::failure(volumeBlockedMessage()), done);
            return;
        }

        // The folder was checked when the user chose it; a component may have
        // been swapped for a link since. Checked again, link by link, right
        // before the rule naming it is written.
        if (const std::optional<QString> error = CustomMountPointValidator::writeTimeError(path)) {
            Log::persistence().error("Custom mount point refused at the write: the folder changed since it was checked.");
            finishJob(completion, Result::failure(*error), done);
            return;
        }

        const QString newText = updated.value().contents;
        QStringList removedTexts;
        bool installed = false;
        if (newText != read.value().text) {
            // On the record before the file can hold it, so that a kill
            // during the install leaves no pair the app would not know again.
            const QStringList added = updated.value().recordTexts();
            const QString current = read.value().text;
            if (!MainQueue::value([self, added, current] {
                     if (self)
                         self->recordFstabPairsAhead(added, current);
                     return !self.isNull();
                 }).result()) {
                done();
                return;
            }
            // A file changed underneath (someone else's edit) is not read
            // again: it fails like any other write, and the user decides anew.
            if (const std::optional<FstabError> error = access->install(newText, read.value().bytes)) {
                finishJob(completion, customMountPointUpdateResult(*error), done);
                return;
            }
            installed = true;
            removedTexts =
                FstabRules::removedRecordTexts(uuid, {FstabRules::customMountMarker}, read.value().text, *record);
        }

        const QList<FstabRules::CustomMountRule> rules = FstabRules::customMountRules(newText);
        MainQueue::perform([self, path, volume, rules, newText, installed, removedTexts, completion, done] {
            if (self) {
                if (installed)
                    self->settleFstabRecord(removedTexts, newText);
                self->saveCustomMountPoint(path, volume);
                self->setFstabCustomMountRules(rules);
                self->fstabContentsDidChange(newText);
            }
            if (completion)
                completion(Result::success());
            done();
        });
    });
}

void PersistenceManager::saveCustomMountPoint(const QString &path, const Volume &volume)
{
    const VolumeCustomMountPoint record{volume.id, volume.diskUUID.value_or(volume.deviceIdentifier), volume.name,
                                       path, std::nullopt};
    QList<VolumeCustomMountPoint> points = m_customMountPoints;
    // The volume's records under another identifier (its disk renumbered
    // since) went with their pairs: the file now names the one folder.
    points.removeIf([&record](const VolumeCustomMountPoint &point) {
        return point.id() != record.id() && point.volumeUUID == record.volumeUUID;
    });
    bool replaced = false;
    for (VolumeCustomMountPoint &point : points) {
        if (point.id() == record.id()) {
            point = record;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        points.append(record);
    setCustomMountPoints(points);
}

void PersistenceManager::removeCustomMountPoint(const Volume &volume, CustomMountPointCompletion completion)
{
    // Without a stable UUID there is no entry to look for; a record under the
    // device-based identifier still goes.
    const QString entryID =
        customMountPointEntryID(volume).value_or(volume.diskUUID.value_or(volume.deviceIdentifier) + u'-' + volume.id);
    removeCustomMountPoint(volume.stableVolumeUUID(), entryID, std::nullopt, std::move(completion));
}

void PersistenceManager::removeCustomMountPoint(const VolumeCustomMountPoint &info,
                                                CustomMountPointCompletion completion)
{
    const std::optional<QString> uuid =
        UUIDText::isUUID(info.volumeUUID) ? std::optional<QString>(info.volumeUUID) : std::nullopt;
    removeCustomMountPoint(uuid, info.id(), std::nullopt, std::move(completion));
}

void PersistenceManager::removeCustomMountRule(const FstabRules::CustomMountRule &rule,
                                               CustomMountPointCompletion completion)
{
    removeCustomMountPoint(std::optional<QString>(rule.volumeUUID), rule.identifier, rule, std::move(completion));
}

void PersistenceManager::removeCustomMountPoint(const std::optional<QString> &volumeUUID, const QString &entryID,
                                                const std::optional<FstabRules::CustomMountRule> &rule,
                                                CustomMountPointCompletion completion)
{
    const QPointer<PersistenceManager> self(this);
    const std::shared_ptr<StartupBlockFstabAccess> access = m_fstabAccess;
    startupBlock().enqueueFstabJob([=](std::function<void()> done) {
        std::optional<QList<FstabRules::CustomMountRule>> rules;
        std::optional<QString> fileText;
        QStringList removedTexts;
        if (volumeUUID) {
            const FstabResult<SystemFstabContents> read = access->readSystemFstab();
            if (!read.ok()) {
                finishJob(completion, customMountPointUpdateResult(read.error()), done);
                return;
            }
            const std::optional<FstabRules::FstabRecord> record = recordOnTheMainThread(self);
            if (!record) {
                done();
                return;
            }
            // Unasked, only the volume's pairs the app wrote go, whatever their
            // identifier; a rule the user picked goes exactly as it was shown.
            const QString &current = read.value().text;
            // An entry of the volume the app did not write would go on mounting
            // it at a folder of the user's: the volume would not come back to
            // its default place as the clear promises. Setting a folder meets
            // the same conflict; nothing changes.
            if (!rule && FstabRules::hasConflictingFstabEntry(*volumeUUID, current, *record)) {
                Log::persistence().notice("Custom mount point not cleared: /etc/fstab names the volume in an entry "
                                          "Larkspire did not write.");
                finishJob(completion, customMountPointUpdateResult(FstabRules::customMountConflictError()), done);
                return;
            }
            const QString newText =
                rule ? FstabRules::removingCustomMountRule(current, *rule, *record)
                     : FstabRules::removingManagedFstabEntries(*volumeUUID, {FstabRules::customMountMarker}, current,
                                                               *record);
            if (newText != current) {
                if (const std::optional<FstabError> error = access->install(newText, read.value().bytes)) {
                    finishJob(completion, customMountPointUpdateResult(*error), done);
                    return;
                }
                if (!rule)
                    removedTexts = FstabRules::removedRecordTexts(*volumeUUID, {FstabRules::customMountMarker},
                                                                  current, *record);
            }
            rules = FstabRules::customMountRules(newText);
            fileText = newText;
        }
        const bool byVolume = !rule;
        MainQueue::perform([self, volumeUUID, entryID, byVolume, rules, fileText, removedTexts, completion, done] {
            if (self) {
                QList<VolumeCustomMountPoint> points = self->m_customMountPoints;
                points.removeIf([&](const VolumeCustomMountPoint &point) {
                    if (point.id() == entryID)
                        return true;
                    // The volume's records under another identifier named pairs
                    // that went too.
                    return byVolume && volumeUUID && point.volumeUUID == *volumeUUID;
                });
                self->setCustomMountPoints(points);
                if (fileText)
                    self->settleFstabRecord(removedTexts, *fileText);
                if (rules)
                    self->setFstabCustomMountRules(*rules);
                if (fileText)
                    self->fstabContentsDidChange(*fileText);
            }
            if (completion)
                completion(Result::success());
            done();
        });
    });
}

} // namespace larkspire
