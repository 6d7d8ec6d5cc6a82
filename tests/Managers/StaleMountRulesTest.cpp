/*
 * Table test of which probe outcomes mark a mount as stale: a probe that timed out, or one that
 * failed with one of three macOS error numbers. A response and the other listed errors do not
 * count.
 */
#include "Managers/StaleMountRules.h"

#include <gtest/gtest.h>

using namespace larkspire;
using ProbeOutcome = FileSystemUsage::ProbeOutcome;

TEST(StaleMountRulesTest, WhichOutcomesAreStale)
{
    struct Case {
        const char *what;
        ProbeOutcome outcome;
        bool stale;
    };
    // A probe that timed out and a probe that failed with ETIMEDOUT are different outcomes: the
    // first is stale, the second is not.
    const Case cases[] = {
        {"responding", ProbeOutcome::responding(), false},
        {"timed out", ProbeOutcome::timedOut(), true},
        {"ESTALE", ProbeOutcome::failed(70), true},
        {"ENOTCONN", ProbeOutcome::failed(57), true},
        {"EIO", ProbeOutcome::failed(5), true},
        {"EACCES", ProbeOutcome::failed(13), false},
        {"ENOENT", ProbeOutcome::failed(2), false},
        {"ETIMEDOUT", ProbeOutcome::failed(60), false},
        // Linux's own numbers of the stale errors are not macOS ones.
        {"Linux ESTALE 116", ProbeOutcome::failed(116), false},
        {"Linux ENOTCONN 107", ProbeOutcome::failed(107), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StaleMountRules::isStale(c.outcome), c.stale);
    }
}
