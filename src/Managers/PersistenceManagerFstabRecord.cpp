#include "Managers/PersistenceManager.h"

#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/SymbolicText.h"

#include <QPointer>
#include <algorithm>

namespace larkspire {

void PersistenceManager::loadFstabRecord(const QString &fstab, bool readable, bool atRest)
{
    if (const std::optional<QStringList> stored = m_defaults.stringListValue(writtenFstabPairsKey)) {
        // One text per copy; a record from before copies were counted holds
        // each text once and reads as one copy of each.
        m_fstabRecord.texts = *stored;
    }
    if (!atRest) {
        // An install still runs (a killed run's): what it recorded ahead may
        // land yet. The record stays whole until the file is read after it.
        m_fstabRecordUnsettled = true;
        settleFstabRecordOnceInstallsEnd();
    } else if (readable) {
        settleFstabRecordAtStart(fstab);
    }
    fstabContentsDidChange(fstab);
}

void PersistenceManager::settleFstabRecordAtStart(const QString &fstab)
{
    if (m_defaults.stringListValue(writtenFstabPairsKey)) {
        // Pairs written ahead of an install that did not finish, or removed
        // by hand since: the file is what the record answers for.
        settleFstabRecord({}, fstab);
        return;
    }
    // Settings from before the record, once: the pairs in the app's exact
    // form that the saved lists account for (a blocked volume's under the
    // key the app writes for it, a saved custom mount point's) are taken
    // on as its own, so unblocking such a volume later still removes its
    // rule; of identical copies only one, the last. The record is written,
    // so this never runs again.
    QSet<QString> adopted;
    const QList<FstabRules::ManagedPair> pairs = FstabRules::managedPairs(fstab);
    for (auto pair = pairs.crbegin(); pair != pairs.crend(); ++pair) {
        if (!FstabRules::isAppForm(*pair) || adopted.contains(pair->recordText()))
            continue;
        const bool accounted =
            pair->kind == FstabRules::blockMarker
                ? std::any_of(m_blockedVolumes.cbegin(), m_blockedVolumes.cend(),
                              [&pair](const ManagedVolumeInfo &info) {
                                  return info.diskUUID + u'-' + info.volumeUUID == pair->key
                                         && info.volumeUUID.compare(pair->volumeUUID, Qt::CaseInsensitive) == 0;
                              })
                : std::any_of(m_customMountPoints.cbegin(), m_customMountPoints.cend(),
                              [&pair](const VolumeCustomMountPoint &point) {
                                  return point.id() == pair->key
                                         && point.volumeUUID.compare(pair->volumeUUID, Qt::CaseInsensitive) == 0;
                              });
        if (accounted) {
            adopted.insert(pair->recordText());
            m_fstabRecord.add(pair->recordText());
        }
    }
    saveWrittenFstabPairs();
}

void PersistenceManager::settleFstabRecordOnceInstallsEnd()
{
    Log::persistence().notice("An /etc/fstab update an earlier run started still runs; Larkspire's record of its "
                              "lines is checked once it has ended.");
    const QPointer<PersistenceManager> self(this);
    const std::shared_ptr<StartupBlockFstabAccess> access = m_fstabAccess;
    // First on the chain: every job after it works from the settled record.
    startupBlock().enqueueFstabJob([self, access](std::function<void()> done) {
        const FstabResult<SystemFstabContents> read = access->readSystemFstab();
        MainQueue::perform([self, read, done] {
            if (self) {
                self->m_fstabRecordUnsettled = false;
                if (read.ok()) {
                    const QString &text = read.value().text;
                    self->settleFstabRecordAtStart(text);
                    self->startupBlockRulesDidChange(
                        FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, text));
                    self->setFstabCustomMountRules(FstabRules::customMountRules(text));
                    self->fstabContentsDidChange(text);
                } else {
                    // Nothing is dropped unseen: the next job's reading settles it.
                    Log::persistence().error("The record of Larkspire's /etc/fstab lines stays as it was: %{public}s",
                                             {read.error().localizedDescription});
                }
            }
            done();
        });
    });
}

