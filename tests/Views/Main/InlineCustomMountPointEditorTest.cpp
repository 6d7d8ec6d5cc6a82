/*
 * Runs the inline editor for a volume's custom mount point from the typed path to its outcome: the
 * folder is checked, a question may be asked, the rule goes to a fake fstab, and a HUD message, a
 * remount request or an error follows. The fixture replaces process-wide platform sources, the
 * timeout scheduler and the shared editor state, and puts them back at the end. Checks and changes
 * run in the background and answer through the event loop, so tests wait for the set of saving
 * volumes to empty before they look at results. The later tests place the editor in a real list or
 * main view to check when it closes, how it scrolls and where the keyboard focus goes.
 */
#include "Views/Main/InlineCustomMountPointEditor.h"

#include "Managers/CustomMountPointValidator.h"
#include "Models/CustomMountPointEditorState.h"
#include "Platform/MountTableSource.h"
#include "Platform/MountedVolumes.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/FeedbackHUD.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/HeaderActionsView.h"
#include "Views/Main/MainView.h"
#include "Views/Main/VolumeRowView.h"
#include "support/DiskFixtures.h"
#include "support/FakeFstabAccess.h"
#include "support/ManualScheduler.h"
#include "support/PopoverTestManagers.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;
using UpdateResult = PersistenceManager::CustomMountPointUpdateResult;

namespace {

// kV1 is the fixture's mounted volume "One", kV2 its unmounted volume "Two". The same strings
// serve as volume IDs and as the UUIDs of saved mount points.
const QString kV1 = QStringLiteral("6F0A1B2C-3D4E-4F60-8182-93A4B5C6D7E8");
const QString kV2 = QStringLiteral("7A0A1B2C-3D4E-4F60-8182-93A4B5C6D7E9");

/// A mounted-volume list that can be made to hang, as a dead share makes it.
class HangingVolumes : public MountedVolumes {
public:
    // Blocks the calling thread until the gate opens, then gives an empty list rather than
    // nullopt, so the caller gets an answer that names no volumes.
    std::optional<QList<Volume>> mountedVolumes() override
    {
        if (hang)
            gate.wait();
        return QList<Volume>{};
    }
    // Atomic because the test sets it on its own thread while a background check may be reading
    // it.
    std::atomic<bool> hang{false};
    test::Gate gate;
};

/// A mount table with nothing mounted.
class EmptyMountTable : public MountTableSource {
public:
    int count() override { return 0; }
    int read(std::span<Row>) override { return 0; }
};

// Gives an empty string when there is no panel, no label or a hidden panel. The panel is reached
// through a static function, so text left in a hidden one must not pass for a new message.
QString hudMessage()
{
    QLabel *label = FeedbackHUD::panel() ? FeedbackHUD::panel()->findChild<QLabel *>(QStringLiteral("message")) : nullptr;
    return label && FeedbackHUD::panel()->isVisible() ? label->text() : QString();
}

// Gives a test one disk with a mounted and an unmounted volume, a temporary home, a fake fstab and
// a clock moved by hand. Tests go through open(), type() and settled() in that order around a
// save.
class EditorTest : public ::testing::Test {
protected:
    EditorTest()
    {
        // With the temporary directory as home, "~/Mounts/One" resolves to the folder Mounts/One
        // inside it, and no test touches the real home.
        scope.paths() = SystemPaths(QString(), home.path());
        scope.platform().mountedVolumes = &volumes;
        scope.platform().mountTable = &mountTable;
        CustomMountPointValidator::setTimeoutScheduler(&scheduler);
        previousState = CustomMountPointEditorState::setShared(&state);
        services->persistence = &persistence;
        services->driveManager = &drives;
        // Records the request instead of remounting, so a test can see which volumes were to be
        // moved.
        services->remountVolume = [this](const Volume &volume) { remounted.append(volume.id); };
        drives.setPhysicalDisks(QList<PhysicalDisk>{test::makeDisk(
            QStringLiteral("disk4"), PhysicalDiskType::physical,
            {test::makeVolume(QStringLiteral("One"), kV1, QStringLiteral("disk4s1")),
             test::makeUnmountedVolume(QStringLiteral("Two"), kV2, QStringLiteral("disk4s2"))})});
    }
    // The order matters. Whatever still waits is let go first, then the background work is waited
    // out, then one pass of the event loop delivers its queued answers. Only after that are the
    // shared state, the scheduler and the platform sources put back, because a late answer would
    // otherwise meet replaced pointers or members that are already destroyed.
    ~EditorTest() override
    {
        volumes.gate.open();
        access->gated = false;
        access->release(100);
        Dispatch::waitForGlobalIdle();
        QTest::qWait(0);
        CustomMountPointEditorState::setShared(previousState);
        CustomMountPointValidator::setTimeoutScheduler(nullptr);
        scope.platform().mountedVolumes = nullptr;
        scope.platform().mountTable = nullptr;
    }

