/*
 * Reduces a stored or system language list to one of the shipped language codes. The stored value
 * is first checked for being a list of strings, then its first entry is run through the prefix
 * table; later entries are not consulted. catalogueCode builds on selectionFromStored and turns to
 * the system's list only when that answers "system". Nothing here changes between calls, so the
 * order of calls does not matter.
 */
#include "Utilities/LanguageSelection.h"

#include <array>
#include <optional>
#include <utility>

namespace larkspire::LanguageSelection {
namespace {

// Searched in this order: the Traditional Chinese regions come before the bare "zh".
constexpr std::array<std::pair<const char16_t *, const char16_t *>, 11> languageMatchers{{
    {u"zh-Hant", u"zh-Hant"},
    {u"zh-TW", u"zh-Hant"},
    {u"zh-HK", u"zh-Hant"},
    {u"zh-MO", u"zh-Hant"},
    {u"zh-Hans", u"zh-Hans"},
    {u"zh", u"zh-Hans"},
    {u"fr", u"fr"},
    {u"uk", u"uk"},
    {u"vi", u"vi"},
    {u"ru", u"ru"},
    {u"en", u"en"},
}};

/// The entries of a stored list, or nothing when it is not a list of strings.
std::optional<QStringList> storedList(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList languages;
    for (const QVariant &entry : value.toList()) {
        // One entry of another type rejects the whole list: ("fr", 3) counts as no stored choice,
        // not as "fr".
        if (entry.typeId() != QMetaType::QString)
            return std::nullopt;
        languages.append(entry.toString());
    }
    return languages;
}

} // namespace

const QStringList &pickerCodes()
{
    static const QStringList codes{QStringLiteral("system"), QStringLiteral("en"),      QStringLiteral("fr"),
                                   QStringLiteral("uk"),     QStringLiteral("ru"),      QStringLiteral("vi"),
                                   QStringLiteral("zh-Hans"), QStringLiteral("zh-Hant")};
    return codes;
}

QString codeForLanguage(const QString &language)
{
    for (const auto &[prefix, code] : languageMatchers) {
        const QString head = QString::fromUtf16(prefix);
        // The added "-" stops a longer tag from matching by accident: "fr-CA" selects "fr", while
        // "fra" falls through to "en". "zh-Hant-TW" already stops at the first row.
        if (language == head || language.startsWith(head + u'-'))
            return QString::fromUtf16(code);
    }
    return QStringLiteral("en");
}

QString selectionFromStored(const QVariant &appleLanguages)
{
    const std::optional<QStringList> languages = storedList(appleLanguages);
    if (!languages || languages->isEmpty())
        return QStringLiteral("system");
    return codeForLanguage(languages->first());
}

QString catalogueCode(const QVariant &appleLanguages, const QStringList &systemLanguages)
{
    const QString stored = selectionFromStored(appleLanguages);
    // codeForLanguage does not return "system", so this value can only mean that no usable list
    // was stored.
    if (stored != QStringLiteral("system"))
        return stored;
    return systemLanguages.isEmpty() ? QStringLiteral("en") : codeForLanguage(systemLanguages.first());
}

} // namespace larkspire::LanguageSelection
