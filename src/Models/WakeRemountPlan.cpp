/*
 * Builds, merges, filters and serialises the record of what to mount again. The constructors make
 * one entry per identifier, the adding and excluding methods return changed copies and leave their
 * own plan alone, and fromJson reads what toJson writes. Volumes are matched by exact text, shares
 * by QUuid value. An absent unfinishedVolumeUUIDs means "unknown" while an empty set means "none",
 * and merging, name look-up and JSON all keep the two apart.
 */
#include "Models/WakeRemountPlan.h"

#include "Utilities/UUIDText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace larkspire {
namespace {

// The constant false lets the entry readers report and return in one statement; fromJson ignores
// it and returns nullopt itself. With a null error the reason is dropped.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// The entry is assigned only after both fields pass, so a failure leaves it untouched. The UUID
// text is kept as written, with no check of its form, since volumes are compared as text.
bool readPlanEntry(const QJsonValue &value, WakeRemountPlan::Entry &entry, QString *error)
{
    if (!value.isObject())
        return fail(error, QStringLiteral("a volume entry is not an object"));
    const QJsonObject object = value.toObject();
    const QJsonValue uuid = object.value(QLatin1String("volumeUUID"));
    const QJsonValue name = object.value(QLatin1String("name"));
    // A missing key yields an undefined value, so this one test rejects absent, null and non-text
    // fields alike; an empty text passes.
    if (!uuid.isString() || !name.isString())
        return fail(error, QStringLiteral("a volume entry lacks its text \"volumeUUID\" or \"name\""));
    entry = {uuid.toString(), name.toString()};
    return true;
}

bool readShareEntry(const QJsonValue &value, WakeRemountPlan::ShareEntry &entry, QString *error)
{
    if (!value.isObject())
        return fail(error, QStringLiteral("a share entry is not an object"));
    const QJsonObject object = value.toObject();
    const QJsonValue id = object.value(QLatin1String("shareID"));
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!id.isString() || !name.isString())
        return fail(error, QStringLiteral("a share entry lacks its text \"shareID\" or \"name\""));
    // Share ids become QUuid values here, so later comparisons do not depend on how the text was
    // spelled. One id that does not parse makes the whole plan unreadable.
    const std::optional<QUuid> uuid = UUIDText::parse(id.toString());
    if (!uuid)
        return fail(error, QStringLiteral("a share entry's \"shareID\" is not a UUID"));
    entry = {*uuid, name.toString()};
    return true;
}

} // namespace

WakeRemountPlan::WakeRemountPlan(const QList<Volume> &volumes)
{
    QSet<QString> seen;
    for (const Volume &volume : volumes) {
        const std::optional<QString> uuid = volume.stableVolumeUUID();
        // A volume without a stable UUID could not be recognised again later, so it gets no entry.
        // Volumes with UUIDs A, B, A give the entries A, B, with the name of the first A.
        if (!uuid || seen.contains(*uuid))
            continue;
        seen.insert(*uuid);
        entries.append({*uuid, volume.name});
    }
}

// The delegated constructor has filled the volume entries before this body runs; the body adds
// only the shares, in list order.
WakeRemountPlan::WakeRemountPlan(const QList<NetworkShare> &shareList, const QList<Volume> &volumes)
    : WakeRemountPlan(volumes)
{
    QSet<QUuid> seen;
    for (const NetworkShare &share : shareList) {
        if (seen.contains(share.id))
            continue;
        seen.insert(share.id);
        shares.append({share.id, share.name});
    }
}

// The result starts as a copy of this plan, so its entries come first and its names win when both
// plans hold the same identifier.
WakeRemountPlan WakeRemountPlan::adding(const WakeRemountPlan &other) const
{
    WakeRemountPlan result = *this;
    QSet<QString> volumeUUIDs;
    for (const Entry &entry : entries)
        volumeUUIDs.insert(entry.volumeUUID);
    for (const Entry &entry : other.entries) {
        if (!volumeUUIDs.contains(entry.volumeUUID))
            result.entries.append(entry);
    }
    QSet<QUuid> shareIDs;
    for (const ShareEntry &entry : shares)
        shareIDs.insert(entry.shareID);
    for (const ShareEntry &entry : other.shares) {
        if (!shareIDs.contains(entry.shareID))
            result.shares.append(entry);
    }
    result.sleepTimedOut = sleepTimedOut || other.sleepTimedOut;
    // A time-out that did not say what was unfinished leaves it unknown.
    const bool unknown =
        (sleepTimedOut && !unfinishedVolumeUUIDs) || (other.sleepTimedOut && !other.unfinishedVolumeUUIDs);
    // Unknown outweighs a known set: if one plan timed out without a set and the other lists {A},
    // the result is absent, because keeping {A} would hide the first plan's unfinished volumes.
    // Otherwise {A} and {B} give {A, B}, and if only this plan has a set, the copy already holds
    // it.
    if (unknown)
        result.unfinishedVolumeUUIDs.reset();
    else if (other.unfinishedVolumeUUIDs)
        result.unfinishedVolumeUUIDs = unfinishedVolumeUUIDs.value_or(QSet<QString>()) + *other.unfinishedVolumeUUIDs;
    // The share set has no "unknown" state, so a plain union is enough.
    result.unfinishedShareIDs = unfinishedShareIDs + other.unfinishedShareIDs;
    return result;
}