    /// The fixture's disks shown in a list, the first volume with the saved custom
    /// mount point "/Users/me/One".
    std::unique_ptr<DriveListView> shownListWithASavedPath()
    {
        persistence.setCustomMountPoints(
            {{kV1, test::kFixtureDiskUUID, QStringLiteral("One"), QStringLiteral("/Users/me/One"), std::nullopt}});
        auto list = std::make_unique<DriveListView>(drives, persistence, scope.defaults(), services);
        list->show();
        MainViewRules::DiskGroups groups;
        groups.externalDisks = *drives.physicalDisks();
        // The first part of the content holds the pinned volumes. It stays empty, so the volume
        // appears just once, in its disk's section.
        list->setContent({{}, groups, {}, {}});
        return list;
    }

    // The row's own menu item that opens or closes its editor, as a user picks it.
    static bool chooseCustomMountPointItem(VolumeRowView *row)
    {
        // The menu is built without a parent, so the unique_ptr is its owner and keeps it alive
        // while the action runs. When the item is missing the helper returns false and the
        // caller's assertion reports it.
        std::unique_ptr<QMenu> menu(row->makeContextMenu(nullptr));
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("Custom Mount Point…")) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

    // Searches the first disk only and reads the manager's current list. An unknown ID gives a
    // default Volume, not a failure.
    Volume volume(const QString &id) const
    {
        for (const Volume &v : (*drives.physicalDisks())[0].allVolumes())
            if (v.id == id)
                return v;
        return {};
    }

    /// An open editor for a volume's disk row.
    std::unique_ptr<InlineCustomMountPointEditor> open(const QString &id)
    {
        // The prefix tells a volume's disk row from its pinned row, which uses "pinned:", so the
        // one shared expanded row ID can name either.
        const QString rowID = QStringLiteral("disk:") + id;
        // The shared state is prepared before the editor is built: first the saved path, or
        // nullopt when there is none, then the expanded row. The editor takes its field's text
        // from this state, so a saved "/Users/me/Two" is there when it opens.
        state.sync(persistence.customMountPoint(volume(id)) ? std::optional<QString>(
                                                                  persistence.customMountPoint(volume(id))->mountPoint)
                                                            : std::nullopt);
        state.setExpandedRowID(rowID);
        auto editor = std::make_unique<InlineCustomMountPointEditor>(volume(id), rowID, services);
        editor->show();
        return editor;
    }

    // Sends key presses rather than setting the text, so the field's own edit handling runs. The
    // old text is cleared first because typing would add to it. The field must be enabled, so this
    // cannot be used while a save runs.
    void type(InlineCustomMountPointEditor &editor, const QString &text)
    {
        editor.pathField()->clear();
        QTest::keyClicks(editor.pathField(), text);
    }

    // A volume's ID is in the set from the start of its save until the answer has been handled, so
    // an empty set means that nothing is running. A save that stops at a question also counts as
    // settled. The result is false after ten seconds, and true at once when no save was started.
    bool settled()
    {
        return spinUntil([&] { return state.savingVolumeIDs().isEmpty(); }, 10000);
    }

    // Declaration order matters from here on: persistence needs the defaults of scope and the fake
    // access, drives needs persistence, and destruction runs the other way round, so the temporary
    // home goes last.
    QTemporaryDir home;
    PlatformScope scope;
    HangingVolumes volumes;
    EmptyMountTable mountTable;
    std::shared_ptr<test::FakeFstabAccess> access = std::make_shared<test::FakeFstabAccess>();
    PersistenceManager persistence{scope.defaults(), access};
    test::HandFedDriveManager drives{&persistence};
    CustomMountPointEditorState state;
    CustomMountPointEditorState *previousState = nullptr;
    ManualScheduler scheduler;
    std::shared_ptr<PopoverServices> services = std::make_shared<PopoverServices>();
    QStringList remounted;
};

} // namespace

