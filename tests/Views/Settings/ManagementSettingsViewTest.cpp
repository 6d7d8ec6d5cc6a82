/*
 * Tests the management tab of the settings: the rules that turn stored records into list items and
 * names, the view that shows them in sections, and the removals started from it. The fixture hands
 * the view a set of service callbacks that record calls and hold each removal open, so a test can
 * look at the view while a job runs and then choose how it ends. A finished removal is followed
 * through to its feedback, its alert or the remount of the volume. The last two tests run the view
 * on a simulated machine, and the final one lets the store do its real fstab work there.
 */
#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Settings/ManagedEntryRow.h"
#include "Views/Settings/ManagementSectionView.h"
#include "Views/Settings/ManagementSettingsRules.h"
#include "Views/Settings/ManagementSettingsView.h"
#include "support/DiskFixtures.h"
#include "support/PopoverTestManagers.h"
#include "support/ScriptedAlertPresenter.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace larkspire;
using Result = ManagementSettingsView::RemovalResult;
using test::makeDisk;
using test::makeVolume;

namespace {

const QString kVolumeUUID = QStringLiteral("6F0A1B2C-3D4E-4F60-8182-93A4B5C6D7E8");
const QString kOtherUUID = QStringLiteral("0A1B2C3D-4E5F-4A7B-8C9D-0E1F2A3B4C5D");

// The disk part is made from the name, which makes ids predictable: a point named Photos gets an
// id that starts with "saved:DISK-Photos-" and ends with the UUID.
VolumeCustomMountPoint savedPoint(const QString &name, const QString &uuid, const QString &path)
{
    return VolumeCustomMountPoint{uuid, QStringLiteral("DISK-") + name, name, path, std::nullopt};
}

// The identifier has "NONE-" where a disk UUID would stand. The default type counts as supported;
// tests pass "ntfs" to get a rule that belongs in the separate view.
FstabRules::CustomMountRule rule(const QString &uuid, const QString &path, const QString &type = "apfs")
{
    return {QStringLiteral("NONE-") + uuid, uuid, path, type};
}

/// The store's /etc/fstab removals, held until the test completes them.
struct FakeRemovals {
    struct Job {
        // Names what is being removed, so a test can check that the right entry reached the
        // service.
        QString key;
        ManagementSettingsView::RemovalCompletion completion;
    };
    // Jobs wait in the order they were started, and finish() completes the oldest first.
    std::vector<Job> jobs;
    // Counts starts and is not lowered by finish(), so a duplicate start still shows after the
    // first job has ended.
    int started = 0;

