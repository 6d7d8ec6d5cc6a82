#include "Utilities/BlockingProcessNames.h"

#include <gtest/gtest.h>

using namespace larkspire;
using BlockerKind = BlockingProcess::Kind;

TEST(BlockingProcessNames, Describe)
{
    struct Case {
        const char *path;
        const char *rawName;
        const char *displayName;
        BlockerKind kind;
    };
    const Case cases[] = {
        {"/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/Metadata.framework/Versions/A/"
         "Support/mds_stores",
         "mds_stores", "Spotlight indexing", BlockerKind::system(QStringLiteral("magnifyingglass"))},
        {"/System/Library/Frameworks/CoreServices.framework/Frameworks/Metadata.framework/Versions/A/Support/MDWORKER",
         "MDWORKER", "Spotlight indexing", BlockerKind::system(QStringLiteral("magnifyingglass"))},
        {"/sbin/fsck_apfs", "fsck_apfs", "Disk check", BlockerKind::system(QStringLiteral("stethoscope"))},
        {"/sbin/fsck", "fsck", "Disk check", BlockerKind::system(QStringLiteral("stethoscope"))},
        {"/bin/zsh", "zsh", "Terminal shell", BlockerKind::system(QStringLiteral("terminal"))},
        {"-zsh", "-zsh", "Terminal shell", BlockerKind::system(QStringLiteral("terminal"))},
        {"-bash", "-bash", "Terminal shell", BlockerKind::system(QStringLiteral("terminal"))},
        {"/System/Library/PrivateFrameworks/QuickLookThumbnailing.framework/Support/QuickLookUIService",
         "QuickLookUIService", "Quick Look", BlockerKind::system(QStringLiteral("eye"))},
        {"/System/Library/CoreServices/backupd.bundle/Contents/Resources/backupd", "backupd", "Time Machine",
         BlockerKind::system(QStringLiteral("clock.arrow.circlepath"))},
        {"/System/Library/PrivateFrameworks/CloudDocsDaemon.framework/Versions/A/Support/bird", "bird",
         "iCloud Drive", BlockerKind::system(QStringLiteral("icloud"))},
        {"/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/FSEvents.framework/Versions/A/"
         "Support/fseventsd",
         "fseventsd", "macOS file tracking", BlockerKind::system(QStringLiteral("doc.text.magnifyingglass"))},
        {"/Library/Apple/System/Library/CoreServices/XProtect.app/Contents/MacOS/XProtect", "XProtect",
         "Malware scan", BlockerKind::system(QStringLiteral("checkmark.shield"))},
        {"/Applications/Editor.app/Contents/Library/Tool.app/Contents/MacOS/tool", "tool", "Editor",
         BlockerKind::app(QStringLiteral("/Applications/Editor.app"))},
        {"/Applications/Photo Viewer.APP/Contents/MacOS/viewer", "viewer", "Photo Viewer",
         BlockerKind::app(QStringLiteral("/Applications/Photo Viewer.APP"))},
        {"//Applications//Preview.app//Contents/MacOS/Preview", "Preview", "Preview",
         BlockerKind::app(QStringLiteral("/Applications/Preview.app"))},
        {"/System/Library/CoreServices/Finder.app/Contents/MacOS/Finder", "Finder", "Finder",
         BlockerKind::app(QStringLiteral("/System/Library/CoreServices/Finder.app"))},
        {"Finder", "Finder", "Finder", BlockerKind::app(QStringLiteral("/System/Library/CoreServices/Finder.app"))},
        {"/usr/local/bin/sometool", "sometool", "sometool", BlockerKind::unknown()},
        {"Applications/Relative.app/Contents/MacOS/relative", "relative", "relative", BlockerKind::unknown()},
    };
    for (const Case &c : cases) {
        const BlockingProcess p = BlockingProcessNames::describe(QString::fromUtf8(c.path), 812);
        EXPECT_EQ(p.rawName, QString::fromUtf8(c.rawName)) << c.path;
        EXPECT_EQ(p.displayName, QString::fromUtf8(c.displayName)) << c.path;
        EXPECT_EQ(p.kind, c.kind) << c.path;
        EXPECT_EQ(p.pid, 812) << c.path;
    }
    EXPECT_EQ(BlockingProcessNames::describe(QStringLiteral("/bin/bash"), std::nullopt).pid, std::nullopt);
}

TEST(BlockingProcessNames, OutermostAppBundle)
{
    EXPECT_EQ(BlockingProcessNames::outermostAppBundle(QStringLiteral("/Applications/A.app/Contents/B.app/x")),
              QStringLiteral("/Applications/A.app"));
    EXPECT_EQ(BlockingProcessNames::outermostAppBundle(QStringLiteral("///Users//me/Apps/Tool.App/Contents")),
              QStringLiteral("/Users/me/Apps/Tool.App"));
    EXPECT_EQ(BlockingProcessNames::outermostAppBundle(QStringLiteral("/usr/bin/tool")), std::nullopt);
    EXPECT_EQ(BlockingProcessNames::outermostAppBundle(QStringLiteral("A.app/Contents")), std::nullopt);
    EXPECT_EQ(BlockingProcessNames::outermostAppBundle(QStringLiteral("/Applications/Application Support/x")),
              std::nullopt);
}
