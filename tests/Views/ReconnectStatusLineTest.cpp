#include "Views/Components/ReconnectStatusLine.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {
const QDateTime kNow = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
} // namespace

TEST(ReconnectStatusLine, TextOfTheTimeLeft)
{
    EXPECT_TRUE(ReconnectStatusLine::text(std::nullopt).isEmpty());
    EXPECT_EQ(ReconnectStatusLine::text(RetryCountdown::seconds(46)), QStringLiteral("Next attempt in 46 s"));
    EXPECT_EQ(ReconnectStatusLine::text(RetryCountdown::minutes(2)), QStringLiteral("Next attempt in 2 min"));
}

TEST(ReconnectStatusLine, CountsDownFromTheDateItIsGivenAndOnlyTheLinkShowsWithoutOne)
{
    QDateTime now = kNow;
    std::optional<QDateTime> next = kNow.addMSecs(45'300);
    int reconnects = 0;
    ReconnectStatusLine line([&] { return next; }, [&] { ++reconnects; });
    line.setClock([&] { return now; });
    line.show();
    EXPECT_TRUE(line.isTicking());
    EXPECT_EQ(line.countdownLabel()->text(), QStringLiteral("Next attempt in 46 s"));

    now = now.addSecs(1);
    line.tick();
    EXPECT_EQ(line.countdownLabel()->text(), QStringLiteral("Next attempt in 45 s"));

    // A rescheduled attempt shows at the next tick.
    next = now.addSecs(600);
    line.tick();
    EXPECT_EQ(line.countdownLabel()->text(), QStringLiteral("Next attempt in 10 min"));

    next = now.addSecs(-1);
    line.tick();
    EXPECT_FALSE(line.countdownLabel()->isVisible());
    EXPECT_TRUE(line.reconnectButton()->isVisible());
    EXPECT_EQ(line.reconnectButton()->text(), QStringLiteral("Reconnect Now"));
    QTest::mouseClick(line.reconnectButton(), Qt::LeftButton);
    EXPECT_EQ(reconnects, 1);

    line.hide();
    EXPECT_FALSE(line.isTicking());
}
