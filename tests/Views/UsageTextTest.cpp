// Usage lines that wrap break between their figures only.

#include "Views/Components/UsageText.h"

#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// The text before each place a line may break, with the joining signs taken out.
QStringList piecesBetweenBreaks(const QString &text)
{
    QStringList pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    // The end of the text is a boundary too, so the last piece is collected before -1 ends the
    // loop.
    while (finder.toNextBoundary() != -1) {
        const qsizetype at = finder.position();
        if (at == 0)
            continue;
        QString piece = text.mid(start, at - start);
        // The word joiner U+2060 is invisible and the no-break space U+00A0 looks like a plain
        // one. Undoing both lets the pieces be compared with ordinary text.
        piece.remove(QChar(0x2060));
        piece.replace(QChar(0x00A0), u' ');
        pieces << piece;
        start = at;
    }
    return pieces;
}

} // namespace

// The prepared text is split wherever Unicode line breaking allows it. “1 TB / 2 TB” must give “1
// TB / ” and “2 TB”: the slash stays with the figure before it, and no unit parts from its number.
// Other cases bring decimal commas and full-width parentheses.
TEST(UsageText, WrapsOnlyBetweenFiguresNeverInsideTheParentheses)
{
    struct Case {
        QString text;
        QStringList pieces;
    };
    const QList<Case> cases{
        {QStringLiteral("14.2 GB / 500.1 GB (485.9 GB free)"),
         {QStringLiteral("14.2 GB / "), QStringLiteral("500.1 GB "), QStringLiteral("(485.9 GB free)")}},
        {QStringLiteral("14,2 Go / 500,1 Go (485,9 Go libres)"),
         {QStringLiteral("14,2 Go / "), QStringLiteral("500,1 Go "), QStringLiteral("(485,9 Go libres)")}},
        {QStringLiteral("14.2 GB / 500.1 GB（可用 485.9 GB）"),
         {QStringLiteral("14.2 GB / "), QStringLiteral("500.1 GB"), QStringLiteral("（可用 485.9 GB）")}},
        {QStringLiteral("1 TB / 2 TB"), {QStringLiteral("1 TB / "), QStringLiteral("2 TB")}},
    };
    for (const Case &c : cases) {
        const QString wrapping = UsageText::breakingBetweenFigures(c.text);
        EXPECT_EQ(piecesBetweenBreaks(wrapping), c.pieces) << qPrintable(c.text);
    }
}