void PersistenceManager::saveWrittenFstabPairs()
{
    m_defaults.setValue(writtenFstabPairsKey, m_fstabRecord.sortedTexts());
}

void PersistenceManager::recordFstabPairsAhead(const QStringList &added, const QString &current)
{
    // The file as the job read it first: what an earlier install recorded
    // ahead but never wrote goes now, so it is not counted twice.
    FstabRules::FstabRecord record = m_fstabRecord.prunedTo(current);
    for (const QString &text : added)
        record.add(text);
    if (record == m_fstabRecord)
        return;
    m_fstabRecord = record;
    saveWrittenFstabPairs();
}

void PersistenceManager::settleFstabRecord(const QStringList &removed, const QString &text)
{
    FstabRules::FstabRecord record = m_fstabRecord;
    for (const QString &gone : removed)
        record.take(gone);
    record = record.prunedTo(text);
    if (record == m_fstabRecord)
        return;
    m_fstabRecord = record;
    saveWrittenFstabPairs();
}

void PersistenceManager::fstabContentsDidChange(const QString &text)
{
    m_fstabText = text;
    const FstabRules::FstabRecord &record = fstabRecord();
    const QList<FstabRules::ManagedPair> pairs = FstabRules::managedPairs(text);
    const QList<FstabRules::PairClaim> claims = record.claims(pairs);
    m_fstabHasRecordedBlockPair = false;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (pairs.at(i).kind == FstabRules::blockMarker && claims.at(i).owned)
            m_fstabHasRecordedBlockPair = true;
    }
    const QList<FstabRules::ForeignRule> foreign = FstabRules::foreignFstabRules(text, record);
    if (foreign == m_foreignFstabRules)
        return;
    m_foreignFstabRules = foreign;
    Q_EMIT foreignFstabRulesChanged();
}

void PersistenceManager::startupBlockPairsWillBeWritten(const QStringList &added, const QString &current)
{
    recordFstabPairsAhead(added, current);
}

void PersistenceManager::startupBlockPairsWritten(const QStringList &removed, const QString &text)
{
    settleFstabRecord(removed, text);
}

void PersistenceManager::removeForeignFstabRule(const FstabRules::ForeignRule &rule,
                                                CustomMountPointCompletion completion)
{
    const QPointer<PersistenceManager> self(this);
    const std::shared_ptr<StartupBlockFstabAccess> access = m_fstabAccess;
    startupBlock().enqueueFstabJob([=](std::function<void()> done) {
        const auto finish = [&](const CustomMountPointUpdateResult &result, const std::optional<QString> &text) {
            MainQueue::perform([self, completion, result, text, done] {
                if (self && text) {
                    self->settleFstabRecord({}, *text);
                    self->fstabContentsDidChange(*text);
                }
                if (completion)
                    completion(result);
                done();
            });
        };
        // A file changed meanwhile is read again once: the lines are removed
        // only where they still stand exactly as the user saw them.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const FstabResult<SystemFstabContents> read = access->readSystemFstab();
            if (!read.ok())
                return finish(customMountPointUpdateResult(read.error()), std::nullopt);
            const std::optional<QString> newText = FstabRules::removingForeignRule(read.value().text, rule);
            if (!newText) {
                //: The lines the user chose to remove from /etc/fstab were changed or removed meanwhile
                return finish(CustomMountPointUpdateResult::failure(SymbolicText::localized(
                                  "PersistenceManager", "Fstab Rule Changed Meanwhile",
                                  "These lines are no longer in /etc/fstab as shown; the list now shows the file "
                                  "as it is.")),
                              read.value().text);
            }
            const std::optional<FstabError> error = access->install(*newText, read.value().bytes);
            if (!error) {
                Log::persistence().notice("Removed %{public}ld /etc/fstab line(s) Larkspire did not write, as asked.",
                                          {qsizetype(rule.lines.size())});
                return finish(CustomMountPointUpdateResult::success(), *newText);
            }
            if (!error->is(FstabError::fileChanged) || attempt == 1)
                return finish(customMountPointUpdateResult(*error), std::nullopt);
            Log::persistence().notice("/etc/fstab changed during the update; retrying with the new contents.");
        }
    });
}

} // namespace larkspire