TEST_F(EditorTest, AnEmptyFolderIsAppliedAtOnceAndTheMountedVolumeMovesThere)
{
    const QString folder = home.filePath(QStringLiteral("Mounts/One"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto editor = open(kV1);
    // The blanks around the text, the "~" and the closing slash must all disappear: the result is
    // the home path followed by /Mounts/One.
    type(*editor, QStringLiteral("  ~/Mounts/One/ "));
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    EXPECT_EQ(editor->pathField()->text(), folder); // "~" expanded and the path written back
    // Save is disabled by the time the click returns, before the event loop has run, which leaves
    // no gap for a second click.
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    ASSERT_TRUE(settled());

    // The folder exists and is empty, so there is nothing to create and nothing to warn about.
    EXPECT_FALSE(editor->createConfirmation()->isVisible() || editor->nonEmptyConfirmation()->isVisible());
    ASSERT_EQ(access->installs().size(), 1u);
    // The rule holds the absolute path, while the message below shortens the home to "~".
    EXPECT_TRUE(access->text().contains(QStringLiteral("UUID=") + kV1 + u' ' + folder + QStringLiteral(" apfs rw")));
    EXPECT_EQ(hudMessage(), QStringLiteral("“One” will now mount at ~/Mounts/One."));
    EXPECT_EQ(remounted, QStringList{kV1});
    EXPECT_EQ(state.expandedRowID(), std::nullopt); // closed after success
}

TEST_F(EditorTest, OnlyAMountedVolumeIsRemountedAndABlankFieldRemoves)
{
    persistence.setCustomMountPoints(
        {{kV2, test::kFixtureDiskUUID, QStringLiteral("Two"), QStringLiteral("/Users/me/Two"), std::nullopt}});
    auto editor = open(kV2);
    EXPECT_EQ(editor->pathField()->text(), QStringLiteral("/Users/me/Two"));
    // Blanks count as an empty field, and an empty field means that the rule is removed instead of
    // a folder being checked.
    type(*editor, QStringLiteral("   "));
    editor->save();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(persistence.customMountPoints().isEmpty());
    EXPECT_EQ(hudMessage(), QStringLiteral("“Two” will mount at its default location again."));
    EXPECT_TRUE(remounted.isEmpty()); // "Two" is not mounted
}

TEST_F(EditorTest, ASecondSaveOfOneVolumeDoesNothingAndAnotherVolumesProceeds)
{
    persistence.setCustomMountPoints(
        {{kV1, test::kFixtureDiskUUID, QStringLiteral("One"), QStringLiteral("/Users/me/One"), std::nullopt},
         {kV2, test::kFixtureDiskUUID, QStringLiteral("Two"), QStringLiteral("/Users/me/Two"), std::nullopt}});
    auto first = open(kV1);
    // This folder does not exist, so the check has to end in the question whether to create it.
    type(*first, home.filePath(QStringLiteral("missing")));
    first->save();
    // Typed away while the check runs: a second Save would remove the rule.
    state.setMountPointPath(QString());
    first->save();
    ASSERT_TRUE(settled());
    // The question shows that the first save went on with the path it started with. No read of the
    // fstab and two remaining rules show that the second save, made with an empty path, had no
    // effect.
    EXPECT_TRUE(first->createConfirmation()->isVisible());
    EXPECT_EQ(access->readCount(), 0);
    EXPECT_EQ(persistence.customMountPoints().size(), 2);

    // Built directly instead of through open(), which would sync the shared state and move the
    // expanded row.
    InlineCustomMountPointEditor second(volume(kV2), QStringLiteral("disk:") + kV2, services);
    // Stands in for a running save of the other volume. The guard works by volume ID, so the save
    // of kV2 must still go through.
    state.insertSavingVolumeID(kV1);
    state.setMountPointPath(QString());
    second.save();
    // No real save will take this ID out again, and settled() would wait for it until it gives up.
    state.removeSavingVolumeID(kV1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(persistence.customMountPoints().size(), 1);
    EXPECT_EQ(persistence.customMountPoints()[0].volumeUUID, kV1);
}

TEST_F(EditorTest, ASlowCheckTimesOutAndAnAnswerForAClosedEditorIsDropped)
{
    volumes.hang = true;
    auto editor = open(kV1);
    type(*editor, home.filePath(QStringLiteral("slow")));
    editor->save();
    // Lets queued events run in real time; the timeout does not move, since it follows the manual
    // scheduler.
    QTest::qWait(20);
    EXPECT_TRUE(editor->savingIndicator()->isVisible());
    EXPECT_FALSE(editor->pathField()->isEnabled());
    // The limit is 2000 on the manual clock: at 1999 the volume is still being saved, and one more
    // step ends the check with an error.
    scheduler.advance(1999);
    QTest::qWait(20);
    EXPECT_TRUE(state.savingVolumeIDs().contains(kV1));
    scheduler.advance(1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(editor->errorLabel()->text(),
              QStringLiteral("Checking the folder took too long. The disk that holds it may not be responding."));

    // The same folder while the first check still hangs answers at once.
    editor->save();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(editor->errorLabel()->text().startsWith(QStringLiteral("Checking the folder took too long")));
    // No timeout is left waiting after the repeated save.
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // Another folder; the editor closes before its answer comes.
    volumes.gate.open();
    // The check that hung has to finish before the next one starts, so that the answers below
    // belong to the new folder alone.
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    type(*editor, home.filePath(QStringLiteral("other")));
    editor->save();
    // Closes the editor before the event loop runs again, so the answer arrives afterwards.
    state.collapse();
    ASSERT_TRUE(settled());
    QTest::qWait(20);
    // The missing folder would have led to the create question. With the editor closed, the answer
    // leaves no pending path, no question and no error behind.
    EXPECT_EQ(state.pendingSavePath(), std::nullopt);
    EXPECT_FALSE(state.showCreateDirectoryAlert());
    EXPECT_EQ(state.inlineError(), std::nullopt);
}

TEST_F(EditorTest, ClosingWhileApplyingStillConfirmsOrAlerts)
{
    const QString folder = home.filePath(QStringLiteral("Empty"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Holds the save at its first fstab read. By then the folder check has passed and the change
    // itself has begun, which is the stage this test needs.
    access->gated = true;
    auto editor = open(kV1);
    type(*editor, folder);
    editor->save();
    ASSERT_TRUE(spinUntil([&] { return access->readCount() == 1; }));
    // Closing during the check drops the answer, but closing at this stage does not stop the
    // change: the message and the remount still follow.
    state.collapse();
    access->release();
    ASSERT_TRUE(settled());
    EXPECT_EQ(hudMessage(), QStringLiteral("“One” will now mount at ~/Empty."));
    EXPECT_EQ(remounted, QStringList{kV1});

    // Queued after the first save has gone through, so it hits the second one.
    access->failInstalls({FstabError{FstabError::privilegedCommandFailed, QStringLiteral("refused")}});
    auto again = open(kV1);
    type(*again, home.filePath(QStringLiteral("Mounts")));
    // The folder must exist when save() runs; otherwise the create question would come up and the
    // fstab would not be read.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("Mounts"))));
    again->save();
    // The count runs on from the first save, so 2 means that this save has reached its own read.
    ASSERT_TRUE(spinUntil([&] { return access->readCount() == 2; }));
    state.collapse();
    access->release();
    ASSERT_TRUE(settled());
    // With no editor left to show it, the error goes to the drive manager as an alert, and the
    // inline error stays empty.
    ASSERT_TRUE(drives.userActionError());
    EXPECT_EQ(drives.userActionError()->title, QStringLiteral("Custom Mount Point"));
    EXPECT_EQ(drives.userActionError()->message, QStringLiteral("The system mount rules could not be saved: refused"));
    EXPECT_EQ(state.inlineError(), std::nullopt);
}

TEST_F(EditorTest, MissingFoldersAreCreatedAndRemovedDeepestFirstWhenTheSaveFails)
{
    const QString deep = home.filePath(QStringLiteral("a/b"));
    // One failure is queued, so the first install is refused and the later one in this test
    // succeeds.
    access->failInstalls({FstabError{FstabError::privilegedCommandFailed, QStringLiteral("refused")}});
    auto editor = open(kV1);
    type(*editor, deep);
    editor->save();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(editor->createConfirmation()->isVisible());
    // Holds the save after the folders have been made, so that the state in between can be looked
    // at.
    access->gated = true;
    QTest::mouseClick(editor->createButton(), Qt::LeftButton);
    EXPECT_FALSE(editor->createConfirmation()->isVisible());
    EXPECT_TRUE(QFileInfo(deep).isDir());
    // The deepest folder comes first, "a/b" before "a", because a folder has to be empty before it
    // can be removed.
    EXPECT_EQ(state.createdFolders.value(kV1), (QStringList{deep, home.filePath(QStringLiteral("a"))}));
    access->gated = false;
    access->release();
    ASSERT_TRUE(settled());
    EXPECT_EQ(editor->errorLabel()->text(), QStringLiteral("The system mount rules could not be saved: refused"));
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("disk:") + kV1); // the editor stays open
    // The folders are removed in the background, possibly after the save has settled, so the disk
    // is looked at only once that work is done.
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("a"))));
    EXPECT_FALSE(state.createdFolders.contains(kV1));

    // After a success the folders stay.
    editor->save();
    // The folders are gone again, so this save also stops at the create question. Accepting it now
    // meets no queued failure.
    ASSERT_TRUE(settled());
    QTest::mouseClick(editor->createButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_EQ(persistence.customMountPoints().size(), 1);
}

TEST_F(EditorTest, CreateMakesAFolderOfTheHomeOutsideTheSimulatedMacWithItsParents)
{
    // On a simulated Mac the home lies outside the simulated root, where the
    // folder rules allow folders as well.
    QTemporaryDir mac;
    // Replaces the paths set by the fixture before the editor opens: the first argument is the
    // simulated root, and the home stays the fixture's own.
    scope.paths() = SystemPaths(mac.path(), home.path());
    auto editor = open(kV1);
    // Neither "mnt" nor "mnt/transfer" exists in the fresh home, so Create has to make both.
    type(*editor, QStringLiteral("~/mnt/transfer"));
    editor->save();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(editor->createConfirmation()->isVisible()) << qPrintable(editor->errorLabel()->text());
    QTest::mouseClick(editor->createButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(editor->errorLabel()->text(), QString());
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("mnt/transfer"))).isDir());
    ASSERT_EQ(persistence.customMountPoints().size(), 1);
    // The saved path lies under the home and has not been moved under the simulated root.
    EXPECT_EQ(persistence.customMountPoints()[0].mountPoint, home.filePath(QStringLiteral("mnt/transfer")));
}

TEST_F(EditorTest, ANonEmptyFolderAsksFirstAndADismissedPromptStaysSilent)
{
    const QString folder = home.filePath(QStringLiteral("Full"));
    // The inner folder is what makes "Full" count as not empty.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    // A cancelled password prompt is the user's own choice, so unlike a failed command it must not
    // produce an error text.
    access->failInstalls({FstabError{FstabError::adminPromptCancelled, QStringLiteral("cancelled")}});
    auto editor = open(kV1);
    type(*editor, folder);
    editor->save();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(editor->nonEmptyConfirmation()->isVisible());
    EXPECT_TRUE(access->installs().empty());

    // Cancel keeps the pending folder; "Use Folder" applies it.
    QTest::mouseClick(editor->nonEmptyCancelButton(), Qt::LeftButton);
    EXPECT_FALSE(editor->nonEmptyConfirmation()->isVisible());
    EXPECT_EQ(state.pendingSavePath(), folder);
    // Brings the question back without a new check. "Use Folder" then works with the pending path
    // that Cancel has kept.
    state.setShowNonEmptyDirectoryAlert(true);
    QTest::mouseClick(editor->useFolderButton(), Qt::LeftButton);
    ASSERT_TRUE(settled());
    // The fake counts the cancelled attempt as well: one install was tried, although no mount
    // point is saved.
    EXPECT_EQ(access->installs().size(), 1u);
    EXPECT_EQ(state.inlineError(), std::nullopt);
    // After a cancelled prompt the user can try again: the editor is open, the folder is still in
    // the field and Save is enabled.
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("disk:") + kV1);
    EXPECT_EQ(editor->pathField()->text(), folder);
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_TRUE(persistence.customMountPoints().isEmpty());
    EXPECT_FALSE(drives.userActionError());
}

