#include "Utilities/SymbolicText.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

class FrenchBusy : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "Test") == 0 && qstrcmp(sourceText, "Accessibility Busy") == 0)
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

namespace {

class FrenchRules : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int n) const override
    {
        if (qstrcmp(context, "Test") == 0 && qstrcmp(sourceText, "startup.blocked.count") == 0)
            return n == 1 ? QStringLiteral("%n règle").replace(QLatin1String("%n"), QString::number(n))
                          : QStringLiteral("%n règles").replace(QLatin1String("%n"), QString::number(n));
        return QString();
    }
};

} // namespace

TEST(SymbolicText, CountsPickTheEnglishFormWithoutATranslation)
{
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
    EXPECT_EQ(SymbolicText::localizedCount("Test", "retry.seconds", "%n second", "%n seconds", 1),
              QStringLiteral("1 second"));
    QCoreApplication::removeTranslator(&translator);
}