    void finish(const Result &result)
    {
        // A fatal assertion leaves only this function, so the calling test goes on after a failure
        // here.
        ASSERT_FALSE(jobs.empty());
        // The job is taken out of the list before its completion runs. The completion may start
        // another removal, which would append to the vector and could move the element being
        // executed.
        Job job = std::move(jobs.front());
        jobs.erase(jobs.begin());
        job.completion(result);
    }
};

/// Stands in for the view of rules of unsupported file systems.
struct FakeUnsupportedView {
    // Goes up at every rebuild, which lets a test tell "never built" from "built and removed
    // again".
    int built = 0;
    QList<FstabRules::CustomMountRule> rules;
    QSet<QString> removing;
    // Kept so that a test can play the part of the button inside the replaced view.
    std::function<void(const FstabRules::CustomMountRule &)> onRemove;
};

// Owns the managers and the recording fakes. The callbacks from services() capture the fixture, so
// it must outlive the view; each test keeps its view as a local, which is destroyed before the
// fixture.
class ManagementTab : public ::testing::Test {
protected:
    ManagementSettingsView::Services services()
    {
        ManagementSettingsView::Services s;
        s.persistence = &managers.persistence;
        s.drives = &managers.drives;
        s.alerts = &alerts;
        // Nothing is completed here. The view stays in its removing state until the test calls
        // finish().
        s.removeCustomMountPoint = [this](const VolumeCustomMountPoint &entry,
                                          ManagementSettingsView::RemovalCompletion done) {
            ++removals.started;
            removals.jobs.push_back({entry.id(), std::move(done)});
        };
        s.removeCustomMountRule = [this](const FstabRules::CustomMountRule &rule,
                                         ManagementSettingsView::RemovalCompletion done) {
            ++removals.started;
            removals.jobs.push_back({rule.identifier, std::move(done)});
        };
        s.removeForeignRule = [this](const FstabRules::ForeignRule &rule,
                                     ManagementSettingsView::RemovalCompletion done) {
            ++removals.started;
            // The lines themselves are the key, joined by a bar, so a two-line rule shows up as
            // "marker|entry" and a missing line would be noticed.
            removals.jobs.push_back({rule.lines.join(u'|'), std::move(done)});
        };
        s.makeUnsupportedRulesView = [this](const QList<FstabRules::CustomMountRule> &rules,
                                            const QList<VolumeCustomMountPoint> &,
                                            const QSet<QString> &removing,
                                            std::function<void(const FstabRules::CustomMountRule &)> onRemove,
                                            QWidget *parent) {
            ++unsupported.built;
            // Overwritten at each rebuild, so these fields describe the latest view only.
            unsupported.rules = rules;
            unsupported.removing = removing;
            unsupported.onRemove = std::move(onRemove);
            // The parent owns the widget, so the fake needs no cleanup of its own.
            auto *view = new QWidget(parent);
            view->setObjectName(QStringLiteral("UnsupportedCustomMountRulesView"));
            return view;
        };
        s.remount = [this](const Volume &volume) { remounted.append(volume.id); };
        s.showFeedback = [this](const QString &message, const QString &symbol, HUDTint tint) {
            feedback.append(message);
            // Symbol and tint are checked here for every message, which lets the tests compare the
            // text alone.
            EXPECT_EQ(symbol, QStringLiteral("checkmark.circle.fill"));
            EXPECT_EQ(tint, HUDTint::success);
        };
        return s;
    }

    // Fetches a row afresh, by the section's position in the tab and the row's position in it. A
    // change to the lists may replace the row widgets, so tests call this again after a change
    // instead of keeping the pointer. An index past the end gives null, as does a widget of
    // another class; the section index is not checked.
    ManagedEntryRow *row(ManagementSettingsView &view, int section, int index)
    {
        QCoreApplication::processEvents(); // rows replaced by a change are deleted later
        const QList<QWidget *> rows = view.sections()[section]->rowWidgets();
        return index < rows.size() ? qobject_cast<ManagedEntryRow *>(rows[index]) : nullptr;
    }

    test::PopoverTestManagers managers;
    ScriptedAlertPresenter alerts;
    FakeRemovals removals;
    FakeUnsupportedView unsupported;
    QStringList remounted;
    QStringList feedback;
};

} // namespace

