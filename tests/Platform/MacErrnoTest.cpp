#include "Platform/MacErrno.h"

#include <cerrno>

#include <gtest/gtest.h>

using namespace larkspire;

TEST(MacErrno, TranslatesTheHostsNumbersToAMacs)
{
    const std::pair<int, int> cases[] = {
        {ENOENT, 2},   {EACCES, 13},   {EBUSY, 16},        {EAGAIN, 35},        {EDEADLK, 11},
        {ENOTCONN, 57}, {ETIMEDOUT, 60}, {ECONNREFUSED, 61}, {EHOSTUNREACH, 65}, {ESTALE, 70},
        {ENAMETOOLONG, 63}, {ENOTEMPTY, 66}, {ENOTSUP, 45},
    };
    for (const auto &[host, mac] : cases)
        EXPECT_EQ(MacErrno::fromHost(host), mac) << host;
}

TEST(MacErrno, GivesTheTextsAMacPrints)
{
    EXPECT_EQ(MacErrno::text(2), "No such file or directory");
    EXPECT_EQ(MacErrno::text(16), "Resource busy");
    EXPECT_EQ(MacErrno::text(70), "Stale NFS file handle");
    EXPECT_EQ(MacErrno::text(80), "Authentication error");
    EXPECT_EQ(MacErrno::text(-5), "Unknown error: -5");
    EXPECT_EQ(MacErrno::text(4242), "Unknown error: 4242");
}
