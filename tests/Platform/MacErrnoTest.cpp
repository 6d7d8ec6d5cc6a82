/*
 * Checks that Linux errno values are mapped to the numbers macOS uses, and that message text is
 * looked up by macOS number.
 */
#include "Platform/Linux/LinuxErrno.h"
#include "Platform/MacErrno.h"

#include <cerrno>

#include <gtest/gtest.h>

using namespace larkspire;

TEST(MacErrno, TranslatesLinuxNumbersToAMacs)
{
    // EAGAIN shows why numbers can't pass through unchanged: it is 11 on Linux, which on a Mac
    // means EDEADLK, so it must become 35.
    const std::pair<int, int> cases[] = {
        {ENOENT, 2},   {EACCES, 13},   {EBUSY, 16},        {EAGAIN, 35},        {EDEADLK, 11},
        {ENOTCONN, 57}, {ETIMEDOUT, 60}, {ECONNREFUSED, 61}, {EHOSTUNREACH, 65}, {ESTALE, 70},
        {ENAMETOOLONG, 63}, {ENOTEMPTY, 66}, {ENOTSUP, 45},
    };
    for (const auto &[host, mac] : cases)
        EXPECT_EQ(macErrnoFromLinux(host), mac) << host;
}

TEST(MacErrno, GivesTheTextsAMacPrints)
{
    EXPECT_EQ(MacErrno::description(2), "No such file or directory");
    EXPECT_EQ(MacErrno::description(16), "Resource busy");
    EXPECT_EQ(MacErrno::description(70), "Stale NFS file handle");
    EXPECT_EQ(MacErrno::description(80), "Authentication error");
    EXPECT_EQ(MacErrno::description(-5), "Unknown error: -5");
    EXPECT_EQ(MacErrno::description(4242), "Unknown error: 4242");
}