TEST(ManagementSettingsRules, CustomMountPointItemsAndNames)
{
    const VolumeCustomMountPoint saved = savedPoint(QStringLiteral("Photos"), kVolumeUUID, "/Users/me/Photos");
    const QList<FstabRules::CustomMountRule> rules = {
        rule(kOtherUUID, "/mnt/other"),                     // untracked
        rule(kVolumeUUID.toLower(), "/mnt/photos"),         // the saved entry's, by UUID in any case
        rule(QStringLiteral("AAAA"), "/mnt/ntfs", "ntfs"),  // unsupported: never here
    };
    // Three rules and one saved entry give two items. The lower-case rule merges into the saved
    // entry and the ntfs one is left out, so only the rule for the other UUID follows the saved
    // item.
    const auto items = ManagementSettingsRules::customMountPointItems({saved}, rules);
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0].isSaved());
    EXPECT_EQ(items[0].id(), QStringLiteral("saved:DISK-Photos-") + kVolumeUUID);
    EXPECT_FALSE(items[1].isSaved());
    EXPECT_EQ(items[1].id(), QStringLiteral("fstab:NONE-") + kOtherUUID);

    Volume plain = makeVolume(QStringLiteral("Plain"), kVolumeUUID, QStringLiteral("disk4s1"));
    // Its id is its device identifier, as for a volume that has no UUID.
    Volume noUUID = makeVolume(QStringLiteral("NoUUID"), QStringLiteral("disk4s2"), QStringLiteral("disk4s2"));
    // The id carries a "#disk5s1" suffix because its UUID is not unique, and the flag below marks
    // it as a duplicate.
    Volume duplicate = makeVolume(QStringLiteral("Twin"), kOtherUUID + QStringLiteral("#disk5s1"),
                                  QStringLiteral("disk5s1"));
    duplicate.isDuplicateUUID = true;
    Volume noDisk = makeVolume(QStringLiteral("Loose"), kOtherUUID, QStringLiteral("disk6s1"));
    // Without a disk UUID the volume is found under "NONE-" followed by its own UUID, which is
    // what the fourth pin in the table looks for.
    noDisk.diskUUID.reset();
    const QList<Volume> volumes = {plain, noUUID, duplicate, noDisk};
    // A pinned id joins a disk part and a volume part. A volume with no UUID or with a duplicate
    // one is not found by such an id even while it is connected, because neither can be told apart
    // reliably.
    const struct {
        QString pinned;
        const char *name;
    } pins[] = {
        {test::compositeOf(kVolumeUUID), "Plain"},
        {test::kFixtureDiskUUID + QStringLiteral("-disk4s2"), "Volume Not Connected"},
        {test::kFixtureDiskUUID + u'-' + kOtherUUID + QStringLiteral("#disk5s1"), "Volume Not Connected"},
        {QStringLiteral("NONE-") + kOtherUUID, "Loose"},
        {test::compositeOf(kVolumeUUID.toLower()), "Volume Not Connected"}, // exact, not ignoring case
    };
    for (const auto &p : pins)
        EXPECT_EQ(ManagementSettingsRules::pinnedVolumeName(p.pinned, volumes), QString::fromUtf8(p.name))
            << p.pinned.toStdString();

    // Looking up a name by UUID ignores case, unlike the pinned lookup above and volumeWithID
    // below. The same lower-case text therefore finds "Plain" here and nothing there.
    EXPECT_EQ(ManagementSettingsRules::connectedVolumeName(kVolumeUUID.toLower(), volumes), QStringLiteral("Plain"));
    EXPECT_EQ(ManagementSettingsRules::connectedVolumeName(QStringLiteral("none"), volumes),
              QStringLiteral("Volume Not Connected"));
    EXPECT_FALSE(ManagementSettingsRules::volumeWithID(kVolumeUUID.toLower(), volumes).has_value());
    // No disk list yet is treated like an empty one, so the view can be built before the first
    // scan.
    EXPECT_TRUE(ManagementSettingsRules::connectedVolumes(std::nullopt).isEmpty());
    EXPECT_EQ(ManagementSettingsRules::volumeDetail(QStringLiteral("X")), QStringLiteral("Vol: X"));
}

TEST_F(ManagementTab, EmptyListsShowTheirEmptyStates)
{
    ManagementSettingsView view(services());
    // The order matters beyond this test: other tests address sections by these positions, such as
    // 4 for idle unmounting, 5 for pinned volumes and 6 for custom mount points.
    const QStringList expected = {
        QStringLiteral("No Ignored Volumes"), QStringLiteral("No Protected Volumes"),
        QStringLiteral("No Volumes Blocked from Auto-Mounting"), QStringLiteral("No Volumes Kept Mounted"),
        QStringLiteral("No Volumes Unmounted When Idle"), QStringLiteral("No Pinned Volumes"),
        QStringLiteral("No Custom Mount Points")};
    ASSERT_EQ(view.sections().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_FALSE(view.sections()[i]->emptyState()->isHidden());
        EXPECT_EQ(view.sections()[i]->emptyStateLabel()->text(), expected[i]);
    }
    // With no unsupported rules the factory is not even called, so no empty widget is left in the
    // tab.
    EXPECT_EQ(view.unsupportedRulesView(), nullptr);
    EXPECT_EQ(unsupported.built, 0);
}

