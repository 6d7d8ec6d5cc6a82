// The custom mount point's whole road on the simulated Mac: the row's menu
// opens the editor, Save checks the folder, the rule is written into the
// machine's /etc/fstab and the mounted volume moves there; an empty field
// puts it back.

#include "Views/Main/MainView.h"

#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Models/CustomMountPointEditorState.h"
#include "Platform/UserDefaults.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/InlineCustomMountPointEditor.h"
#include "Views/Main/VolumeRowView.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

constexpr int kBound = 60000;

// Walks the visible rows section by section and returns the first whose volume has this name, or
// null when no such row is shown. Null makes it usable as a wait condition. The pointer belongs to
// the list, so it is looked up again after refreshes.
VolumeRowView *rowNamed(DriveListView &list, const QString &name)
{
    for (DiskAndVolumesView *section : list.diskSections()) {
        for (VolumeRowView *row : section->visibleVolumeRows()) {
            if (row->inputs().volume.name == name)
                return row;
        }
    }
    return nullptr;
}

// Returns a copy of the volume, so a result taken earlier keeps its old mount point when the
// listing changes. With no disk list yet, value_or supplies an empty one and the answer is
// nullopt, the same as for an unknown name.
std::optional<Volume> listedVolume(DriveManager &drives, const QString &name)
{
    for (const PhysicalDisk &disk : drives.physicalDisks().value_or(QList<PhysicalDisk>())) {
        for (const Volume &volume : disk.allVolumes()) {
            if (volume.name == name)
                return volume;
        }
    }
    return std::nullopt;
}

// Triggers the menu entry without popping the menu up. The menu is built without a parent, so the
// unique_ptr owns it and deletes it on return. If no entry has this exact text, with its
// one-character ellipsis, nothing happens and the caller's check for an editor fails.
void openEditor(VolumeRowView *row)
{
    std::unique_ptr<QMenu> menu(row->makeContextMenu(nullptr));
    for (QAction *action : menu->actions()) {
        if (action->text() == QStringLiteral("Custom Mount Point…"))
            action->trigger();
    }
}

// A file that cannot be opened reads as empty text, the same as an empty file.
QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(CustomMountPointOnSimulatedMac, TheVolumeMovesToItsFolderAndBack)
{
    CustomMountPointEditorState state;
    // Put in place before the view is built, so the test can watch the editor through its own
    // state object. The inner block ends the view and the managers while this object is still the
    // shared one.
    CustomMountPointEditorState *previous = CustomMountPointEditorState::setShared(&state);
    {
        SimulatedMacManagers mac;
        ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
        mac.scope().defaults().setValue(QStringLiteral("showInternalDisks"), true);
        // An existing, empty folder with a unique path. It is declared before the view, so it is
        // removed only after the view is gone.
        QTemporaryDir folder;
        MainView view;
        view.show();
        ASSERT_TRUE(mac.waitForDisks(kBound));
        ASSERT_TRUE(mac.refreshAndWait(kBound));
        ASSERT_TRUE(spinUntil([&] { return rowNamed(*view.driveList(), QStringLiteral("Data")); }, kBound));
        // This copy still describes the volume at its old place after the move, and the
        // persistence lookups below find the rule with it.
        const std::optional<Volume> before = listedVolume(mac.driveManager(), QStringLiteral("Data"));
        ASSERT_TRUE(before && before->isMounted);
        EXPECT_EQ(before->mountPoint, QStringLiteral("/Volumes/Data"));

        VolumeRowView *row = rowNamed(*view.driveList(), QStringLiteral("Data"));
        openEditor(row);
        ASSERT_TRUE(row->customMountPointEditor());
        InlineCustomMountPointEditor *editor = row->customMountPointEditor();
        QTest::keyClicks(editor->pathField(), folder.path());
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // The expanded row ID empties once Save has gone through and the editor closes. On a
        // timeout the message is the editor's own inline error, or "still open" if it gave none.
        ASSERT_TRUE(spinUntil([&] { return !state.expandedRowID(); }, kBound)) << qPrintable(
            state.inlineError().value_or(QStringLiteral("still open")));

        const QString fstab = readFile(mac.mac().path(QStringLiteral("/etc/fstab")));
        EXPECT_TRUE(fstab.contains(QStringLiteral("# Larkspire custom mount: ")));
        EXPECT_TRUE(fstab.contains(QStringLiteral("UUID=0BA75E63-2205-4AD7-BD66-C01F47376EB4 ") + folder.path() +
                                   QStringLiteral(" apfs rw")))
            << qPrintable(fstab);
        ASSERT_TRUE(mac.persistence().customMountPoint(*before));
        EXPECT_EQ(mac.persistence().customMountPoint(*before)->mountPoint, folder.path());
        EXPECT_EQ(mac.persistence().fstabCustomMountRules().size(), 1);
        // The new place shows up only in a fresh listing, so the condition refreshes and then
        // looks the volume up again on each pass. Reading the earlier copy would return
        // /Volumes/Data forever.
        ASSERT_TRUE(spinUntil(
            [&] {
                mac.refreshAndWait(kBound);
                const std::optional<Volume> now = listedVolume(mac.driveManager(), QStringLiteral("Data"));
                return now && now->isMounted && now->mountPoint == folder.path();
            },
            kBound));

        // An empty field puts it back at its default place.
        row = rowNamed(*view.driveList(), QStringLiteral("Data"));
        // Refreshes have run since the first lookup, so the row is found anew instead of relying
        // on the old pointer.
        ASSERT_TRUE(row);
        openEditor(row);
        ASSERT_TRUE(row->customMountPointEditor());
        EXPECT_EQ(row->customMountPointEditor()->pathField()->text(), folder.path());
        row->customMountPointEditor()->pathField()->clear();
        QTest::mouseClick(row->customMountPointEditor()->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return !state.expandedRowID(); }, kBound));
        // The text sought is part of the marker "# Larkspire custom mount: " checked above, so the
        // marker line has to be gone as well as the rule.
        EXPECT_FALSE(readFile(mac.mac().path(QStringLiteral("/etc/fstab"))).contains(QStringLiteral("custom mount")));
        EXPECT_TRUE(mac.persistence().customMountPoints().isEmpty());
        ASSERT_TRUE(spinUntil(
            [&] {
                mac.refreshAndWait(kBound);
                const std::optional<Volume> now = listedVolume(mac.driveManager(), QStringLiteral("Data"));
                return now && now->isMounted && now->mountPoint == QStringLiteral("/Volumes/Data");
            },
            kBound));
    }
    // Runs after the inner block, when no view from this test is left that could still use the
    // local state.
    CustomMountPointEditorState::setShared(previous);
}
