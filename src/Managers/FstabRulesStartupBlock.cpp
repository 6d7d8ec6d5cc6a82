/*
 * Decides which volumes get a startup-blocking marker and entry in fstab, rewrites the text to
 * match, and judges from a disk's property list whether a volume may be blocked at all. The diff
 * sets the wanted volumes against the pairs in the text and yields candidates and removals. The
 * rewrite takes the removals out first, then appends the additions and returns the texts the
 * record needs to know those pairs again. Text, record and property lists are passed in and
 * results handed back, so no file is written and no command run here.
 */
#include "Managers/FstabRules.h"

#include "Utilities/PropertyList.h"
#include "Utilities/SymbolicText.h"
#include "Utilities/UUIDText.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <map>

namespace larkspire::FstabRules {
namespace {

// A value made of blanks comes back as an empty string, not as absent, so a caller that needs a
// real value still has to test for empty.
std::optional<QString> trimmedString(const std::optional<QVariantMap> &plist, const QString &key)
{
    if (!plist)
        return std::nullopt;
    const std::optional<QString> value = PlistRead::string(*plist, key);
    if (!value)
        return std::nullopt;
    return value->trimmed();
}

} // namespace

// The roles an APFS volume may carry and still be blocked. The match is exact, letter case
// included, and a single role outside this set is enough to refuse the volume.
const QSet<QString> &startupBlockAllowedAPFSRoles()
{
    static const QSet<QString> roles{QStringLiteral("Backup")};
    return roles;
}

// Sorts volumes by what has to happen to them: candidates need a pair, alreadyListed have some
// other entry that is left alone, removals have a pair of the app's that is no longer wanted.
// Nothing is changed here.
StartupBlockDiff startupBlockDiff(bool enabled, const QList<ManagedVolumeInfo> &blockedInfos, const QString &text,
                                  const FstabRecord &record)
{
    StartupBlockDiff diff;
    // Read without the record, so this cannot tell the app's own pairs from others. A volume with
    // a block pair of either sort is skipped below and gets no second one.
    diff.managedUUIDs = managedFstabVolumeUUIDs({blockMarker}, text);
    // A rule can be removed when the app wrote a pair of it; the removal takes
    // the app's copies alone, and the user's own pairs of the volume stay.
    QSet<QString> removable;
    const QList<ManagedPair> pairs = managedPairs(text);
    const QList<PairClaim> claims = record.claims(pairs);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        // Upper case, to compare equal with the keys of the wanted volumes; otherwise a rule
        // written in lower case would look unwanted and be removed.
        if (pairs.at(i).kind == blockMarker && claims.at(i).owned)
            removable.insert(pairs.at(i).volumeUUID.toUpper());
    }

    // Keyed by the canonical UUID, so one volume blocked twice in another
    // letter case is one wanted volume; the first record wins.
    std::map<QString, ManagedVolumeInfo> wanted;
    // With blocking off nothing is wanted, so there are no candidates and each removable volume
    // ends up in the removals.
    if (enabled) {
        for (const ManagedVolumeInfo &info : blockedInfos) {
            // A volume whose UUID does not parse is left out of every list, as no entry could name
            // it.
            const std::optional<QUuid> uuid = UUIDText::parse(info.volumeUUID);
            if (uuid)
                wanted.emplace(UUIDText::upper(*uuid), info);
        }
    }
    for (const auto &[key, info] : wanted) {
        if (diff.managedUUIDs.contains(key))
            continue;
        if (hasOtherFstabEntry(key, text))
            diff.alreadyListed.append(info);
        else
            diff.candidates.append(std::make_pair(key, info));
    }
    for (const QString &managed : removable) {
        if (wanted.find(managed) == wanted.end())
            diff.removals.insert(managed);
    }
    return diff;
}

namespace {

// The marker carries the UUID as the volume info spells it, the entry the one of the addition.
// They may differ in letter case, since isAppFormKey compares them without it. A disk UUID of
// "NONE" gives the key "NONE-<uuid>".
QStringList blockPairLines(const StartupBlockAddition &addition)
{
    return {blockMarker + u' ' + addition.info.diskUUID + u'-' + addition.info.volumeUUID,
            QStringLiteral("UUID=") + addition.uuid + QStringLiteral(" none ") + addition.fileSystemType
                + QStringLiteral(" rw,noauto")};
}

bool isWritable(const StartupBlockAddition &addition)
{
    // Only a pair the app will know again as its own is written.
    const QString markerKey = addition.info.diskUUID + u'-' + addition.info.volumeUUID;
    // These are conditions isAppForm also puts on a pair. If one failed, claims would never count
    // the written pair as owned, and a later removal would leave it in the file.
    return isStrictFstabUUID(addition.uuid) && isAcceptedTypeToken(addition.fileSystemType)
           && startupBlockFileSystemTypes().contains(addition.fileSystemType) && isAppFormKey(markerKey, addition.uuid);
}

} // namespace

