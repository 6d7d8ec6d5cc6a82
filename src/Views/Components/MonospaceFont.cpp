/*
 * Picks a font by testing candidates against a sample of letters for the locale's language. The
 * desktop's fixed font is tried first, then each fixed-pitch family in the database's order, and
 * the first that passes wins. The fallback is returned untested.
 */
#include "Views/Components/MonospaceFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>

namespace larkspire::MonospaceFont {
namespace {

// Letters of the language that a font must hold to count as covering it; for
// the Latin-script languages the ones beyond ASCII that fonts most often lack.
QString letters(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Vietnamese:
        return QStringLiteral("ĂÂĐÊÔƠƯăâđêôơư ẠẢẤẦẨẪẬẮẰẲẴẶẸẺẼẾỀỂỄỆỈỊỌỎỐỒỔỖỘỚỜỞỠỢỤỦỨỪỬỮỰỲỴỶỸ"
                              "ạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹ");
    case QLocale::French:
        return QStringLiteral("ÀÂÇÉÈÊËÎÏÔŒÙÛÜŸàâçéèêëîïôœùûüÿ«»");
    case QLocale::Russian:
    case QLocale::Ukrainian:
        return QStringLiteral("АБВГҐДЕЄЁЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгґдеєёжзиіїйклмнопрстуфхцчшщъыьэюя");
    case QLocale::Chinese:
        return QStringLiteral("宗卷磁盘装载共享網路");
    default:
        // Any other language is tested with basic Latin letters only.
        return QStringLiteral("ABCabc");
    }
}

bool covers(const QFont &font, const QString &text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    // Goes by single UTF-16 units, which is enough because no sample letter needs a surrogate
    // pair. Spaces only separate groups and are skipped.
    for (const QChar c : text)
        if (!c.isSpace() && !raw.supportsCharacter(c))
            return false;
    return true;
}

} // namespace

QFont font(const QLocale &locale)
{
    const QString needed = letters(locale);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (covers(fixed, needed))
        return fixed;
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family))
            continue;
        QFont candidate(family, fixed.pointSize());
        // `pointSizeF` is -1 for a font sized in pixels, so the size is copied only when positive;
        // this also keeps fractions that `pointSize` rounds.
        if (fixed.pointSizeF() > 0)
            candidate.setPointSizeF(fixed.pointSizeF());
        candidate.setStyleHint(QFont::Monospace);
        // Qt may substitute another family for the one requested. Comparing the resolved name
        // ensures that the letters are checked in the family that was asked for.
        if (QFontInfo(candidate).family() == family && covers(candidate, needed))
            return candidate;
    }
    // No fixed-pitch font holds the language's letters.
    QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (fixed.pointSizeF() > 0)
        general.setPointSizeF(fixed.pointSizeF());
    return general;
}

} // namespace larkspire::MonospaceFont
