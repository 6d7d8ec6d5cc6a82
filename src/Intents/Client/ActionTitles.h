#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace larkspire {

/// The titles under which `larkspire-shortcuts` runs the application's
/// actions: the English ones the application knows them by, and the same in
/// the interface language, which the client shows and accepts beside them.
class ActionTitles {
    Q_DECLARE_TR_FUNCTIONS(ActionTitles)
public:
    /// The English titles, in the order the usage lists them.
    static QStringList english();
    /// An English title in the interface language (itself without a translation).
    static QString inInterfaceLanguage(const QString &englishTitle);
    /// The English title of `typed` when it is one of the titles in English or
    /// in the interface language (letter case aside); else `typed` unchanged.
    static QString englishOf(const QString &typed);
    /// An App Shortcut's phrase in the interface language: `text` is the
    /// phrase before the application's name, as the table of App Shortcuts
    /// holds it.
    static QString phraseInInterfaceLanguage(const QString &text, const QString &applicationName);
};

} // namespace larkspire
