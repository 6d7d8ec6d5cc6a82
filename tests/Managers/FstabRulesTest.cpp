#include "Managers/FstabRules.h"

#include <gtest/gtest.h>

using namespace larkspire;

TEST(FstabRules, KnownUnsupportedCustomMountPointFileSystem)
{
    struct Case {
        std::optional<QString> content;
        std::optional<QString> mounted;
        std::optional<QString> expected;
    };
    const auto s = [](const char *text) { return std::optional<QString>(QString::fromLatin1(text)); };
    const Case cases[] = {
        {s("Microsoft Basic Data"), s("ntfs"), s("NTFS")},
        {s("Windows_NTFS"), std::nullopt, s("NTFS")},
        {s("Windows_NTFS"), s("exfat"), std::nullopt}, // what is mounted wins
        {std::nullopt, s("udf"), s("udf")},
        {std::nullopt, s("APFS"), std::nullopt},
        {s("Apple_HFS"), s("hfs"), std::nullopt},
        {s("Windows_NTFS"), s(""), s("NTFS")}, // an empty mounted type counts as none
        {s("Apple_APFS"), std::nullopt, std::nullopt},
        {std::nullopt, s("ufsd_NTFS"), s("NTFS")},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FstabRules::knownUnsupportedCustomMountPointFileSystem(c.content, c.mounted), c.expected)
            << c.content.value_or(QStringLiteral("-")).toStdString() << " / "
            << c.mounted.value_or(QStringLiteral("-")).toStdString();
    }
}
