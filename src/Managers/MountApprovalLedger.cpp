/*
 * Tells whether an announced mount may still pass and whether a mount came soon after its disk
 * appeared. Lookups use lower-cased keys, so whoever fills the maps directly must lower-case them
 * too.
 */
#include "Managers/MountApprovalLedger.h"

#include <QStringList>

namespace larkspire {

bool MountApprovalLedger::consumeApproval(const std::optional<QString> &bsdName,
                                          const std::optional<QString> &volumeUUID,
                                          const std::optional<QString> &diskUUID)
{
    QStringList keys;
    for (const auto *given : {&bsdName, &volumeUUID, &diskUUID})
        if (*given)
            keys.append((*given)->toLower());
    if (keys.isEmpty())
        return false;

    const QDateTime current = now();
    // Purged before the lookup, so an approval that expires exactly now no longer counts.
    approvals.removeIf([&current](const auto &entry) { return entry.value() <= current; });
    // Stops at the first match: one call uses up one entry at most.
    for (const QString &key : keys)
        if (approvals.remove(key) > 0)
            return true;
    return false;
}

bool MountApprovalLedger::isAutomaticMount(const std::optional<QString> &bsdName)
{
    if (!bsdName)
        return true;
    const QString key = bsdName->toLower();
    const QDateTime current = now();
    const auto found = appearances.constFind(key);
    // The first sighting is not renewed: after 14,999 ms a mount is still automatic, at 15,000 ms
    // no longer.
    if (found != appearances.cend())
        return found.value().msecsTo(current) < automaticMountWindowMs;
    appearances.insert(key, current);
    return true;
}

void MountApprovalLedger::withdrawApproval(const QString &key, const QDateTime &expiry)
{
    const QString lowered = key.toLower();
    const auto found = approvals.constFind(lowered);
    if (found != approvals.cend() && found.value() == expiry)
        approvals.remove(lowered);
}

} // namespace larkspire