TEST_F(ManagementTab, ListRemovalsAreImmediate)
{
    PersistenceManager &store = managers.persistence;
    Volume volume = makeVolume(QStringLiteral("Photos"), kVolumeUUID, QStringLiteral("disk4s1"));
    ASSERT_TRUE(store.protect(volume));
    ASSERT_TRUE(store.ignore(volume));
    ASSERT_TRUE(store.setIdleUnmountMinutes(15, volume));
    // The second id belongs to no connected volume. It gives a row that has to stay removable
    // although it has no name to show.
    store.setPinnedVolumeIDs({test::compositeOf(kVolumeUUID), QStringLiteral("NONE-gone")});
    managers.drives.setPhysicalDisks(QList<PhysicalDisk>{makeDisk(QStringLiteral("disk4"),
                                                                  PhysicalDiskType::physical, {volume})});
    ManagementSettingsView view(services());

    ManagedEntryRow *idle = row(view, 4, 0);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->name(), QStringLiteral("Photos"));
    // The number and its unit are joined by a no-break space, so an ordinary space here would fail
    // the comparison.
    EXPECT_EQ(idle->detailLabels()[0]->text(), QStringLiteral("After 15\u00a0min Without Use"));
    EXPECT_EQ(idle->detailLabels()[1]->text(), QStringLiteral("Vol: ") + kVolumeUUID);

    ASSERT_EQ(view.sections()[5]->rowWidgets().size(), 2);
    EXPECT_EQ(row(view, 5, 0)->name(), QStringLiteral("Photos"));
    ManagedEntryRow *gone = row(view, 5, 1);
    EXPECT_EQ(gone->name(), QStringLiteral("Volume Not Connected"));
    // With no volume to name it, the raw pinned id is what tells this row from others like it.
    EXPECT_EQ(gone->detailLabels()[0]->text(), QStringLiteral("NONE-gone"));
    EXPECT_EQ(view.sections()[5]->dividerCount(), 1);

    const int refreshes = managers.drives.refreshes;
    row(view, 0, 0)->removeButton()->click(); // an ignored record: the disk list is rebuilt
    // Checked straight after the click with no event loop in between: this removal has no job to
    // wait for.
    EXPECT_TRUE(store.ignoredVolumes().isEmpty());
    EXPECT_EQ(managers.drives.refreshes, refreshes + 1);
    EXPECT_FALSE(view.sections()[0]->emptyState()->isHidden());

    // The remaining lists are emptied one by one, and each row is fetched only when it is needed
    // because the previous click may have rebuilt the sections.
    row(view, 1, 0)->removeButton()->click();
    EXPECT_TRUE(store.protectedVolumes().isEmpty());
    row(view, 4, 0)->removeButton()->click();
    EXPECT_TRUE(store.idleUnmountVolumes().isEmpty());
    row(view, 5, 1)->removeButton()->click();
    // Only the clicked pin goes. The other one stays in the store with its id unchanged.
    EXPECT_EQ(store.pinnedVolumeIDs(), QStringList{test::compositeOf(kVolumeUUID)});
    // Edits to these lists ask nothing and announce nothing, unlike the removals that change
    // fstab.
    EXPECT_TRUE(alerts.shown.isEmpty());
    EXPECT_TRUE(feedback.isEmpty());
}

