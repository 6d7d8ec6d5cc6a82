/*
 * Drives the editor state through its setters and checks what each reset clears and what it keeps.
 * Collapsing closes the row and drops errors and prompts but leaves the typed path, while syncing
 * replaces the path and leaves the row open. Created folders are recorded separately for each
 * volume.
 */
#include "Models/CustomMountPointEditorState.h"

#include <gtest/gtest.h>

using namespace larkspire;

TEST(CustomMountPointEditorState, CreatedFoldersAppendPerVolumeAndAnEmptyListAddsNothing)
{
    CustomMountPointEditorState state;
    state.recordCreatedFolders({}, QStringLiteral("V1"));
    // An empty list must not even create a key for the volume.
    EXPECT_FALSE(state.createdFolders.contains(QStringLiteral("V1")));
    state.recordCreatedFolders({QStringLiteral("/a/b"), QStringLiteral("/a")}, QStringLiteral("V1"));
    state.recordCreatedFolders({QStringLiteral("/c")}, QStringLiteral("V1"));
    state.recordCreatedFolders({QStringLiteral("/d")}, QStringLiteral("V2"));
    // The second call for V1 appends, so the order of recording is kept.
    EXPECT_EQ(state.createdFolders.value(QStringLiteral("V1")),
              (QStringList{QStringLiteral("/a/b"), QStringLiteral("/a"), QStringLiteral("/c")}));
    EXPECT_EQ(state.createdFolders.value(QStringLiteral("V2")), QStringList{QStringLiteral("/d")});
}

TEST(CustomMountPointEditorState, CollapseKeepsTheTypedTextAndSyncReloadsIt)
{
    CustomMountPointEditorState state;
    int rowChanges = 0;
    QObject::connect(&state, &CustomMountPointEditorState::expandedRowIDChanged, &state, [&] { ++rowChanges; });
    // Sets every field that a reset should clear, so that each later check starts from a raised
    // value.
    const auto raiseEverything = [&] {
        state.setExpandedRowID(QStringLiteral("disk:V1"));
        state.setInlineError(QStringLiteral("error"));
        state.setPendingSavePath(QStringLiteral("/pending"));
        state.setShowCreateDirectoryAlert(true);
        state.setShowNonEmptyDirectoryAlert(true);
        state.setIsChoosingFolder(true);
    };
    raiseEverything();
    state.setMountPointPath(QStringLiteral("/typed"));
    state.collapse();
    EXPECT_EQ(state.expandedRowID(), std::nullopt);
    EXPECT_EQ(state.mountPointPath(), QStringLiteral("/typed"));
    EXPECT_EQ(state.inlineError(), std::nullopt);
    EXPECT_EQ(state.pendingSavePath(), std::nullopt);
    EXPECT_FALSE(state.showCreateDirectoryAlert() || state.showNonEmptyDirectoryAlert() || state.isChoosingFolder());
    // One change for opening the row and one for closing it.
    EXPECT_EQ(rowChanges, 2);

    raiseEverything();
    state.sync(std::nullopt);
    // Without a saved path the typed text gives way to an empty one.
    EXPECT_EQ(state.mountPointPath(), QString());
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("disk:V1")); // the row opens after loading
    EXPECT_EQ(state.inlineError(), std::nullopt);
    EXPECT_EQ(state.pendingSavePath(), std::nullopt);
    EXPECT_FALSE(state.showCreateDirectoryAlert() || state.showNonEmptyDirectoryAlert() || state.isChoosingFolder());
    state.sync(QStringLiteral("/saved"));
    EXPECT_EQ(state.mountPointPath(), QStringLiteral("/saved"));
}
