/*
 * Checks the line that shows the time until the next reconnect attempt beside a link to reconnect
 * now. The line asks a callback for the next date and a replaceable clock for the present, so the
 * tests move time by changing variables and calling tick, without waiting. The last test covers
 * how the two parts share a narrow width.
 */
#include "Views/Components/ReconnectStatusLine.h"

#include "Views/Components/ElidedLabel.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {
// A fixed moment in UTC, so the results depend neither on the day of the run nor on the time zone.
const QDateTime kNow = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
} // namespace

TEST(ReconnectStatusLine, TextOfTheTimeLeft)
{
    EXPECT_TRUE(ReconnectStatusLine::text(std::nullopt).isEmpty());
    EXPECT_EQ(ReconnectStatusLine::text(RetryCountdown::seconds(46)), QStringLiteral("Next attempt in 46\u00a0s"));
    EXPECT_EQ(ReconnectStatusLine::text(RetryCountdown::minutes(2)), QStringLiteral("Next attempt in 2\u00a0min"));
}

TEST(ReconnectStatusLine, CountsDownFromTheDateItIsGivenAndOnlyTheLinkShowsWithoutOne)
{
    QDateTime now = kNow;
    // Seconds are rounded up: 45.3 shows as 46, and one second later 44.3 shows as 45.
    std::optional<QDateTime> next = kNow.addMSecs(45'300);
    int reconnects = 0;
    // Both callbacks capture by reference, so assigning a new date to next acts as rescheduling,
    // and the line sees it when it asks again.
    ReconnectStatusLine line([&] { return next; }, [&] { ++reconnects; });
    // Set before showing, because showing starts the ticking and fills in the first text.
    line.setClock([&] { return now; });
    line.show();
    EXPECT_TRUE(line.isTicking());
    EXPECT_EQ(line.countdownLabel()->text(), QStringLiteral("Next attempt in 46\u00a0s"));

    now = now.addSecs(1);
    line.tick();
    EXPECT_EQ(line.countdownLabel()->text(), QStringLiteral("Next attempt in 45\u00a0s"));

    // A rescheduled attempt shows at the next tick.
    next = now.addSecs(600);
    line.tick();
    EXPECT_EQ(line.countdownLabel()->text(), QStringLiteral("Next attempt in 10\u00a0min"));

    next = now.addSecs(-1);
    // A date already past leaves no time to count, so only the link remains, and it still works.
    line.tick();
    EXPECT_FALSE(line.countdownLabel()->isVisible());
    EXPECT_TRUE(line.reconnectButton()->isVisible());
    EXPECT_EQ(line.reconnectButton()->text(), QStringLiteral("Reconnect Now"));
    QTest::mouseClick(line.reconnectButton(), Qt::LeftButton);
    EXPECT_EQ(reconnects, 1);

    line.hide();
    // A hidden line must stop its ticking, or closed rows would keep waking up.
    EXPECT_FALSE(line.isTicking());
}

// The line lives in a row's narrow text column: it never asks for more width
// than its longest word, and whatever width it gets holds all of it.
TEST(ReconnectStatusLine, TheLinkGoesUnderTheTimeLeftWhenTheRowIsNarrow)
{
    ReconnectStatusLine line([] { return std::optional<QDateTime>(kNow.addSecs(300)); }, [] {});
    line.setClock([] { return kNow; });
    line.show();
    const ElidedLabel *label = line.countdownLabel();
    const QToolButton *link = line.reconnectButton();
    // The 6 is the gap between the two parts, so this is the smallest width at which they fit side
    // by side.
    const int together = label->sizeHint().width() + 6 + link->sizeHint().width();
    EXPECT_LT(line.minimumSizeHint().width(), link->sizeHint().width() + 1);

    struct Case {
        const char *name;
        int width;
        bool linkBeside;
        int labelLines;
    };
    // Ten pixels less than needed moves the link below the label. A width 20 below the label's own
    // hint also wraps the time left onto two lines.
    const QList<Case> cases{
        {"room for both", together, true, 1},
        {"room for each alone", together - 10, false, 1},
        {"narrower than the time left", label->sizeHint().width() - 20, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        line.resize(c.width, line.heightForWidth(c.width));
        // Delivers the queued layout requests now, so the positions read next belong to the new
        // width.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The parts are side by side when the link starts above the label's bottom edge; otherwise
        // it has moved underneath.
        EXPECT_EQ(link->geometry().top() < label->geometry().bottom(), c.linkBeside);
        EXPECT_EQ(label->displayedLines().size(), c.labelLines);
        EXPECT_FALSE(label->isShortened());
        for (const QWidget *part : {static_cast<const QWidget *>(label), static_cast<const QWidget *>(link)})
            EXPECT_TRUE(line.rect().contains(part->geometry())) << part->objectName().toStdString();
    }
}
