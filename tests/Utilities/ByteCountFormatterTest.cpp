#include "Utilities/ByteCountFormatter.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

using namespace larkspire;

TEST(ByteCountFormatter, FileStyleKilobytesToTerabytes)
{
    struct Case {
        qint64 bytes;
        const char *expected;
    };
    const Case cases[] = {
        {0, "Zero KB"},
        // Below one kilobyte: never shown as zero.
        {1, "1 KB"},
        {499, "1 KB"},
        {999, "1 KB"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1500, "2 KB"},
        {2500, "2 KB"}, // half to even
        {999'499, "999 KB"},
        // Rounding up to 1000 of a unit moves to the next unit.
        {999'500, "1 MB"},
        {1'000'000, "1 MB"},
        {1'500'000, "1.5 MB"},
        {1'250'000, "1.2 MB"}, // half to even
        {1'350'000, "1.4 MB"},
        {123'456'789, "123.5 MB"},
        {999'949'999, "999.9 MB"},
        {999'960'000, "1 GB"},
        {1'000'000'000, "1 GB"},
        {1'100'000'000, "1.1 GB"},
        {1'050'000'000, "1.05 GB"},
        {2'560'000'000, "2.56 GB"},
        {500'107'862'016, "500.11 GB"},
        {999'000'000'000, "999 GB"},
        {999'995'000'000, "1 TB"},
        {1'000'000'000'000, "1 TB"},
        {1'234'567'890'123, "1.23 TB"},
        {1'500'000'000'000'000, "1,500 TB"},
        {std::numeric_limits<qint64>::max(), "9,223,372.04 TB"},
        // Negative counts: the magnitude's text with a minus sign.
        {-1, "-1 KB"},
        {-1'500'000, "-1.5 MB"},
        {-2'560'000'000, "-2.56 GB"},
        {std::numeric_limits<qint64>::min(), "-9,223,372.04 TB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ByteCountFormatter::string(c.bytes).toStdString(), c.expected) << "bytes " << c.bytes;
}

TEST(ByteCountFormatter, FollowsTheInterfaceLanguage)
{
    struct Case {
        const char *locale;
        qint64 bytes;
        QString expected;
    };
    const QLocale french(QStringLiteral("fr"));
    const Case cases[] = {
        {"fr", 14'200'000'000, QStringLiteral("14,2 Go")},
        {"fr", 0, QStringLiteral("Zéro Ko")},
        {"fr", 1'500'000'000'000'000, QStringLiteral("1") + french.groupSeparator() + QStringLiteral("500 To")},
        {"ru", 2'560'000'000, QStringLiteral("2,56 ГБ")},
        {"ru", 1'500'000, QStringLiteral("1,5 МБ")},
        {"uk", 0, QStringLiteral("Нуль КБ")},
        {"vi", 14'200'000'000, QStringLiteral("14,2 GB")},
        {"zh_CN", 14'200'000'000, QStringLiteral("14.2 GB")},
        {"zh_TW", 999'000, QStringLiteral("999 KB")},
        {"en_GB", 14'200'000'000, QStringLiteral("14.2 GB")},
        {"de", 14'200'000'000, QStringLiteral("14.2 GB")}, // no catalogue: English
    };
    const QLocale previous;
    for (const Case &c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(ByteCountFormatter::string(c.bytes), c.expected) << c.locale << " " << c.bytes;
    }
    QLocale::setDefault(previous);
}
