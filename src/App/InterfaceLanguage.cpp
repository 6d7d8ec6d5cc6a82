#include "App/InterfaceLanguage.h"

#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/SystemInfo.h"
#include "Platform/UserDefaults.h"
#include "Utilities/LanguageSelection.h"
#include "Utilities/Log.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <array>
#include <utility>

namespace larkspire {
namespace {

// Picker code → catalogue resource (built from resources/translations/).
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 7> catalogues{{
    {u"en", u":/i18n/larkspire_en.qm"},
    {u"fr", u":/i18n/larkspire_fr.qm"},
    {u"uk", u":/i18n/larkspire_uk.qm"},
    {u"ru", u":/i18n/larkspire_ru.qm"},
    {u"vi", u":/i18n/larkspire_vi.qm"},
    {u"zh-Hans", u":/i18n/larkspire_zh_Hans.qm"},
    {u"zh-Hant", u":/i18n/larkspire_zh_Hant.qm"},
}};

// Picker code → Qt's catalogue of that language (Qt names Chinese by region).
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 6> qtCatalogues{{
    {u"fr", u"qtbase_fr.qm"},
    {u"uk", u"qtbase_uk.qm"},
    {u"ru", u"qtbase_ru.qm"},
    {u"vi", u"qtbase_vi.qm"},
    {u"zh-Hans", u"qtbase_zh_CN.qm"},
    {u"zh-Hant", u"qtbase_zh_TW.qm"},
}};

} // namespace

InterfaceLanguage::~InterfaceLanguage()
{
    if (m_installedChosen)
        QCoreApplication::removeTranslator(&m_chosen);
    if (m_installedEnglish)
        QCoreApplication::removeTranslator(&m_english);
    if (m_installedQt)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_changedLocale)
        QLocale::setDefault(m_previousLocale);
}

QString InterfaceLanguage::cataloguePath(const QString &code)
{
    for (const auto &[known, path] : catalogues) {
        if (code == QString::fromUtf16(known))
            return QString::fromUtf16(path);
    }
    return {};
}

QString InterfaceLanguage::qtCataloguePath(const QString &code)
{
    for (const auto &[known, file] : qtCatalogues) {
        if (code == QString::fromUtf16(known))
            return QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u'/' + QString::fromUtf16(file);
    }
    return {};
}

QString InterfaceLanguage::install(const QVariant &appleLanguages, const QStringList &systemLanguages)
{
    const QString code = LanguageSelection::catalogueCode(appleLanguages, systemLanguages);

    // Qt's own texts (the file chooser, the command line's usage) beneath ours,
    // so that a text of ours always wins. Qt has no catalogue for some
    // languages; its dialogs then stay English.
    if (!m_installedQt) {
        const QString qtPath = qtCataloguePath(code);
        if (!qtPath.isEmpty() && m_qt.load(qtPath))
            m_installedQt = QCoreApplication::installTranslator(&m_qt);
        else if (!qtPath.isEmpty())
            Log::app().info("No Qt texts for %{public}s at %{public}s", {code, qtPath});
    }

    // English first: it carries the singular and plural wording of counted texts,
    // which a catalogue without a translation for them falls back to.
    if (!m_installedEnglish && m_english.load(cataloguePath(QStringLiteral("en"))))
        m_installedEnglish = QCoreApplication::installTranslator(&m_english);
    if (!m_installedEnglish)
        Log::app().error("Could not load the English interface texts");

    if (code != QLatin1String("en") && !m_installedChosen) {
        const QString path = cataloguePath(code);
        if (!path.isEmpty() && m_chosen.load(path))
            m_installedChosen = QCoreApplication::installTranslator(&m_chosen);
        if (!m_installedChosen)
            Log::app().error("Could not load the interface texts for %{public}s", {code});
    }

    if (!m_changedLocale)
        m_previousLocale = QLocale();
    QLocale::setDefault(QLocale(code));
    m_changedLocale = true;
    return code;
}

QString InterfaceLanguage::installBesideApplication()
{
    const QString settingsFile = LinuxPlatform::standardDefaultsFile(SystemInfo{}.bundleIdentifier);
    return install(UserDefaults::readValueOnly(settingsFile, QStringLiteral("AppleLanguages")),
                   QLocale::system().uiLanguages());
}

} // namespace larkspire
