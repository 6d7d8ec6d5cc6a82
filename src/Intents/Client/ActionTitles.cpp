/*
 * Translates action titles and App Shortcut phrases between their English form and the interface
 * language, using two fixed tables. The English title serves as the key: englishOf() leads from
 * what was typed back to it, and inInterfaceLanguage() from it to the text to show. The tables
 * hold only marked English text; the translation is looked up at each call, so nothing is cached
 * here. Text that is in neither table comes back in English or as it was given, never as an error.
 */
#include "Intents/Client/ActionTitles.h"

namespace larkspire {
namespace {

// The order of the fields matters: QT_TRANSLATE_NOOP3 expands to a braced pair of source and
// comment that fills them by position.
struct Text {
    const char *source;
    // Part of the catalogue key, not just a note: translate() must get the same comment the text
    // was marked with, or the translation is not found.
    const char *comment;
};

// The application's action titles; the catalogues hold their translations
// under this context.
constexpr Text titles[] = {
    QT_TRANSLATE_NOOP3("ActionTitles", "Mount All Volumes", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Unmount All Volumes", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Eject All External Disks", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Mount All Network Shares", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Unmount All Network Shares", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Get Mounted Volumes", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Get Network Shares", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Mount Volume", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Unmount Volume", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Eject Volume", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Is Volume Mounted", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Mount Network Share", "Shortcuts action title"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Unmount Network Share", "Shortcuts action title"),
};

// The App Shortcuts' phrases, "%1" standing for the application's name.
constexpr Text phrases[] = {
    QT_TRANSLATE_NOOP3("ActionTitles", "Mount all volumes with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Mount all drives with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Unmount all volumes with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Unmount all drives with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Eject all external disks with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Eject all drives with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Mount a network share with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Unmount a network share with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Mount all network shares with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Unmount all network shares with %1",
                       "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Mount a volume with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Unmount a volume with %1", "App Shortcut phrase"),
    QT_TRANSLATE_NOOP3("ActionTitles", "Eject a volume with %1", "App Shortcut phrase"),
};

} // namespace

QStringList ActionTitles::english()
{
    QStringList list;
    for (const auto &title : titles)
        list.append(QString::fromUtf8(title.source));
    return list;
}

QString ActionTitles::inInterfaceLanguage(const QString &englishTitle)
{
    // The match is exact, case included. Sources are compared as Latin-1 here but decoded as UTF-8
    // in english(), so table entries have to stay plain ASCII for the two to agree.
    for (const auto &title : titles) {
        if (englishTitle == QLatin1String(title.source))
            return QCoreApplication::translate("ActionTitles", title.source, title.comment);
    }
    return englishTitle;
}

QString ActionTitles::englishOf(const QString &typed)
{
    // English and translated titles are both accepted in any letter case, whatever the interface
    // language: "mount all volumes" gives "Mount All Volumes". The first match in table order
    // wins, should two translations read the same.
    for (const auto &title : titles) {
        const QString english = QString::fromUtf8(title.source);
        if (typed.compare(english, Qt::CaseInsensitive) == 0
            || typed.compare(inInterfaceLanguage(english), Qt::CaseInsensitive) == 0)
            return english;
    }
    // Unknown text is returned unchanged, so a caller can tell it from a title only by looking it
    // up in english().
    return typed;
}

QString ActionTitles::phraseInInterfaceLanguage(const QString &text, const QString &applicationName)
{
    // The text is the part of the phrase before the name, its final space included: "Mount all
    // volumes with " becomes the key "Mount all volumes with %1". Looking up the whole phrase lets
    // a translation put the name elsewhere in the sentence.
    const QString key = text + QStringLiteral("%1");
    for (const auto &phrase : phrases) {
        if (key == QLatin1String(phrase.source))
            return QCoreApplication::translate("ActionTitles", phrase.source, phrase.comment).arg(applicationName);
    }
    return text + applicationName;
}

} // namespace larkspire