// Only the entries are filtered. The unfinished set is carried over as it is; unfinishedNames
// walks the entries, so an identifier without an entry yields no name.
WakeRemountPlan WakeRemountPlan::excluding(const QList<Volume> &volumes) const
{
    QSet<QString> uuids;
    for (const Volume &volume : volumes) {
        if (const auto uuid = volume.stableVolumeUUID())
            uuids.insert(*uuid);
    }
    WakeRemountPlan result = *this;
    result.entries.removeIf([&uuids](const Entry &entry) { return uuids.contains(entry.volumeUUID); });
    return result;
}

WakeRemountPlan WakeRemountPlan::excludingShares(const QSet<QUuid> &shareIDs) const
{
    WakeRemountPlan result = *this;
    result.shares.removeIf([&shareIDs](const ShareEntry &entry) { return shareIDs.contains(entry.shareID); });
    // The ids leave the unfinished set as well as the list, so they are not written to the JSON
    // either.
    result.unfinishedShareIDs -= shareIDs;
    return result;
}

QStringList WakeRemountPlan::unfinishedNames(const QSet<QString> &stillMounted) const
{
    QStringList names;
    if (!sleepTimedOut)
        return names;
    for (const Entry &entry : entries) {
        // A volume whose unmount had ended and that is mounted again was
        // mounted by someone else, not left over by the sleep unmount.
        const bool unfinished = !unfinishedVolumeUUIDs || unfinishedVolumeUUIDs->contains(entry.volumeUUID);
        // With entries A, B, C, unfinished {A, B} and mounted {B, C}, only B is named; with the
        // unfinished set absent, B and C both are.
        if (unfinished && stillMounted.contains(entry.volumeUUID))
            names.append(entry.name);
    }
    return names;
}

QStringList WakeRemountPlan::unfinishedShareNames(const QSet<QUuid> &stillMounted) const
{
    QStringList names;
    if (!sleepTimedOut)
        return names;
    for (const ShareEntry &entry : shares) {
        // Unlike volumes, a share must be listed explicitly: an empty set names no share, even
        // after a time-out.
        if (unfinishedShareIDs.contains(entry.shareID) && stillMounted.contains(entry.shareID))
            names.append(entry.name);
    }
    return names;
}

QList<WakeRemountPlan::Entry> WakeRemountPlan::volumesToMount(const QSet<QString> &presentUUIDs,
                                                              const QSet<QString> &mountedUUIDs) const
{
    QList<Entry> result;
    for (const Entry &entry : entries) {
        // With entries A, B, C, present {A, B} and mounted {B}, only A is returned. C is passed
        // over but stays in the plan, so a later call with new sets can still return it.
        if (presentUUIDs.contains(entry.volumeUUID) && !mountedUUIDs.contains(entry.volumeUUID))
            result.append(entry);
    }
    return result;
}