TEST_F(EditorTest, ASharesDefaultFolderIsRefused)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = QStringLiteral("Media");
    share.server = QStringLiteral("nas.local");
    share.sharePath = QStringLiteral("Media");
    // No mount point is set on the share, so its default folder has to be derived. For a share
    // named "Media", the typed "~/larkspire/media" must count as that folder.
    persistence.addNetworkShare(share);
    auto editor = open(kV1);
    type(*editor, QStringLiteral("~/larkspire/media"));
    editor->save();
    ASSERT_TRUE(settled());
    EXPECT_EQ(editor->errorLabel()->text(),
              QStringLiteral("The saved network share “Media” already uses this folder as its mount point."));
    // Asks for visibility relative to the editor, which does not depend on the window being on
    // screen.
    EXPECT_TRUE(editor->errorLabel()->isVisibleTo(editor.get()));
}

TEST_F(EditorTest, TheFolderChooserFillsTheFieldAndDefaultPathEmptiesIt)
{
    QString shownIn;
    // This chooser answers before it returns, so the choosing flag can be seen set during the call
    // and cleared after it.
    services->chooseFolder = [&](QWidget *, const QString &start, auto done) {
        shownIn = start;
        EXPECT_TRUE(state.isChoosingFolder());
        done(QStringLiteral("/Users/me/Chosen"));
    };
    auto editor = open(kV1);
    type(*editor, QStringLiteral("~/Start"));
    // An old error is planted to see that choosing a folder clears it.
    state.setInlineError(QStringLiteral("old"));
    QTest::mouseClick(editor->chooseButton(), Qt::LeftButton);
    // The chooser starts at the folder typed in the field, with "~" already expanded.
    EXPECT_EQ(shownIn, home.filePath(QStringLiteral("Start")));
    EXPECT_EQ(editor->pathField()->text(), QStringLiteral("/Users/me/Chosen"));
    EXPECT_EQ(state.inlineError(), std::nullopt);
    EXPECT_FALSE(state.isChoosingFolder());

    // nullopt is the answer of a cancelled chooser, and the field then keeps what it had.
    services->chooseFolder = [](QWidget *, const QString &, auto done) { done(std::nullopt); };
    QTest::mouseClick(editor->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(editor->pathField()->text(), QStringLiteral("/Users/me/Chosen"));

    // A pending path is planted to see that it is dropped together with the field's text.
    state.setPendingSavePath(QStringLiteral("/pending"));
    QTest::mouseClick(editor->defaultPathButton(), Qt::LeftButton);
    EXPECT_EQ(editor->pathField()->text(), QString());
    EXPECT_EQ(state.pendingSavePath(), std::nullopt);
    EXPECT_TRUE(access->installs().empty()); // it saves nothing
}

TEST_F(EditorTest, TheContextMenuTogglesTheRowsEditor)
{
    const std::unique_ptr<DriveListView> shown = shownListWithASavedPath();
    DriveListView &list = *shown;
    VolumeRowView *row = list.diskSections()[0]->visibleVolumeRows()[0];
    ASSERT_EQ(row->inputs().volume.id, kV1);
    const auto chooseMenuItem = [&] { return chooseCustomMountPointItem(row); };
    // Text left from an earlier editor must not show up: opening through the menu loads the
    // volume's saved path.
    state.setMountPointPath(QStringLiteral("left over"));
    ASSERT_TRUE(chooseMenuItem());
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("disk:") + kV1);
    ASSERT_TRUE(row->customMountPointEditor());
    EXPECT_EQ(row->customMountPointEditor()->pathField()->text(), QStringLiteral("/Users/me/One"));
    // The list keeps the expanded row ID in its own state too, and it has to agree with the shared
    // one.
    EXPECT_EQ(list.listState().expandedEditorRowID, QStringLiteral("disk:") + kV1);

    ASSERT_TRUE(chooseMenuItem());
    EXPECT_EQ(state.expandedRowID(), std::nullopt);
    EXPECT_FALSE(row->customMountPointEditor());

    // Opened once more so that Cancel can be tested as the other way to close it.
    ASSERT_TRUE(chooseMenuItem());
    ASSERT_TRUE(row->customMountPointEditor());
    QTest::mouseClick(row->customMountPointEditor()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(state.expandedRowID(), std::nullopt);
}

TEST_F(EditorTest, ADiskRowsEditorStaysOpenAwayFromSightAndReloadsWhenShownAgain)
{
    const std::unique_ptr<DriveListView> shown = shownListWithASavedPath();
    DriveListView &list = *shown;
    MainViewRules::DiskGroups groups;
    groups.externalDisks = *drives.physicalDisks();
    DiskAndVolumesView *section = list.diskSections()[0];
    VolumeRowView *row = section->visibleVolumeRows()[0];
    ASSERT_TRUE(chooseCustomMountPointItem(row));
    ASSERT_TRUE(row->customMountPointEditor());
    type(*row->customMountPointEditor(), QStringLiteral("~/Typed"));

    // Another volume of the disk mounts: the row stays in sight and keeps what was typed.
    MainViewRules::DiskGroups mounted = groups;
    // Index 1 is volume "Two". The change is made on a copy, so groups still describes the disk
    // with it unmounted and can be put back below.
    mounted.externalDisks[0].partitions[1].isMounted = true;
    mounted.externalDisks[0].partitions[1].mountPoint = QStringLiteral("/Volumes/Two");
    list.setContent({{}, mounted, {}, {}});
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("disk:") + kV1);
    ASSERT_TRUE(row->customMountPointEditor());
    EXPECT_EQ(row->customMountPointEditor()->pathField()->text(), QStringLiteral("~/Typed"));

    // Collapsed, and while the other volume unmounts again, the editor stays open.
    section->setExpanded(false);
    list.setContent({{}, groups, {}, {}});
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("disk:") + kV1);
    // While the row is out of sight, the typed text lives on in the shared state.
    EXPECT_EQ(state.mountPointPath(), QStringLiteral("~/Typed"));

    // Shown again: the field holds the saved custom mount point.
    section->setExpanded(true);
    ASSERT_TRUE(row->isVisible());
    ASSERT_TRUE(row->customMountPointEditor());
    EXPECT_EQ(row->customMountPointEditor()->pathField()->text(), QStringLiteral("/Users/me/One"));

    // The disk leaves the list and comes back: its new row shows the editor, reloaded.
    type(*row->customMountPointEditor(), QStringLiteral("~/Again"));
    list.setContent({});
    // No row is left for this ID, yet it stays expanded. A disk can come back, so its editor is
    // treated differently from that of a pinned row.
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("disk:") + kV1);
    list.setContent({{}, groups, {}, {}});
    // The row is fetched again because the earlier pointer belonged to the section that left the
    // list.
    VolumeRowView *back = list.diskSections()[0]->visibleVolumeRows()[0];
    ASSERT_TRUE(back->customMountPointEditor());
    EXPECT_EQ(back->customMountPointEditor()->pathField()->text(), QStringLiteral("/Users/me/One"));
}

