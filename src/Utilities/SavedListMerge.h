#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <algorithm>

namespace larkspire {

/// Joins two changes made to one saved list from the same starting point: the
/// change the application is about to write (`ours`, made from `base`) and the
/// one another program wrote into the settings file meanwhile (`theirs`).
/// Records are matched by identity (`idOf`). Neither side's change is lost:
/// the result is `theirs`, in its order, with the records we removed taken
/// out, the records we changed replaced, and the records we added appended.
/// A record they removed stays removed, even when we changed it (a rename
/// after a refresh must not bring back what the user took out); one both
/// sides added is ours. The order we gave our own records is kept only
/// where they did not change the list.
namespace SavedListMerge {

template <typename T, typename IdOf>
QList<T> merged(const QList<T> &base, const QList<T> &theirs, const QList<T> &ours, IdOf idOf)
{
    QSet<QString> inBase;
    for (const T &record : base)
        inBase.insert(idOf(record));
    QSet<QString> inOurs;
    for (const T &record : ours)
        inOurs.insert(idOf(record));

    QList<T> result;
    for (const T &record : theirs) {
        const QString id = idOf(record);
        if (inBase.contains(id) && !inOurs.contains(id))
            continue; // we removed it
        result.append(record);
    }
    QSet<QString> placed;
    for (const T &record : ours) {
        const QString id = idOf(record);
        if (placed.contains(id))
            continue; // one record per identity, the first
        placed.insert(id);
        const auto before = std::find_if(base.cbegin(), base.cend(), [&](const T &b) { return idOf(b) == id; });
        if (before != base.cend() && *before == record)
            continue; // untouched by us: theirs holds their version, or they removed it
        const auto at = std::find_if(result.begin(), result.end(), [&](const T &r) { return idOf(r) == id; });
        if (at != result.end())
            *at = record;
        else if (before == base.cend())
            result.append(record);
    }
    return result;
}

} // namespace SavedListMerge
} // namespace larkspire