TEST_F(ManagementTab, SavedEntriesBeforeUntrackedRulesWhichTakeTheirVolumesName)
{
    PersistenceManager &store = managers.persistence;
    store.setCustomMountPoints({savedPoint(QStringLiteral("Photos"), kVolumeUUID, "/Users/me/Photos")});
    store.setFstabCustomMountRules({rule(kOtherUUID, "/mnt/archive")});
    // The volume spells its UUID in lower case and the rule in upper case, so both the name and
    // the later remount depend on a match that ignores case.
    Volume archive = makeVolume(QStringLiteral("Archive"), kOtherUUID.toLower(), QStringLiteral("disk5s1"));
    managers.drives.setPhysicalDisks(QList<PhysicalDisk>{makeDisk(QStringLiteral("disk5"),
                                                                  PhysicalDiskType::physical, {archive})});
    ManagementSettingsView view(services());

    ManagedEntryRow *saved = row(view, 6, 0);
    ManagedEntryRow *untracked = row(view, 6, 1);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(untracked, nullptr);
    EXPECT_EQ(saved->name(), QStringLiteral("Photos"));
    EXPECT_EQ(saved->iconName(), QStringLiteral("folder.badge.gearshape"));
    EXPECT_EQ(saved->noteLabel(), nullptr);
    // The rule itself holds no name. This one comes from the connected volume with the same UUID.
    EXPECT_EQ(untracked->name(), QStringLiteral("Archive"));
    EXPECT_EQ(untracked->iconName(), QStringLiteral("folder.badge.questionmark"));
    ASSERT_NE(untracked->noteLabel(), nullptr);
    EXPECT_EQ(untracked->noteLabel()->text(), QStringLiteral("Not Tracked by Larkspire"));
    EXPECT_EQ(untracked->detailLabels()[0]->text(), QStringLiteral("/mnt/archive"));

    // Removing the rule remounts the volume matched without regard to case.
    untracked->removeButton()->click();
    ASSERT_EQ(removals.jobs.size(), 1u);
    EXPECT_EQ(removals.jobs[0].key, QStringLiteral("NONE-") + kOtherUUID);
    // The row is fetched again because starting the job may have replaced the widget that was
    // clicked.
    EXPECT_NE(row(view, 6, 1)->progress(), nullptr);
    removals.finish(Result::success());
    EXPECT_EQ(feedback, QStringList{QStringLiteral("Custom mount rule removed.")});
    // The id handed on is the volume's own lower-case spelling, not the one written in the rule.
    EXPECT_EQ(remounted, QStringList{kOtherUUID.toLower()});
    EXPECT_TRUE(view.removingCustomMountPointIDs().isEmpty());
}

TEST_F(ManagementTab, RulesTheAppDidNotWriteAreShownWholeAndRemovedOnlyByClick)
{
    PersistenceManager &store = managers.persistence;
    const QString marker = "# Larkspire block: NONE-" + kOtherUUID;
    const QString entry = "UUID=" + kOtherUUID + " none apfs rw,noauto";
    // The text is given to the store directly, as if read from fstab. It holds a marker line with
    // free text, an empty line, and a marker directly followed by an entry. The first becomes a
    // row of its own and the last two form one row, so a pair is shown and removed together.
    store.fstabContentsDidChange("# Larkspire block: my note\n\n" + marker + "\n" + entry + "\n");
    ManagementSettingsView view(services());

    ManagedEntryRow *note = row(view, 6, 0);
    ManagedEntryRow *pair = row(view, 6, 1);
    ASSERT_NE(note, nullptr);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(note->noteLabel()->text(), QStringLiteral("Not Written by Larkspire"));
    EXPECT_EQ(note->detailLabels()[0]->text(), QStringLiteral("# Larkspire block: my note"));
    ASSERT_EQ(pair->detailLabels().size(), 2);
    EXPECT_EQ(pair->detailLabels()[1]->text(), entry);
    EXPECT_EQ(removals.started, 0); // listing removes nothing

    pair->removeButton()->click();
    ASSERT_EQ(removals.jobs.size(), 1u);
    EXPECT_EQ(removals.jobs[0].key, marker + "|" + entry);
    removals.finish(Result::success());
    EXPECT_EQ(feedback, QStringList{QStringLiteral("The lines were removed from /etc/fstab.")});
    // Lines the app did not write are taken out without touching a volume, so there is nothing to
    // remount.
    EXPECT_TRUE(remounted.isEmpty());
}