TEST_F(EditorTest, APinnedRowsEditorClosesWhenItsVolumeIsNoLongerPinned)
{
    DriveListView list(drives, persistence, scope.defaults(), services);
    list.show();
    MainViewRules::DiskGroups groups;
    groups.externalDisks = *drives.physicalDisks();
    list.setContent({{volume(kV1), volume(kV2)}, groups, {}, {}});
    ASSERT_EQ(list.pinnedRows().size(), 2);
    // The volume also has a row under its disk. Opening the pinned one sets the "pinned:" ID, so
    // the two rows are not confused.
    ASSERT_TRUE(chooseCustomMountPointItem(list.pinnedRows()[0]));
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("pinned:") + kV1);

    // Unpinning another volume leaves it open; unpinning its own closes it.
    list.setContent({{volume(kV1)}, groups, {}, {}});
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("pinned:") + kV1);
    list.setContent({{}, groups, {}, {}});
    EXPECT_EQ(state.expandedRowID(), std::nullopt);

    // A list first shown while the editor names a pinned row that is gone
    // closes it. The first list, closed, leaves the editor alone meanwhile.
    list.hide();
    state.setExpandedRowID(QStringLiteral("pinned:") + kV2);
    DriveListView fresh(drives, persistence, scope.defaults(), services);
    fresh.setContent({{volume(kV1)}, groups, {}, {}});
    EXPECT_EQ(state.expandedRowID(), QStringLiteral("pinned:") + kV2) << "not shown yet";
    // Only kV1 is pinned here, so the expanded ID has no row. Showing the list is what makes it
    // notice and close the editor; setting the content while hidden did not.
    fresh.show();
    ASSERT_EQ(fresh.pinnedRows().size(), 1);
    EXPECT_EQ(state.expandedRowID(), std::nullopt);
}

