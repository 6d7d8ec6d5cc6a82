// A test that sets the answer leaves the process as it found it.

#include "Views/Components/ReduceMotion.h"

#include <gtest/gtest.h>

using namespace larkspire;

// Overrides nest like a stack: each scope, on ending, puts back what it found instead of clearing
// the answer.
TEST(ReduceMotion, AScopedOverridePutsBackTheAnswerItFound)
{
    ASSERT_EQ(ReduceMotion::currentOverride(), std::nullopt);
    {
        const ReduceMotion::ScopedOverride outer(true);
        EXPECT_TRUE(ReduceMotion::isOn());
        {
            const ReduceMotion::ScopedOverride inner(false);
            EXPECT_FALSE(ReduceMotion::isOn());
        }
        EXPECT_EQ(ReduceMotion::currentOverride(), std::optional<bool>(true));
        {
            // Having no override is a state that can be scoped as well: it lifts the outer true
            // for a while, and true returns afterwards.
            const ReduceMotion::ScopedOverride desktop(std::nullopt);
            EXPECT_EQ(ReduceMotion::currentOverride(), std::nullopt);
        }
        EXPECT_TRUE(ReduceMotion::isOn());
    }
    EXPECT_EQ(ReduceMotion::currentOverride(), std::nullopt);
}
