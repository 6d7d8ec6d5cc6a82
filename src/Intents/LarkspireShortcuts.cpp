/*
 * Describes the offered shortcuts as plain data, built from literals through one helper. An entry
 * is tied to its action only by the text of the type name, so the compiler does not notice when an
 * intent is renamed and its entry is not.
 */
#include "Intents/LarkspireShortcuts.h"

#include <QStringList>

namespace larkspire {
namespace {

// Phrase texts are taken over unchanged and must bring their own final blank: "Mount all volumes
// with " is spoken as "Mount all volumes with Larkspire". The parameter is left unset.
AppShortcut shortcut(const char *intentType, const QStringList &phraseTexts, const char *shortTitle,
                     const char *systemImageName)
{
    AppShortcut entry;
    entry.intentType = QString::fromLatin1(intentType);
    for (const QString &text : phraseTexts)
        entry.phrases.append(AppShortcutPhrase{text});
    entry.shortTitle = QString::fromUtf8(shortTitle);
    entry.systemImageName = QString::fromLatin1(systemImageName);
    return entry;
}

} // namespace

QList<AppShortcut> LarkspireShortcuts::appShortcuts()
{
    // The titles repeat those of the intents by hand, for example "Mount Network Share" for
    // MountShareIntent, so a change to one has to be made in both places.
    return {
        shortcut("MountAllIntent", {QStringLiteral("Mount all volumes with "), QStringLiteral("Mount all drives with ")},
                 "Mount All Volumes", "externaldrive.badge.plus"),
        shortcut("UnmountAllIntent",
                 {QStringLiteral("Unmount all volumes with "), QStringLiteral("Unmount all drives with ")},
                 "Unmount All Volumes", "eject"),
        shortcut("EjectAllIntent",
                 {QStringLiteral("Eject all external disks with "), QStringLiteral("Eject all drives with ")},
                 "Eject All External Disks", "eject.circle"),
        shortcut("MountShareIntent", {QStringLiteral("Mount a network share with ")}, "Mount Network Share",
                 "network"),
        shortcut("UnmountShareIntent", {QStringLiteral("Unmount a network share with ")}, "Unmount Network Share",
                 "network.slash"),
        shortcut("MountAllSharesIntent", {QStringLiteral("Mount all network shares with ")},
                 "Mount All Network Shares", "network"),
        shortcut("UnmountAllSharesIntent", {QStringLiteral("Unmount all network shares with ")},
                 "Unmount All Network Shares", "network.slash"),
        shortcut("MountVolumeIntent", {QStringLiteral("Mount a volume with ")}, "Mount Volume",
                 "externaldrive.badge.plus"),
        shortcut("UnmountVolumeIntent", {QStringLiteral("Unmount a volume with ")}, "Unmount Volume", "eject"),
        shortcut("EjectVolumeIntent", {QStringLiteral("Eject a volume with ")}, "Eject Volume", "eject.fill"),
    };
}

} // namespace larkspire
