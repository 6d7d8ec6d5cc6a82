#pragma once

#include "Models/ManagedVolumeInfo.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace larkspire {

/// What the startup-block coordinator works from: the user's switch and the
/// blocked volumes at the moment a job starts.
struct StartupBlockState {
    bool enabled = false;
    QList<ManagedVolumeInfo> blockedInfos;
    /// The record of the managed pairs the app wrote ("marker\nentry").
    QSet<QString> writtenPairs;

    /// Whether the app wrote this startup-block pair: it is on the record, or
    /// it names a volume the user blocked (files written before the record).
    bool isRecorded(const QString &recordText, const QString &volumeUUID) const
    {
        if (writtenPairs.contains(recordText))
            return true;
        for (const ManagedVolumeInfo &info : blockedInfos) {
            if (info.volumeUUID.compare(volumeUUID, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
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
    /// Pairs a job wrote and recorded pairs it removed (record texts).
    virtual void startupBlockPairsWritten(const QStringList &added, const QStringList &removed)
    {
        Q_UNUSED(added);
        Q_UNUSED(removed);
    }
};

} // namespace larkspire
