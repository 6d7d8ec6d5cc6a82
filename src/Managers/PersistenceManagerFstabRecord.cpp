#include "Managers/PersistenceManager.h"

#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/SymbolicText.h"

#include <QPointer>
#include <algorithm>

namespace larkspire {

bool PersistenceManager::isFstabPairRecorded(const FstabRules::ManagedPair &pair) const
{
    if (m_writtenFstabPairs.contains(pair.recordText()))
        return true;
    if (pair.kind == FstabRules::blockMarker)
        return startupBlockState().isRecorded(pair.recordText(), pair.volumeUUID);
    // A custom-mount pair under the identifier of a saved custom mount point.
    return std::any_of(m_customMountPoints.cbegin(), m_customMountPoints.cend(),
                       [&pair](const VolumeCustomMountPoint &point) {
                           return point.id() == pair.key
                                  && point.volumeUUID.compare(pair.volumeUUID, Qt::CaseInsensitive) == 0;
                       });
}

void PersistenceManager::loadFstabRecord(const QString &fstab)
{
    if (const std::optional<QStringList> stored = m_defaults.stringListValue(writtenFstabPairsKey)) {
        for (const QString &text : *stored)
            m_writtenFstabPairs.insert(text);
    } else {
        // Settings from before the record: the pairs the saved lists account
        // for are the app's own, so unblocking such a volume later still
        // removes its rule. Nothing else is taken on.
        // Kept in memory until the lists change: loading writes nothing.
        for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(fstab)) {
            if (isFstabPairRecorded(pair))
                m_writtenFstabPairs.insert(pair.recordText());
        }
        m_writtenFstabPairsUnsaved = !m_writtenFstabPairs.isEmpty();
    }
    fstabContentsDidChange(fstab);
    // What counts as the app's own follows the blocked list and the saved
    // custom mount points.
    const auto listsChanged = [this] {
        if (m_writtenFstabPairsUnsaved)
            saveWrittenFstabPairs();
        fstabContentsDidChange(m_fstabText);
    };
    connect(this, &PersistenceManager::blockedVolumesChanged, this, listsChanged);
    connect(this, &PersistenceManager::customMountPointsChanged, this, listsChanged);
}

void PersistenceManager::saveWrittenFstabPairs()
{
    QStringList list(m_writtenFstabPairs.cbegin(), m_writtenFstabPairs.cend());
    list.sort();
    m_defaults.setValue(writtenFstabPairsKey, list);
    m_writtenFstabPairsUnsaved = false;
}

void PersistenceManager::fstabContentsDidChange(const QString &text)
{
    m_fstabText = text;
    const auto recorded = [this](const FstabRules::ManagedPair &pair) { return isFstabPairRecorded(pair); };
    m_fstabHasRecordedBlockPair = false;
    for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(text)) {
        if (pair.kind == FstabRules::blockMarker && recorded(pair))
            m_fstabHasRecordedBlockPair = true;
    }
    const QList<FstabRules::ForeignRule> foreign = FstabRules::foreignFstabRules(text, recorded);
    if (foreign == m_foreignFstabRules)
        return;
    m_foreignFstabRules = foreign;
    Q_EMIT foreignFstabRulesChanged();
}

void PersistenceManager::startupBlockPairsWritten(const QStringList &added, const QStringList &removed)
{
    for (const QString &text : removed)
        m_writtenFstabPairs.remove(text);
    for (const QString &text : added)
        m_writtenFstabPairs.insert(text);
    saveWrittenFstabPairs();
}

void PersistenceManager::removeForeignFstabRule(const FstabRules::ForeignRule &rule,
                                                CustomMountPointCompletion completion)
{
    const QPointer<PersistenceManager> self(this);
    const std::shared_ptr<StartupBlockFstabAccess> access = m_fstabAccess;
    startupBlock().enqueueFstabJob([=](std::function<void()> done) {
        const auto finish = [&](const CustomMountPointUpdateResult &result, const std::optional<QString> &text) {
            MainQueue::perform([self, completion, result, text, done] {
                if (self && text)
                    self->fstabContentsDidChange(*text);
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