// The returned recordTexts cover the additions alone; the texts of removed pairs come from
// removedRecordTexts. Additions that fail isWritable are handed back in skipped and the others are
// still written.
StartupBlockRewrite applyingStartupBlockChanges(const QString &text, const QSet<QString> &removing,
                                                const QList<StartupBlockAddition> &adding, const FstabRecord &record)
{
    QString contents = text;
    // Removal has to come before appending: claims takes the last copies of a text as the app's
    // own, so a new pair equal to an old one would be taken out in its place. Each pass reads the
    // shortened text afresh, so no line index goes stale.
    for (const QString &key : removing)
        contents = removingManagedFstabEntries(key, {blockMarker}, contents, record);

    QList<StartupBlockAddition> sorted = adding;
    // Sorted by UUID, so the order of the written pairs does not depend on the order the caller
    // found the disks in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const StartupBlockAddition &a, const StartupBlockAddition &b) { return a.uuid < b.uuid; });
    StartupBlockRewrite rewrite;
    QStringList lines;
    for (const StartupBlockAddition &addition : sorted) {
        if (!isWritable(addition)) {
            rewrite.skipped.append(addition);
            continue;
        }
        lines += blockPairLines(addition);
    }
    // The contents may still differ from the input here, because removals have already been
    // applied.
    if (lines.isEmpty()) {
        rewrite.contents = contents;
        return rewrite;
    }
    const AppendedLines appended = appendedLines(contents, lines, false);
    rewrite.contents = appended.contents;
    // This filters the same list with the same isWritable test, so the texts match the lines just
    // appended one for one.
    rewrite.recordTexts = startupBlockRecordTexts(sorted);
    // Without this note in the record, removingPairs could not tell that the line ending was added
    // and would leave it behind.
    if (appended.endingNote)
        rewrite.recordTexts.append(*appended.endingNote);
    return rewrite;
}

QStringList startupBlockRecordTexts(const QList<StartupBlockAddition> &written)
{
    QStringList texts;
    for (const StartupBlockAddition &addition : written) {
        if (!isWritable(addition))
            continue;
        const QStringList lines = blockPairLines(addition);
        // No empty line above is recorded, so on account of this text a removal never takes an
        // empty line standing over the pair.
        texts.append(FstabRecord::textOf(lines.at(0), lines.at(1), false));
    }
    return texts;
}

std::optional<QString> feedbackMessage(const StartupRuleChange &change, bool enabled, bool fromToggle)
{
    const qsizetype added = change.addedNames.size();
    const int removed = change.removedCount;
    // No change is normally silent; only switching the feature on with no rules to show for it
    // gets a message.
    if (added == 0 && removed <= 0) {
        if (change.ruleCount == 0 && enabled && fromToggle) {
            //: Startup blocking on, nothing to write yet
            return QCoreApplication::translate("FstabRules", "Block at Startup is on. Blocked disks get their startup "
                                                             "rule the next time they're connected.");
        }
        return std::nullopt;
    }
    if (removed == 0 && added == 1) {
        //: Startup rule added for one disk; %1 = the disk's name
        return QCoreApplication::translate("FstabRules", "“%1” is now blocked at startup.").arg(change.addedNames.first());
    }
    if (removed == 0) {
        //: Startup rules added; %n = how many disks
        const QString translated = QCoreApplication::translate("FstabRules", "startup.blocked.added", nullptr, int(added));
        // An unresolved key comes back from translate unchanged, which is how a missing
        // translation is noticed. The English text then stands in, for example "3 disks are now
        // blocked at startup."
        if (translated != QLatin1String("startup.blocked.added"))
            return translated;
        return QStringLiteral("%1 disks are now blocked at startup.").arg(QLocale().toString(added));
    }
    if (added > 0) {
        //: Startup rules changed
        return QCoreApplication::translate("FstabRules", "Startup blocking updated.");
    }
    // Only removals are left at this point: added is 0 and removed is not.
    if (enabled) {
        //: Startup rule removed
        return QCoreApplication::translate("FstabRules", "Startup block removed.");
    }
    //: Startup blocking turned off
    return QCoreApplication::translate("FstabRules", "Block at Startup is off. All startup rules were removed.");
}

