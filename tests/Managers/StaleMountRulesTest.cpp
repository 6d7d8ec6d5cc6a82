#include "Managers/StaleMountRules.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Outcome = FileSystemUsage::ProbeOutcome;

TEST(StaleMountRulesTest, WhichOutcomesAreStale)
{
    struct Case {
        const char *what;
        Outcome outcome;
        bool stale;
    };
    const Case cases[] = {
        {"responding", Outcome::responding(), false},
        {"timed out", Outcome::timedOut(), true},
        {"ESTALE", Outcome::failed(70), true},
        {"ENOTCONN", Outcome::failed(57), true},
        {"EIO", Outcome::failed(5), true},
        {"EACCES", Outcome::failed(13), false},
        {"ENOENT", Outcome::failed(2), false},
        {"ETIMEDOUT", Outcome::failed(60), false},
        // Linux's own numbers of the stale errors are not macOS ones.
        {"Linux ESTALE 116", Outcome::failed(116), false},
        {"Linux ENOTCONN 107", Outcome::failed(107), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StaleMountRules::isStale(c.outcome), c.stale);
    }
}
