#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVariant>

namespace larkspire {

/// The interface language of this run, chosen once before any window is built:
/// the first stored "AppleLanguages" entry, else the system's interface
/// languages, picks one of the shipped catalogues (through the fixed table of
/// `LanguageSelection`). Qt's own catalogue of that language (its dialogs'
/// and the command-line parser's texts) is loaded first, then the English
/// catalogue (plural wording) and the chosen one over them; the default
/// `QLocale` follows the choice. The catalogues and the previous default
/// locale are given back when the object goes.
class InterfaceLanguage {
public:
    InterfaceLanguage() = default;
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage &) = delete;
    InterfaceLanguage &operator=(const InterfaceLanguage &) = delete;

    /// Installs the catalogues for `appleLanguages` (the stored value, any type)
    /// or else `systemLanguages`; returns the picker code in use ("en", "fr", …).
    QString install(const QVariant &appleLanguages, const QStringList &systemLanguages);

    /// For a program beside the running application (a second start, the
    /// Shortcuts client): as `install`, with the value stored in the
    /// application's settings file, read without touching the file (a damaged
    /// one is the application's to set aside), and the system's languages.
    QString installBesideApplication();

    /// The resource of a picker code's catalogue, from a fixed table; empty for
    /// a code without one. No stored text ever becomes part of the path.
    static QString cataloguePath(const QString &code);

    /// The file of Qt's own catalogue for a picker code, from a fixed table
    /// (Debian's qt6-translations-l10n installs them); empty for English and
    /// for a code without one.
    static QString qtCataloguePath(const QString &code);

private:
    QTranslator m_qt;
    QTranslator m_english;
    QTranslator m_chosen;
    bool m_installedQt = false;
    bool m_installedEnglish = false;
    bool m_installedChosen = false;
    bool m_changedLocale = false;
    QLocale m_previousLocale;
};

} // namespace larkspire
