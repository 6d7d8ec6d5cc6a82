#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

class FrenchBusy : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    // The catalogues file a symbolic key under its English wording as disambiguation.
    QString translate(const char *context, const char *sourceText, const char *disambiguation, int) const override
    {
        if (qstrcmp(context, "Test") == 0 && qstrcmp(sourceText, "Accessibility Busy") == 0
            && qstrcmp(disambiguation, "Busy") == 0)
            return QStringLiteral("Occupé");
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
