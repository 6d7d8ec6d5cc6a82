#include "Platform/SystemPaths.h"

#include <gtest/gtest.h>

using namespace larkspire;

TEST(SystemPaths, LocalPathsPlaceOnlyTheMacsOwnFoldersInsideTheSimulatedMac)
{
    const SystemPaths simulated(QStringLiteral("/sim/mac/"));
    struct Case {
        const char *mac;
        const char *local;
    };
    const Case cases[] = {
        {"/", "/sim/mac"},
        {"/Volumes/My Disk", "/sim/mac/Volumes/My Disk"},
        {"/Volumes", "/sim/mac/Volumes"},
        {"/System/Volumes/Data", "/sim/mac/System/Volumes/Data"},
        {"/private/tmp/x", "/sim/mac/private/tmp/x"},
        {"/etc/fstab", "/sim/mac/etc/fstab"},
        {"/VolumesX/a", "/VolumesX/a"},                      // not the Mac's folder, only alike
        {"/home/me/Shares/nas", "/home/me/Shares/nas"},      // this machine's own path
        {"/Volumes/../etc/passwd", "/sim/mac/etc/passwd"},   // cleaned first: stays inside
        {"/Volumes/../../home/x", "/home/x"},                // cleaned to a path of this machine
        {"/../Volumes/x", "/sim/mac/Volumes/x"},             // above the root is the root
        {"/..", "/sim/mac"},
        {"/Volumes/a; $(reboot) x/", "/sim/mac/Volumes/a; $(reboot) x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(simulated.localPath(QString::fromUtf8(c.mac)), QString::fromUtf8(c.local)) << c.mac;

    const SystemPaths real;
    EXPECT_EQ(real.localPath(QStringLiteral("/Volumes/Data/")), QStringLiteral("/Volumes/Data"));
}
