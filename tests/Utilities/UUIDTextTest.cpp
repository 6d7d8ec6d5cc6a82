/*
 * Runs UUIDText::isUUID over accepted spellings and near misses: the form is 36 characters,
 * hexadecimal digits of either case in groups of 8, 4, 4, 4 and 12, joined by hyphens, with
 * nothing around them.
 */
#include "Utilities/UUIDText.h"

#include <QString>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(UUIDText, RecognisesOnlyThePlainHyphenatedForm)
{
    struct Case {
        const char *text;
        bool expected;
    };
    // A leading space with one digit dropped, or a hyphen moved by one place, still gives 36
    // characters, so those rows catch a check of length alone.
    const Case cases[] = {
        {"6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8", true},
        {"6f0a1b2c-3d4e-5f60-7182-93a4b5c6d7e8", true},
        {"6f0A1b2C-3d4E-5F60-7182-93a4B5c6D7e8", true},
        {"{6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8}", false},
        {"6F0A1B2C3D4E5F60718293A4B5C6D7E8", false},
        {"6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E", false},
        {"6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E80", false},
        {"6F0A1B2C-3D4E-5F60-7182_93A4B5C6D7E8", false},
        {"6F0A1B2C-3D4E-5F60-71823-3A4B5C6D7E8", false},
        {"6G0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8", false},
        {" 6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E", false},
        {"6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8#disk4s1", false},
        {"disk4s1", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UUIDText::isUUID(QString::fromLatin1(c.text)), c.expected) << c.text;

    // Full-width digits are not hexadecimal digits.
    EXPECT_FALSE(UUIDText::isUUID(QStringLiteral("６F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8")));
}