TEST_F(ManagementTab, RemovingACustomMountPoint)
{
    PersistenceManager &store = managers.persistence;
    // The "%1" in the name shows whether the success message inserts it as plain text; it has to
    // reach the panel unchanged.
    const VolumeCustomMountPoint entry = savedPoint(QStringLiteral("Photos %1"), kVolumeUUID, "/Users/me/Photos");
    store.setCustomMountPoints({entry});
    Volume mounted = makeVolume(QStringLiteral("Photos"), kVolumeUUID, QStringLiteral("disk4s1"));
    managers.drives.setPhysicalDisks(QList<PhysicalDisk>{makeDisk(QStringLiteral("disk4"),
                                                                  PhysicalDiskType::physical, {mounted})});
    ManagementSettingsView view(services());

    // Remove twice before the job ends: one job, progress meanwhile.
    row(view, 6, 0)->removeButton()->click();
    // Called directly because the row no longer offers a button. The entry's id is already among
    // those being removed, so this second request is dropped.
    view.removeCustomMountPoint(entry);
    EXPECT_EQ(removals.started, 1);
    EXPECT_TRUE(view.removingCustomMountPointIDs().contains(entry.id()));
    ASSERT_NE(row(view, 6, 0)->progress(), nullptr);
    EXPECT_EQ(row(view, 6, 0)->removeButton(), nullptr);

    // A cancelled administrator prompt: nothing shown, Remove is back.
    removals.finish(Result::cancelled());
    // The id must leave the set on cancelling too, or the row would keep its indicator and the
    // entry could not be removed again.
    EXPECT_TRUE(view.removingCustomMountPointIDs().isEmpty());
    ASSERT_NE(row(view, 6, 0)->removeButton(), nullptr);
    // Gives an alert queued for later the chance to appear, so that the two checks below mean
    // something.
    QCoreApplication::processEvents();
    EXPECT_TRUE(alerts.shown.isEmpty());
    EXPECT_TRUE(feedback.isEmpty());

    // A failure: the store's message in the alert, the entry kept.
    row(view, 6, 0)->removeButton()->click();
    removals.finish(Result::failure(QStringLiteral("The system mount rules could not be saved: busy")));
    // The message can be read as soon as the job ends, while the alert itself comes later through
    // the event loop.
    EXPECT_EQ(view.removalErrorMessage(), QStringLiteral("The system mount rules could not be saved: busy"));
    ASSERT_TRUE(test::spinUntil([&] { return !alerts.shown.isEmpty(); }));
    EXPECT_EQ(alerts.shown[0].title, QStringLiteral("Custom Mount Point"));
    EXPECT_EQ(alerts.shown[0].message, QStringLiteral("The system mount rules could not be saved: busy"));
    EXPECT_FALSE(view.removalErrorMessage().has_value()); // cleared by dismissing the alert
    // A failed removal leaves the entry listed under its name, ready for another try.
    EXPECT_EQ(row(view, 6, 0)->name(), QStringLiteral("Photos %1"));
    EXPECT_TRUE(remounted.isEmpty());

    // Success: the panel, and the mounted volume goes back to its default folder.
    row(view, 6, 0)->removeButton()->click();
    // The fake completes the job without changing the store, so this step checks what follows a
    // success and not that the entry disappears.
    removals.finish(Result::success());
    EXPECT_EQ(feedback, QStringList{QStringLiteral("“Photos %1” will mount at its default location again.")});
    EXPECT_EQ(remounted, QStringList{kVolumeUUID});
    // Still the one alert from the failure above; success reports through the panel only.
    EXPECT_EQ(alerts.shown.size(), 1);
}

TEST_F(ManagementTab, NothingIsRemountedWhenTheVolumeIsNotMounted)
{
    PersistenceManager &store = managers.persistence;
    const VolumeCustomMountPoint entry = savedPoint(QStringLiteral("Photos"), kVolumeUUID, "/Users/me/Photos");
    store.setCustomMountPoints({entry});
    // Same UUID as the saved entry and connected, but not mounted, so the mounted state alone
    // decides what follows.
    Volume unmounted = test::makeUnmountedVolume(QStringLiteral("Photos"), kVolumeUUID, QStringLiteral("disk4s1"));
    managers.drives.setPhysicalDisks(QList<PhysicalDisk>{makeDisk(QStringLiteral("disk4"),
                                                                  PhysicalDiskType::physical, {unmounted})});
    ManagementSettingsView view(services());
    view.removeCustomMountPoint(entry);
    removals.finish(Result::success());
    // The success message still appears; only the remount is skipped.
    EXPECT_EQ(feedback.size(), 1);
    EXPECT_TRUE(remounted.isEmpty());
}

