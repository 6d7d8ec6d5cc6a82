/*
 * Tests how a stored language preference and the system's languages are turned into the code of a
 * supported language. A stored value that is unusable gives "system"; a list of strings without a
 * supported language gives "en". The catalogue code goes one step further and resolves "system"
 * through the system's own list.
 */
#include "Utilities/LanguageSelection.h"

#include <gtest/gtest.h>

using namespace larkspire;

TEST(LanguageSelection, StoredListsSelectThroughTheTableInOrder)
{
    struct Case {
        QVariant stored;
        const char *selection;
    };
    // Regional tags fall back to their language, "fr-CA" to "fr". Chinese also needs a script:
    // Hong Kong and an explicit Hant give "zh-Hant", while "zh-CN" and plain "zh" give "zh-Hans".
    const Case cases[] = {
        {QVariant(), "system"},
        {QVariant(QStringList()), "system"},
        {QVariant(QStringLiteral("fr")), "system"},                      // not a list
        {QVariant(QVariantList{QStringLiteral("fr"), 3}), "system"},      // not only strings
        {QVariant(QStringList{QStringLiteral("fr-CA"), QStringLiteral("ru")}), "fr"},
        {QVariant(QVariantList{QStringLiteral("ru")}), "ru"},
        {QVariant(QStringList{QStringLiteral("zh-HK")}), "zh-Hant"},
        {QVariant(QStringList{QStringLiteral("zh-Hant-TW")}), "zh-Hant"},
        {QVariant(QStringList{QStringLiteral("zh-CN")}), "zh-Hans"},
        {QVariant(QStringList{QStringLiteral("zh")}), "zh-Hans"},
        {QVariant(QStringList{QStringLiteral("de")}), "en"},
        {QVariant(QStringList{QStringLiteral("FR")}), "en"},               // case-sensitive
        {QVariant(QStringList{QStringLiteral("fra")}), "en"},              // a prefix only counts before "-"
        {QVariant(QStringList{QStringLiteral("../../etc/passwd")}), "en"}, // never a file name
    };
    for (const Case &c : cases)
        EXPECT_EQ(LanguageSelection::selectionFromStored(c.stored), QString::fromUtf8(c.selection))
            << c.stored.toStringList().join(u',').toStdString();
}

TEST(LanguageSelection, TheCatalogueFallsBackToTheSystemLanguages)
{
    EXPECT_EQ(LanguageSelection::catalogueCode(QVariant(), {QStringLiteral("uk-UA")}), QStringLiteral("uk"));
    // German is not supported, and neither is an empty list of any help, so both end at English.
    EXPECT_EQ(LanguageSelection::catalogueCode(QVariant(), {QStringLiteral("de-DE")}), QStringLiteral("en"));
    EXPECT_EQ(LanguageSelection::catalogueCode(QVariant(), {}), QStringLiteral("en"));
    // A stored choice wins over the system: "vi" is taken although the system asks for French.
    EXPECT_EQ(LanguageSelection::catalogueCode(QVariant(QStringList{QStringLiteral("vi")}), {QStringLiteral("fr")}),
              QStringLiteral("vi"));
}
