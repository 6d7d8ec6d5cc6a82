#pragma once

#include "Models/DiskModels.h"
#include "Models/NetworkShare.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

namespace larkspire {

/// The Mount Again on Wake plan: the volumes and saved shares unmounted at
/// sleep or screen lock that are to be mounted again after wake or unlock, and
/// whether the unmount before sleep ran out of time. Stored as JSON data under
/// `defaultsKey` (by `StoredWakeRemountPlan`); every user reads it, changes the
/// value and writes it back on the main thread.
struct WakeRemountPlan {
    static inline const QString defaultsKey = QStringLiteral("larkspire_wakeRemountPlan_v1");

    struct Entry {
        /// The volume's stable volume UUID text, compared as exact text.
        QString volumeUUID;
        /// For notifications only.
        QString name;
        friend bool operator==(const Entry &, const Entry &) = default;
    };

    struct ShareEntry {
        QUuid shareID;
        /// For notifications only.
        QString name;
        friend bool operator==(const ShareEntry &, const ShareEntry &) = default;
    };

    QList<Entry> entries;
    QList<ShareEntry> shares;
    bool sleepTimedOut = false;
    /// The recorded volumes whose unmount had not ended when the sleep
    /// unmount timed out; absent when not known (then every recorded volume
    /// still mounted counts). Stored only when present.
    std::optional<QSet<QString>> unfinishedVolumeUUIDs;
    /// The recorded shares the sleep went on without: their unmount had not
    /// ended at the time-out, or their mount, under way at the signal, ended
    /// only after it. Named after wake when still mounted. Stored only when
    /// not empty.
    QSet<QUuid> unfinishedShareIDs;

    WakeRemountPlan() = default;
    /// One entry per volume with a stable UUID (the first of a UUID wins).
    explicit WakeRemountPlan(const QList<Volume> &volumes);
    /// As above, plus one share entry per share (the first of an id wins).
    WakeRemountPlan(const QList<NetworkShare> &shares, const QList<Volume> &volumes);

    /// This plan, then the entries and share entries of `other` it lacks;
    /// timed out when either is, with the unfinished volumes and shares of both.
    WakeRemountPlan adding(const WakeRemountPlan &other) const;
    /// Without the entries of the given volumes' stable UUIDs.
    WakeRemountPlan excluding(const QList<Volume> &volumes) const;
    /// Without the share entries of these ids.
    WakeRemountPlan excludingShares(const QSet<QUuid> &shareIDs) const;
    /// Names of the recorded volumes still mounted whose unmount had not ended,
    /// only when the sleep unmount timed out.
    QStringList unfinishedNames(const QSet<QString> &stillMounted) const;
    /// Names of the recorded shares still mounted that the sleep went on
    /// without (`unfinishedShareIDs`), only when the sleep unmount timed out.
    QStringList unfinishedShareNames(const QSet<QUuid> &stillMounted) const;
    /// The recorded volumes that are present and not mounted.
    QList<Entry> volumesToMount(const QSet<QString> &presentUUIDs, const QSet<QString> &mountedUUIDs) const;
    /// Nothing to mount again: such a plan is never stored.
    bool isEmpty() const { return entries.isEmpty() && shares.isEmpty(); }

    /// Compact JSON with every key.
    QByteArray toJson() const;
    /// Absent, with the reason in `error`, when the data is not a readable plan.
    static std::optional<WakeRemountPlan> fromJson(const QByteArray &data, QString *error = nullptr);

    friend bool operator==(const WakeRemountPlan &, const WakeRemountPlan &) = default;
};

} // namespace larkspire