TEST_F(EditorTest, TheEditorScrollsIntoSightTakesTheFocusAndGivesItBackToItsRow)
{
    DriveListView list(drives, persistence, scope.defaults(), services);
    MainViewRules::DiskGroups groups;
    groups.externalDisks = *drives.physicalDisks();
    list.setContent({{}, groups, {}, {}});
    // Room for the rows and the editor, not for both: the last row's editor opens below the sight.
    list.setFixedSize(320, 200);
    list.show();
    list.activateWindow();
    // A widget has the keyboard focus only in the active window, and activation comes from the
    // window system, so it has to be waited for.
    ASSERT_TRUE(spinUntil([&] { return list.isActiveWindow(); }));
    VolumeRowView *row = list.diskSections()[0]->visibleVolumeRows().last();
    ASSERT_EQ(row->inputs().volume.id, kV2);
    const auto toggleEditor = [&] { return chooseCustomMountPointItem(row); };
    ASSERT_TRUE(toggleEditor());
    ASSERT_TRUE(row->customMountPointEditor());
    InlineCustomMountPointEditor *editor = row->customMountPointEditor();
    QWidget *viewport = list.viewport();
    // Scrolling can follow the layout by some turns of the event loop, hence the polling. With its
    // top at or below 0 and its bottom left corner inside the viewport, the editor's full height
    // is in sight.
    EXPECT_TRUE(spinUntil([&] {
        const QRect inViewport(editor->mapTo(viewport, QPoint(0, 0)), editor->size());
        return viewport->rect().contains(inViewport.bottomLeft()) && inViewport.top() >= 0;
    })) << "the editor is out of sight: " << editor->mapTo(viewport, QPoint(0, 0)).y() << "+" << editor->height()
        << " in " << viewport->height();
    EXPECT_TRUE(editor->pathField()->hasFocus());

    QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
    ASSERT_FALSE(row->customMountPointEditor());
    // Cancel destroys or detaches the editor that held the focus, so the row's click area has to
    // receive it.
    EXPECT_TRUE(spinUntil([&] { return row->clickArea()->hasFocus(); }));
}

