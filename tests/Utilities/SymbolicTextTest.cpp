/*
 * Checks texts that are looked up by a symbolic key and carry their English wording along. An
 * installed translator is asked first, and the English wording is used when it has no answer;
 * counted texts also choose between a singular and a plural form and get the number put in. The
 * two translator classes answer from code in place of catalogues. Installed translators are shared
 * by the whole application, so each test that installs one removes it again before it ends.
 */
#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

class FrenchBusy : public QTranslator {
public:
    // A QTranslator with no catalogue loaded calls itself empty; this one answers from code and so
    // says otherwise.
    bool isEmpty() const override { return false; }
    // The catalogues file a symbolic key under its English wording as disambiguation.
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int n) const override
    {
        // Both key and English wording must match, so "Occupé" comes back only if the helper
        // passes the wording on as disambiguation.
        if (qstrcmp(context, "Test") == 0 && qstrcmp(sourceText, "Accessibility Busy") == 0
            && qstrcmp(disambiguation, "Busy") == 0)
            return QStringLiteral("Occupé");
        // The number is left as %n here, so the expected "30 minutes d’inactivité" also proves
        // that it is filled in after the lookup.
        if (qstrcmp(context, "Test") == 0 && qstrcmp(sourceText, "idle.test") == 0)
            return n == 1 ? QStringLiteral("%n minute d’inactivité") : QStringLiteral("%n minutes d’inactivité");
        // A null string means no translation, which is how "Other Key" ends up as "Other" while
        // this translator is installed.
        return QString();
    }
};

} // namespace

TEST(SymbolicText, EnglishWordingWithoutATranslation)
{
    EXPECT_EQ(SymbolicText::localized("Test", "Accessibility Busy", "Busy"), QStringLiteral("Busy"));
}

TEST(SymbolicText, AnInstalledTranslationWins)
{
    FrenchBusy translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(SymbolicText::localized("Test", "Accessibility Busy", "Busy"), QStringLiteral("Occupé"));
    EXPECT_EQ(SymbolicText::localized("Test", "Other Key", "Other"), QStringLiteral("Other"));
    QCoreApplication::removeTranslator(&translator);
}

TEST(SymbolicText, CountedTextPicksTheEnglishFormAndTheInstalledTranslation)
{
    const auto text = [](int count) {
        return SymbolicText::localizedCount("Test", "idle.test", "%n minute idle", "%n minutes idle", count);
    };
    EXPECT_EQ(text(1), QStringLiteral("1 minute idle"));
    EXPECT_EQ(text(5), QStringLiteral("5 minutes idle"));
    FrenchBusy translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(text(1), QStringLiteral("1 minute d’inactivité"));
    EXPECT_EQ(text(30), QStringLiteral("30 minutes d’inactivité"));
    QCoreApplication::removeTranslator(&translator);
}

namespace {

class FrenchRules : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int n) const override
    {
        // Unlike the class above, this one puts the number in itself: 3 comes back as "3 règles",
        // with no %n left to replace.
        if (qstrcmp(context, "Test") == 0 && qstrcmp(sourceText, "startup.blocked.count") == 0)
            return n == 1 ? QStringLiteral("%n règle").replace(QLatin1String("%n"), QString::number(n))
                          : QStringLiteral("%n règles").replace(QLatin1String("%n"), QString::number(n));
        return QString();
    }
};

} // namespace

TEST(SymbolicText, CountsPickTheEnglishFormWithoutATranslation)
{
    // Zero takes the plural form in English; of these counts only 1 takes the singular.
    const struct {
        int count;
        const char *expected;
    } cases[] = {{0, "0 rules"}, {1, "1 rule"}, {3, "3 rules"}};
    for (const auto &c : cases)
        EXPECT_EQ(SymbolicText::localizedCount("Test", "startup.blocked.count", "%n rule", "%n rules", c.count),
                  QString::fromUtf8(c.expected))
            << c.count;
}

TEST(SymbolicText, CountsUseAnInstalledTranslation)
{
    FrenchRules translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(SymbolicText::localizedCount("Test", "startup.blocked.count", "%n rule", "%n rules", 3),
              QStringLiteral("3 règles"));
    // The translator does not know this key, so the English forms still apply and a count of 1
    // picks the singular.
    EXPECT_EQ(SymbolicText::localizedCount("Test", "retry.seconds", "%n second", "%n seconds", 1),
              QStringLiteral("1 second"));
    QCoreApplication::removeTranslator(&translator);
}
