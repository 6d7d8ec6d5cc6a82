/*
 * Checks that a LinuxPlatform makes itself the current Platform while it lives and gives the place
 * back to the previous one when destroyed. It also checks where the settings file is kept.
 */
#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(LinuxPlatform, InstallsItsSetOnTheSimulatedMacAndRestoresThePrevious)
{
    QTemporaryDir tmp;
    const QString defaults = tmp.filePath("config/com.tarnwick.larkspire.plist");
    // Gives the inner platform a known predecessor, so that the restoring can be checked by
    // address.
    PlatformScope outer;
    {
        LinuxPlatform platform(tmp.filePath("mac"), defaults);
        Platform &current = Platform::current();
        EXPECT_EQ(&current, &platform.platform());
        EXPECT_EQ(current.paths->diskutil(), tmp.filePath("mac/usr/sbin/diskutil"));
        EXPECT_EQ(current.paths->fstab(), tmp.filePath("mac/etc/fstab"));
        UserDefaults::standard().setValue("showInternalDisks", true);
        EXPECT_TRUE(QFile::exists(defaults));
    }
    EXPECT_EQ(&Platform::current(), &outer.platform());
    // Read through a new UserDefaults after the platform is gone, so the value must have come from
    // the file.
    EXPECT_TRUE(UserDefaults(defaults).boolValue("showInternalDisks"));
}

TEST(LinuxPlatform, SettingsFileFollowsXdgConfigHome)
{
    // The variable belongs to the whole process. It is saved here and put back below, with unset
    // and empty kept apart.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/larkspire-config-home");
    EXPECT_EQ(LinuxPlatform::standardDefaultsFile("com.tarnwick.larkspire"),
              QStringLiteral("/tmp/larkspire-config-home/com.tarnwick.larkspire.plist"));
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}