// Turns a file system name or partition type into a type word, by substring and in table order.
// "Apple_HFS" gives "hfs" and "MS-DOS FAT32" gives "msdos".
std::optional<QString> mapFstabFileSystemType(const QString &name)
{
    const QString lowered = name.toLower();
    // "exfat" has to stand before "fat", which it contains; the other way round, exFAT volumes
    // would be mapped to "msdos".
    static const std::pair<const char *, const char *> table[] = {
        {"apfs", "apfs"},     {"hfs", "hfs"},     {"exfat", "exfat"}, {"msdos", "msdos"},
        {"dos_fat", "msdos"}, {"fat32", "msdos"}, {"fat", "msdos"},   {"ntfs", "ntfs"},
    };
    for (const auto &[word, type] : table) {
        if (lowered.contains(QLatin1String(word)))
            return QString::fromLatin1(type);
    }
    // An unknown name is kept as its letters and digits, so "Linux Swap" becomes "linuxswap". The
    // result need not be a supported type; callers check that themselves.
    QString kept;
    for (char32_t c : lowered.toUcs4()) {
        if (QChar::isLetterOrNumber(c))
            kept += QString::fromUcs4(&c, 1);
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

std::optional<QString> fstabFileSystemType(const std::optional<QVariantMap> &plist,
                                           const std::optional<QString> &fallback)
{
    QList<std::optional<QString>> tried;
    if (plist) {
        for (const char *key : {"FilesystemType", "FilesystemName", "Content"})
            tried.append(PlistRead::string(*plist, QString::fromLatin1(key)));
    }
    tried.append(fallback);
    // The first value that maps to anything wins, even to an unsupported type. Absent values and
    // those without a letter or digit fall through to the next.
    for (const std::optional<QString> &value : tried) {
        if (!value)
            continue;
        if (std::optional<QString> type = mapFstabFileSystemType(*value))
            return type;
    }
    return std::nullopt;
}

CustomMountPointFileSystem customMountPointFileSystem(const std::optional<QVariantMap> &plist,
                                                      const std::optional<QString> &fallback)
{
    const std::optional<QString> displayName = trimmedString(plist, QStringLiteral("FilesystemName"));
    const std::optional<QString> rawType = trimmedString(plist, QStringLiteral("FilesystemType"));
    // A stated type is compared whole, not by substring, so a driver type that merely contains
    // "ntfs" is not taken for it.
    if (rawType && !rawType->isEmpty()) {
        const QString lowered = rawType->toLower();
        if (startupBlockFileSystemTypes().contains(lowered))
            return CustomMountPointFileSystem::supported(lowered);
        return CustomMountPointFileSystem::unsupported(unsupportedFileSystemName(*rawType, displayName));
    }
    // Reached when the type is absent or blank; the name, the content type and then the fallback
    // decide.
    const std::optional<QString> mapped = fstabFileSystemType(plist, fallback);
    if (!mapped)
        return CustomMountPointFileSystem::unknown();
    if (startupBlockFileSystemTypes().contains(*mapped))
        return CustomMountPointFileSystem::supported(*mapped);
    return CustomMountPointFileSystem::unsupported(unsupportedFileSystemName(fallback.value_or(*mapped), displayName));
}

// Tests run from the mount point to the roles, and the first that fails gives the reason. What
// cannot be determined counts against the volume, since blocking a system volume could keep macOS
// from starting properly.
StartupBlockEligibility startupBlockEligibility(const QVariantMap &plist,
                                                const std::optional<QString> &bootAPFSContainer,
                                                const std::optional<QStringList> &apfsRoles)
{
    const QString mountPoint = PlistRead::string(plist, QStringLiteral("MountPoint")).value_or(QString()).trimmed();
    if (mountPoint == QLatin1String("/") || mountPoint.startsWith(QLatin1String("/System/Volumes/")))
        return StartupBlockEligibility::ineligible(QStringLiteral("it is a macOS system volume"));
    const std::optional<QString> container = PlistRead::string(plist, QStringLiteral("APFSContainerReference"));
    // This also guards the dereference of the boot container in the next test.
    if (container && !bootAPFSContainer)
        return StartupBlockEligibility::ineligible(
            QStringLiteral("the startup disk's APFS container could not be determined"));
    if (container && *container == *bootAPFSContainer)
        return StartupBlockEligibility::ineligible(QStringLiteral("it is in the startup disk's APFS container"));
    const std::optional<QString> type = PlistRead::string(plist, QStringLiteral("FilesystemType"));
    const QString lowered = type.value_or(QString()).toLower();
    if (!type || !startupBlockFileSystemTypes().contains(lowered))
        return StartupBlockEligibility::ineligible(
            QStringLiteral("its file system is not handled by a built-in macOS driver"));
    if (lowered == QLatin1String("apfs") || container) {
        // Absent roles mean the look-up failed, and refuse the volume. An empty list passes, as
        // all_of is true for it; "Backup" alone passes, "Backup" with "System" does not.
        const bool allowed = apfsRoles && std::all_of(apfsRoles->cbegin(), apfsRoles->cend(), [](const QString &role) {
                                 return startupBlockAllowedAPFSRoles().contains(role);
                             });
        if (!allowed)
            return StartupBlockEligibility::ineligible(QStringLiteral("it has a macOS system role"));
    }
    return StartupBlockEligibility::eligible(lowered);
}

} // namespace larkspire::FstabRules
