#pragma once

#include "Managers/FstabRules.h"
#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace larkspire {

/// What the startup-block coordinator works from: the user's switch, the
/// blocked volumes and the record of the pairs the app wrote, at the moment a
/// job starts.
struct StartupBlockState {
    bool enabled = false;
    QList<ManagedVolumeInfo> blockedInfos;
    FstabRules::FstabRecord record;
};

/// The object the startup-block coordinator serves (the settings store). The
/// coordinator calls it on the main thread only, and not at all once it is gone.
class StartupBlockHost {
public:
    virtual ~StartupBlockHost() = default;
    virtual StartupBlockState startupBlockState() const = 0;
    virtual void startupBlockUpdateInProgress(bool inProgress) = 0;
    /// The upper-case volume UUIDs the managed startup-block entries now name.
    virtual void startupBlockRulesDidChange(const QSet<QString> &volumeUUIDs) = 0;
    /// The confirmation of a successful update the user started.
    virtual void startupBlockDidUpdate(const QString &message) = 0;
    virtual void startupBlockDidFail(const QString &title, const QString &message) = 0;
    /// The file's text after a job read or wrote it.
    virtual void fstabContentsDidChange(const QString &text) { Q_UNUSED(text); }
    /// Before an install runs: the record texts of the pairs it will write, to
    /// be on the record (and saved) before the file can hold them, and the
    /// file as the job read it, which the record is first brought in line with.
    virtual void startupBlockPairsWillBeWritten(const QStringList &added, const QString &current)
    {
        Q_UNUSED(added);
        Q_UNUSED(current);
    }
    /// After an install succeeded: the recorded pairs it removed, and the
    /// file's new text, whose pairs are all the record keeps.
    virtual void startupBlockPairsWritten(const QStringList &removed, const QString &text)
    {
        Q_UNUSED(removed);
        Q_UNUSED(text);
    }
};

} // namespace larkspire
