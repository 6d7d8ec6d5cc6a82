#include "Utilities/RetryCountdown.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

std::string show(const std::optional<RetryCountdown> &r)
{
    if (!r)
        return "none";
    return std::to_string(r->value) + (r->unit == RetryCountdown::Unit::seconds ? " s" : " min");
}

} // namespace

TEST(RetryCountdown, RemainingRoundsUpIntoSecondsOrMinutes)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    struct Case {
        qint64 aheadMs;
        std::optional<RetryCountdown> expected;
    };
    const Case cases[] = {
        {200, RetryCountdown::seconds(1)},
        {1000, RetryCountdown::seconds(1)},
        {1001, RetryCountdown::seconds(2)},
        {45'300, RetryCountdown::seconds(46)},
        {59'000, RetryCountdown::seconds(59)},
        {59'400, RetryCountdown::minutes(1)},
        {60'000, RetryCountdown::minutes(1)},
        {61'000, RetryCountdown::minutes(2)},
        {120'000, RetryCountdown::minutes(2)},
        {540'001, RetryCountdown::minutes(10)},
        {540'000, RetryCountdown::minutes(9)},
        {0, std::nullopt},
        {-5000, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(show(RetryCountdown::remaining(now.addMSecs(c.aheadMs), now)), show(c.expected)) << c.aheadMs;
}

TEST(RetryCountdown, NoDateGivesNothing)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    EXPECT_FALSE(RetryCountdown::remaining(std::nullopt, now));
    EXPECT_FALSE(RetryCountdown::remaining(QDateTime(), now));
}
