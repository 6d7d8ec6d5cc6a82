/*
 * Mounts are read through a platform whose services work on a simulated Mac's folder, and the list
 * is checked for path, name and UUID. PlatformScope provides the platform, and SimulatedPlatform
 * has to install its services there before mountedVolumes can be used. The services and the Mac
 * share one folder, so a fault set through the Mac shows in the next call.
 */
#include "Platform/Simulated/SimulatedMountedVolumes.h"

#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "support/SimulatedMac.h"

#include <gtest/gtest.h>

using namespace larkspire;

TEST(SimulatedMountedVolumes, ListsTheMountedVolumesWithNamesAndUUIDs)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    PlatformScope scope(mac.root());
    SimulatedPlatform services(mac.root());
    services.install(scope.platform());
    ASSERT_TRUE(scope.platform().mountedVolumes);

    const std::optional<QList<MountedVolumes::Volume>> volumes = scope.platform().mountedVolumes->mountedVolumes();
    ASSERT_TRUE(volumes);
    // Finds a volume by its exact path and returns a copy, or nothing if it is not listed.
    const auto at = [&](const QString &path) -> std::optional<MountedVolumes::Volume> {
        for (const MountedVolumes::Volume &volume : *volumes)
            if (volume.path == path)
                return volume;
        return std::nullopt;
    };
    EXPECT_EQ(at(QStringLiteral("/Volumes/Data")),
              (MountedVolumes::Volume{QStringLiteral("/Volumes/Data"), QStringLiteral("Data"),
                                      QStringLiteral("0BA75E63-2205-4AD7-BD66-C01F47376EB4")}));
    ASSERT_TRUE(at(QStringLiteral("/dev")));
    // devfs is listed like the others, but its UUID is absent rather than an empty string.
    EXPECT_FALSE(at(QStringLiteral("/dev"))->uuid);

    // A mount table that cannot be read gives no list.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("getfsstat"), QStringLiteral("--fail"),
                                                      QStringLiteral("unavailable")})
                    .succeeded());
    EXPECT_FALSE(scope.platform().mountedVolumes->mountedVolumes());
}