QByteArray WakeRemountPlan::toJson() const
{
    QJsonArray entryArray;
    for (const Entry &entry : entries)
        entryArray.append(QJsonObject{{QStringLiteral("volumeUUID"), entry.volumeUUID},
                                      {QStringLiteral("name"), entry.name}});
    QJsonArray shareArray;
    for (const ShareEntry &entry : shares)
        shareArray.append(QJsonObject{{QStringLiteral("shareID"), UUIDText::upper(entry.shareID)},
                                      {QStringLiteral("name"), entry.name}});
    QJsonObject object{{QStringLiteral("entries"), entryArray},
                       {QStringLiteral("shares"), shareArray},
                       {QStringLiteral("sleepTimedOut"), sleepTimedOut}};
    // A present but empty set is written as an empty list, so that reading it back gives "none
    // unfinished" and not "unknown".
    if (unfinishedVolumeUUIDs) {
        QStringList uuids(unfinishedVolumeUUIDs->cbegin(), unfinishedVolumeUUIDs->cend());
        // QSet iterates in no fixed order; sorting makes equal sets produce the same bytes.
        uuids.sort();
        object.insert(QStringLiteral("unfinishedVolumeUUIDs"), QJsonArray::fromStringList(uuids));
    }
    // Leaving out an empty set loses nothing, because fromJson also ends with an empty set when
    // the key is missing.
    if (!unfinishedShareIDs.isEmpty()) {
        QStringList ids;
        for (const QUuid &id : unfinishedShareIDs)
            ids.append(UUIDText::upper(id));
        ids.sort();
        object.insert(QStringLiteral("unfinishedShareIDs"), QJsonArray::fromStringList(ids));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Reading stops at the first problem, and the partly filled plan is a local that is then
// discarded, so a caller gets a whole plan or none. On success the error text is not touched.
std::optional<WakeRemountPlan> WakeRemountPlan::fromJson(const QByteArray &data, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        fail(error, parseError.errorString());
        return std::nullopt;
    }
    if (!document.isObject()) {
        fail(error, QStringLiteral("the plan is not a JSON object"));
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    WakeRemountPlan plan;

    const QJsonValue entryValues = object.value(QLatin1String("entries"));
    // This is the one required key. The keys read below may be missing or null and then keep the
    // plan's defaults, but a value of the wrong type rejects the plan.
    if (!entryValues.isArray()) {
        fail(error, QStringLiteral("\"entries\" is missing or not a list"));
        return std::nullopt;
    }
    for (const QJsonValue &value : entryValues.toArray()) {
        Entry entry;
        if (!readPlanEntry(value, entry, error))
            return std::nullopt;
        plan.entries.append(entry);
    }

    const QJsonValue shareValues = object.value(QLatin1String("shares"));
    if (shareValues.isArray()) {
        for (const QJsonValue &value : shareValues.toArray()) {
            ShareEntry entry;
            if (!readShareEntry(value, entry, error))
                return std::nullopt;
            plan.shares.append(entry);
        }
    } else if (!shareValues.isUndefined() && !shareValues.isNull()) {
        fail(error, QStringLiteral("\"shares\" is not a list"));
        return std::nullopt;
    }

    const QJsonValue timedOut = object.value(QLatin1String("sleepTimedOut"));
    if (timedOut.isBool()) {
        plan.sleepTimedOut = timedOut.toBool();
    } else if (!timedOut.isUndefined() && !timedOut.isNull()) {
        fail(error, QStringLiteral("\"sleepTimedOut\" is not a Boolean"));
        return std::nullopt;
    }

    const QJsonValue unfinished = object.value(QLatin1String("unfinishedVolumeUUIDs"));
    if (unfinished.isArray()) {
        // The set is collected locally and assigned after the loop, so an empty list still makes
        // the optional present.
        QSet<QString> uuids;
        for (const QJsonValue &value : unfinished.toArray()) {
            if (!value.isString()) {
                fail(error, QStringLiteral("\"unfinishedVolumeUUIDs\" holds a value that is not text"));
                return std::nullopt;
            }
            uuids.insert(value.toString());
        }
        plan.unfinishedVolumeUUIDs = uuids;
    } else if (!unfinished.isUndefined() && !unfinished.isNull()) {
        fail(error, QStringLiteral("\"unfinishedVolumeUUIDs\" is not a list"));
        return std::nullopt;
    }

    const QJsonValue unfinishedShares = object.value(QLatin1String("unfinishedShareIDs"));
    if (unfinishedShares.isArray()) {
        for (const QJsonValue &value : unfinishedShares.toArray()) {
            // Non-text values and texts that do not parse both end as nullopt, so the single check
            // below covers them.
            const std::optional<QUuid> id = value.isString() ? UUIDText::parse(value.toString()) : std::nullopt;
            if (!id) {
                fail(error, QStringLiteral("\"unfinishedShareIDs\" holds a value that is not a UUID"));
                return std::nullopt;
            }
            plan.unfinishedShareIDs.insert(*id);
        }
    } else if (!unfinishedShares.isUndefined() && !unfinishedShares.isNull()) {
        fail(error, QStringLiteral("\"unfinishedShareIDs\" is not a list"));
        return std::nullopt;
    }
    return plan;
}

} // namespace larkspire
