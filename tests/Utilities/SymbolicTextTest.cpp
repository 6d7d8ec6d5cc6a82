#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

class FrenchBusy : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int n) const override
    {
        if (qstrcmp(context, "Test") == 0 && qstrcmp(sourceText, "Accessibility Busy") == 0)
            return QStringLiteral("Occupé");
        if (qstrcmp(context, "Test") == 0 && qstrcmp(sourceText, "idle.test") == 0)
            return n == 1 ? QStringLiteral("%n minute d’inactivité") : QStringLiteral("%n minutes d’inactivité");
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
        return SymbolicText::localizedCount("Test", "idle.test", count, "%n minute idle", "%n minutes idle");
    };
    EXPECT_EQ(text(1), QStringLiteral("1 minute idle"));
    EXPECT_EQ(text(5), QStringLiteral("5 minutes idle"));
    FrenchBusy translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(text(1), QStringLiteral("1 minute d’inactivité"));
    EXPECT_EQ(text(30), QStringLiteral("30 minutes d’inactivité"));
    QCoreApplication::removeTranslator(&translator);
}