TEST_F(ManagementTab, UnsupportedRulesStandInTheirOwnViewAndShareTheRemoval)
{
    PersistenceManager &store = managers.persistence;
    const FstabRules::CustomMountRule ntfs = rule(kOtherUUID, "/mnt/windows", "ntfs");
    store.setFstabCustomMountRules({ntfs});
    ManagementSettingsView view(services());
    ASSERT_NE(view.unsupportedRulesView(), nullptr);
    EXPECT_EQ(unsupported.rules, QList<FstabRules::CustomMountRule>{ntfs});
    EXPECT_FALSE(view.customMountPointsSection()->emptyState()->isHidden()); // never among the custom mount points

    // The view hands back its button's press; a press while it runs starts nothing.
    const auto remove = unsupported.onRemove;
    remove(ntfs);
    remove(ntfs);
    EXPECT_EQ(removals.started, 1);
    EXPECT_TRUE(unsupported.removing.contains(ntfs.identifier)); // rebuilt with the key in flight
    removals.finish(Result::success());
    // The view was built once more after the job ended, this time with no key in flight.
    EXPECT_TRUE(unsupported.removing.isEmpty());
    EXPECT_EQ(feedback, QStringList{QStringLiteral("Custom mount rule removed.")});

    store.setFstabCustomMountRules({});
    // The old view may go away only after events are processed, so the check waits for them.
    QCoreApplication::processEvents();
    EXPECT_EQ(view.unsupportedRulesView(), nullptr);
}

TEST_F(ManagementTab, WithoutTheStoresRemovalTheButtonsStayDisabled)
{
    managers.persistence.setCustomMountPoints({savedPoint(QStringLiteral("Photos"), kVolumeUUID, "/p")});
    ManagementSettingsView::Services s = services();
    // An empty function stands for a store that offers no such removal.
    s.removeCustomMountPoint = nullptr;
    ManagementSettingsView view(s);
    ASSERT_NE(row(view, 6, 0), nullptr);
    EXPECT_FALSE(row(view, 6, 0)->removeButton()->isEnabled());
    view.removeCustomMountPoint(managers.persistence.customMountPoints().first());
    // The id must not be added when no job can start, since no completion would ever come to take
    // it out again.
    EXPECT_TRUE(view.removingCustomMountPointIDs().isEmpty());
}

TEST(ManagementOnSimulatedMac, ListsTheMachinesVolumesByName)
{
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ScriptedAlertPresenter alerts;
    QStringList remounted;
    FakeRemovals removals;
    // Begins with the shared services and replaces three of them, so the view reads the simulated
    // machine's data while removals, messages and remounts stay with the test.
    ManagementSettingsView::Services services = ManagementSettingsView::Services::shared(&alerts);
    services.remount = [&remounted](const Volume &volume) { remounted.append(volume.id); };
    services.showFeedback = [](const QString &, const QString &, HUDTint) {};
    services.removeCustomMountPoint = [&removals](const VolumeCustomMountPoint &entry,
                                                  ManagementSettingsView::RemovalCompletion done) {
        removals.jobs.push_back({entry.id(), std::move(done)});
    };
    // Built before the disks are known on purpose: the sections start empty and have to pick up
    // later changes by themselves.
    ManagementSettingsView view(services);
    for (ManagementSectionView *section : view.sections())
        EXPECT_FALSE(section->emptyState()->isHidden()) << section->title().toStdString();
    EXPECT_EQ(view.unsupportedRulesView(), nullptr);

    ASSERT_TRUE(mac.waitForDisks());
    std::optional<Volume> chosen;
    for (const Volume &volume : ManagementSettingsRules::connectedVolumes(mac.driveManager().physicalDisks())) {
        // Both conditions are needed below. The pinned row finds its name through the composite
        // id, and only a mounted volume is remounted.
        if (volume.isMounted && volume.compositeId()) {
            chosen = volume;
            break;
        }
    }
    ASSERT_TRUE(chosen.has_value());
    ASSERT_TRUE(mac.persistence().setPinned(true, *chosen));
    // Lets the change in the store reach the view before its rows are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(view.sections()[5]->rowWidgets().size(), 1);
    auto *pinned = qobject_cast<ManagedEntryRow *>(view.sections()[5]->rowWidgets().first());
    EXPECT_EQ(pinned->name(), chosen->name);

    // Falls back to the device identifier for a volume without a disk UUID, since the entry needs
    // some text for its disk part.
    const VolumeCustomMountPoint entry{chosen->id, chosen->diskUUID.value_or(chosen->deviceIdentifier), chosen->name,
                                       QStringLiteral("/Users/me/Mounted"), std::nullopt};
    mac.persistence().setCustomMountPoints({entry});
    view.removeCustomMountPoint(entry);
    removals.finish(Result::success());
    EXPECT_EQ(remounted, QStringList{chosen->id});
}