// The keyboard after Save stays in the editor: on the form while the check and
// the change run (Save and the field are disabled meanwhile), on the question's
// answer when one is asked, back in the field when the question is dismissed,
// and on the row when the editor closes. Nothing goes to the header, where
// Space would collapse every section under the open question.
TEST_F(EditorTest, AfterSaveTheKeyboardStaysInTheEditorOrOnItsQuestion)
{
    const QString folder = home.filePath(QStringLiteral("Full"));
    // The inner folder makes the check end in the "Use Folder" question.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    MainView::Environment environment;
    environment.driveManager = &drives;
    environment.persistence = &persistence;
    environment.defaults = &scope.defaults();
    // The view is given the callbacks as they stand here, including the fixture's remount
    // recorder.
    environment.services = *services;
    MainView view(environment);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(spinUntil([&] { return view.isActiveWindow(); }));
    ASSERT_EQ(view.content(), MainViewRules::Content::driveList);
    DiskAndVolumesView *section = view.driveList()->diskSections()[0];
    VolumeRowView *row = section->visibleVolumeRows()[0];
    ASSERT_EQ(row->inputs().volume.id, kV1);

    // False when the editor is closed or nothing has the focus, so a lost focus fails the check
    // instead of crashing it.
    const auto focusInEditor = [&] {
        QWidget *focus = QApplication::focusWidget();
        return row->customMountPointEditor() && focus && row->customMountPointEditor()->isAncestorOf(focus);
    };
    // Goes into the failure messages, to tell which widget took the focus instead.
    const auto focusName = [] {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() + u' ' + QString::fromLatin1(focus->metaObject()->className()) : QString();
    };
    // Presses the key wherever the focus happens to be, as a keyboard does, so a focus that
    // strayed to the header would show as collapsed sections.
    const auto pressSpace = [] {
        if (QWidget *focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Space);
    };

    // Saved with Return in the field, then with a click on Save.
    for (const bool click : {false, true}) {
        // The first round dismisses the question and saves nothing, so the second starts from the
        // same state and carries the change through.
        SCOPED_TRACE(click ? "Save clicked" : "Return in the field");
        ASSERT_TRUE(chooseCustomMountPointItem(row));
        InlineCustomMountPointEditor *editor = row->customMountPointEditor();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(spinUntil([&] { return editor->pathField()->hasFocus(); }));
        type(*editor, folder);
        // The check answers through the event loop: until then Save and the field are disabled.
        if (click)
            QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        else
            QTest::keyClick(editor->pathField(), Qt::Key_Return);
        ASSERT_FALSE(editor->saveButton()->isEnabled());
        EXPECT_TRUE(focusInEditor()) << qPrintable(focusName());
        pressSpace();
        EXPECT_FALSE(view.header()->allCollapsed());

        // The question takes the keyboard on its answer; Space does not reach the header.
        ASSERT_TRUE(spinUntil([&] { return editor->nonEmptyConfirmation()->isVisible(); }));
        EXPECT_TRUE(editor->useFolderButton()->hasFocus()) << qPrintable(focusName());
        if (!click) {
            // Dismissed: back to the field.
            QTest::mouseClick(editor->nonEmptyCancelButton(), Qt::LeftButton);
            EXPECT_TRUE(editor->pathField()->hasFocus()) << qPrintable(focusName());
            QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
            ASSERT_FALSE(row->customMountPointEditor());
            continue;
        }
        // The gate is closed before the answer is given, which holds the change while the editor
        // is busy and lets the focus be checked in that state.
        access->gated = true;
        pressSpace(); // "Use Folder"
        ASSERT_TRUE(spinUntil([&] { return access->readCount() >= 1; }));
        EXPECT_TRUE(focusInEditor()) << qPrintable(focusName());
        // This press must do nothing: the sections stay open, the editor stays, and the single
        // install counted below shows that no second save was started.
        pressSpace();
        EXPECT_FALSE(view.header()->allCollapsed());
        EXPECT_TRUE(section->isExpanded());
        EXPECT_TRUE(row->customMountPointEditor());
        access->gated = false;
        access->release();
        ASSERT_TRUE(settled());
        EXPECT_EQ(access->installs().size(), 1u);
        ASSERT_FALSE(row->customMountPointEditor());
        // Polled, since the row may get the focus some turns of the event loop after the editor
        // has gone.
        EXPECT_TRUE(spinUntil([&] { return row->clickArea()->hasFocus(); })) << qPrintable(focusName());
    }

    // The other question takes it on "Create"; an error gives it back to the field.
    ASSERT_TRUE(chooseCustomMountPointItem(row));
    InlineCustomMountPointEditor *editor = row->customMountPointEditor();
    ASSERT_TRUE(editor);
    type(*editor, home.filePath(QStringLiteral("Missing")));
    QTest::keyClick(editor->pathField(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return editor->createConfirmation()->isVisible(); }));
    EXPECT_TRUE(editor->createButton()->hasFocus()) << qPrintable(focusName());
    // Dismissing the question puts the editor back into a state where another path can be typed.
    QTest::mouseClick(editor->createCancelButton(), Qt::LeftButton);
    // A path that names an existing file cannot be a mount folder, so the check ends in an error
    // rather than a question.
    QFile file(home.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    type(*editor, file.fileName());
    QTest::keyClick(editor->pathField(), Qt::Key_Return);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(spinUntil([&] { return editor->errorLabel()->isVisible(); }));
    EXPECT_TRUE(editor->pathField()->hasFocus()) << qPrintable(focusName());
    EXPECT_FALSE(view.header()->allCollapsed());
}
