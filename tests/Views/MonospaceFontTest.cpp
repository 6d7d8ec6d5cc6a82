#include "Views/Components/MonospaceFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

QString missingLetters(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    QString missing;
    for (const QChar c : text)
        if (!c.isSpace() && !raw.supportsCharacter(c))
            missing.append(c);
    return missing;
}

} // namespace

// Addresses and paths in monospace keep every letter of the language: a
// fixed-pitch font that holds them, or the ordinary font where none does (the
// desktop's fixed font, DejaVu Sans Mono, lacks "Ổ").
TEST(MonospaceFont, EveryLetterOfTheLanguageIsInTheFontChosen)
{
    const struct {
        QLocale::Language language;
        const char *text;
    } cases[] = {
        {QLocale::Vietnamese, "Ổ đĩa Ảnh Được Mở thư mục smb://máy-chủ/Ổ"},
        {QLocale::French, "Éléments Œuvres « Ça »"},
        {QLocale::Ukrainian, "Ґанок Їжак Єнот"},
        {QLocale::English, "smb://nas.local/Media"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString());
        const QFont font = MonospaceFont::font(QLocale(c.language));
        const QString missing = missingLetters(font, QString::fromUtf8(c.text));
        EXPECT_TRUE(missing.isEmpty()) << QFontInfo(font).family().toStdString() << " lacks "
                                       << missing.toStdString();
    }
}

// Where the desktop's fixed font holds the letters, it is the one used.
TEST(MonospaceFont, TheDesktopsFixedFontServesLanguagesItCovers)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFont chosen = MonospaceFont::font(QLocale(QLocale::English));
    EXPECT_EQ(QFontInfo(chosen).family(), QFontInfo(fixed).family());
    EXPECT_TRUE(QFontInfo(chosen).fixedPitch());
}