TEST(ManagementOnSimulatedMac, RemovingACustomMountPointTakesItsRuleOutOfTheMachinesFstab)
{
    SimulatedMacManagers mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(mac.waitForDisks());
    std::optional<Volume> data;
    for (const Volume &volume : ManagementSettingsRules::connectedVolumes(mac.driveManager().physicalDisks())) {
        if (volume.name == QStringLiteral("Data"))
            data = volume;
    }
    ASSERT_TRUE(data.has_value());
    // A real folder to mount at, deleted when the test ends.
    QTemporaryDir folder;
    // Stays empty until the callback runs, which separates "not answered yet" from any result.
    std::optional<PersistenceManager::CustomMountPointUpdateResult> applied;
    mac.persistence().applyCustomMountPoint(folder.path(), *data,
                                            [&](const PersistenceManager::CustomMountPointUpdateResult &r) { applied = r; });
    // The store answers later, so the loop spins for at most 60,000 milliseconds. The callback
    // writes to a local by reference, so the test must not go on before it has run.
    ASSERT_TRUE(test::spinUntil([&] { return applied.has_value(); }, 60000));
    ASSERT_EQ(*applied, PersistenceManager::CustomMountPointUpdateResult::success()) << qPrintable(applied->message);
    // Turns the system path into the one inside the simulated machine, so that its file is read
    // and not the host's.
    const QString fstabPath = mac.mac().path(QStringLiteral("/etc/fstab"));
    // Reads the file anew at each call, because the test compares its state before and after the
    // removal.
    const auto fstab = [&] {
        QFile file(fstabPath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The line has to be present first, or its absence at the end would prove nothing.
    ASSERT_TRUE(fstab().contains(QStringLiteral("# Larkspire custom mount: ")));

    // The tab's own removal: the store's fstab job, then the message and a remount.
    ScriptedAlertPresenter alerts;
    QStringList remounted;
    QStringList messages;
    // The removal service is kept as it is here, so the store's own job runs. Only the remount and
    // the message are recorded instead of carried out.
    ManagementSettingsView::Services services = ManagementSettingsView::Services::shared(&alerts);
    services.remount = [&remounted](const Volume &volume) { remounted.append(volume.id); };
    services.showFeedback = [&messages](const QString &message, const QString &, HUDTint) { messages.append(message); };
    ManagementSettingsView view(services);
    ASSERT_EQ(mac.persistence().customMountPoints().size(), 1);
    view.removeCustomMountPoint(mac.persistence().customMountPoints().first());
    // The message comes at the end of the removal, which makes it the signal to wait for before
    // the file and the store are read.
    ASSERT_TRUE(test::spinUntil([&] { return !messages.isEmpty(); }, 60000));
    EXPECT_EQ(messages, QStringList{QStringLiteral("“Data” will mount at its default location again.")});
    EXPECT_FALSE(fstab().contains(QStringLiteral("custom mount"))) << qPrintable(fstab());
    EXPECT_TRUE(mac.persistence().customMountPoints().isEmpty());
    EXPECT_EQ(remounted, QStringList{data->id});
    EXPECT_TRUE(alerts.shown.isEmpty());
}
