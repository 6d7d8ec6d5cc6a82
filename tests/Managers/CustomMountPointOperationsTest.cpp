// The settings store's custom-mount-point operations: jobs of the fstab chain
// against an /etc/fstab held in memory.

#include "Managers/PersistenceManager.h"

#include "Platform/FileStatus.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Log.h"
#include "Managers/SystemFstabAccess.h"
#include "Platform/SystemPaths.h"
#include "support/FakeFstabAccess.h"
#include "support/SimulatedMac.h"
#include "support/StoredVolumeSamples.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using test::D1;
using test::FakeFstabAccess;
using test::U1;
using test::U2;
using Result = PersistenceManager::CustomMountPointUpdateResult;

namespace {

// The type is set by hand because applyCustomMountPoint refuses a volume whose type is unset or
// ntfs. With the defaults the volume's identity is U1 on disk D1, which gives the entry identifier
// "D1-U1" written with the values of those constants.
Volume customApfsVolume(const QString &uuid = U1, const QString &name = QStringLiteral("Backup"))
{
    Volume v = test::volume(uuid, D1, name);
    v.fileSystemType = QStringLiteral("apfs");
    return v;
}

// Spells out a managed entry exactly as the store writes it, so that tests can compare the whole
// text of the file, blanks and newlines included. An entry is two lines: identifier "D-U", UUID
// "U" and path "/x" give "# Larkspire custom mount: D-U" followed by "UUID=U /x apfs rw", both
// ended by a newline. The path is inserted unescaped, so callers pass paths without blanks.
QString customEntry(const QString &identifier, const QString &uuid, const QString &path,
                    const QString &type = QStringLiteral("apfs"))
{
    return "# Larkspire custom mount: " + identifier + "\nUUID=" + uuid + " " + path + " " + type + " rw\n";
}

// Gives a test its own defaults, an in-memory fstab that starts as "# user line" and a store built
// on both. Operations answer through a callback once a background job has finished; a test then
// compares four places: the file's text, the recorded installs, the saved records and the rules
// the store publishes. The count of reads and installs shows how far a job got before it stopped.
class CustomMountPointOperations : public ::testing::Test {
protected:
    // The log outlives a single test, so lines of an earlier test would otherwise show up in
    // persistenceLog(). The body runs after the members are built, which also drops whatever
    // building the store logged.
    CustomMountPointOperations() { Log::clearEntries(); }

    /// Runs one operation to its end; its result.
    template <typename Start>
    std::optional<Result> run(Start start)
    {
        std::optional<Result> result;
        // The callback stores the answer in the local above, and qWaitFor keeps the event loop
        // turning meanwhile. Blocking the thread instead would stall a job whose re-check has to
        // run on the main thread. After 10 seconds without an answer the expectation fails and the
        // result stays empty, which is why callers that look inside it assert it first.
        start([&](const Result &r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result;
    }

    // Keeps the messages of the "persistence" category in logged order, without their other
    // fields.
    QStringList persistenceLog()
    {
        QStringList lines;
        for (const LogEntry &entry : Log::entries()) {
            if (entry.category == QLatin1String("persistence"))
                lines << entry.message;
        }
        return lines;
    }

    // The order of these members matters: the store is built from the defaults of the scope and
    // from the access, so both come before it and outlive it. The access is shared so that a test
    // can still change the text, queue failures and count calls while the store uses it.
    PlatformScope scope;
    std::shared_ptr<FakeFstabAccess> access = std::make_shared<FakeFstabAccess>(QStringLiteral("# user line\n"));
    PersistenceManager store{scope.defaults(), access};
};

} // namespace

TEST_F(CustomMountPointOperations, ApplyingWritesTheEntrySavesTheRecordAndPublishesTheRules)
{
    int published = 0;
    // Connected before the operation starts, so that a publication during the job is counted as
    // well.
    QObject::connect(&store, &PersistenceManager::fstabCustomMountRulesChanged, &store, [&] { ++published; });
    const Volume volume = customApfsVolume();
    // An entry is identified by the disk's UUID, a hyphen and the volume's UUID; the same string
    // names the entry in the file and the rule in the published list.
    const QString entryID = D1 + u'-' + U1;

    EXPECT_EQ(run([&](auto done) { store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), volume, done); }),
              Result::success());
    // The managed entry follows the user's lines after one blank line.
    EXPECT_EQ(access->text(), "# user line\n\n" + customEntry(entryID, U1, QStringLiteral("/Users/me/Mnt")));
    // An assertion, not an expectation, since the next line indexes the first install.
    ASSERT_EQ(access->installs().size(), 1u);
    // The install is handed the bytes the new text was worked out from. This is what lets a writer
    // notice that the file has changed since it was read.
    EXPECT_EQ(access->installs()[0].expectedCurrent, QByteArray("# user line\n"));
    const VolumeCustomMountPoint record{U1, D1, QStringLiteral("Backup"), QStringLiteral("/Users/me/Mnt"), std::nullopt};
    EXPECT_EQ(store.customMountPoints(), QList<VolumeCustomMountPoint>{record});
    // Loaded straight from the defaults, past the store, to show that the record is saved and not
    // just held in memory.
    EXPECT_EQ(CodableDefaultsStore::load<VolumeCustomMountPoint>(PersistenceManager::customMountPointsKey,
                                                                  scope.defaults()),
              QList<VolumeCustomMountPoint>{record});
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between the macro's arguments.
    EXPECT_EQ(store.fstabCustomMountRules(),
              (QList<FstabRules::CustomMountRule>{{entryID, U1, QStringLiteral("/Users/me/Mnt"), QStringLiteral("apfs")}}));
    // One successful save announces the rules once, although it touches the file, the records and
    // the rules.
    EXPECT_EQ(published, 1);
    ASSERT_TRUE(store.customMountPoint(volume));
    EXPECT_EQ(store.customMountPoint(volume)->mountPoint, QStringLiteral("/Users/me/Mnt"));

    // The same folder again: the text does not change, nothing is installed, the record is rewritten.
    Volume renamed = volume;
    // The name takes no part in finding a record. The new name therefore lands in the existing
    // record, and the list keeps its size of one instead of growing.
    renamed.name = QStringLiteral("Renamed");
    EXPECT_EQ(run([&](auto done) { store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), renamed, done); }),
              Result::success());
    EXPECT_EQ(access->installs().size(), 1u);
    EXPECT_EQ(store.customMountPoints().size(), 1);
    EXPECT_EQ(store.customMountPoints()[0].name, QStringLiteral("Renamed"));
}

// Refusals that need no look at the file are given inside the call itself. The operation is called
// directly and not through run(), whose wait would hide whether the answer came before the call
// returned.
TEST_F(CustomMountPointOperations, ABlockedVolumeIsRefusedBeforeAnythingIsQueued)
{
    const Volume volume = customApfsVolume();
    ASSERT_TRUE(store.block(volume));
    std::optional<Result> result;
    store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), volume, [&](const Result &r) { result = r; });
    ASSERT_TRUE(result); // on the caller's thread, before returning
    EXPECT_EQ(result->kind, Result::Kind::failure);
    EXPECT_EQ(result->message, QStringLiteral("This volume is blocked from mounting. Unblock it before giving it a "
                                              "custom mount point."));
    // Leaves time for a wrongly queued job to start; without the pause a read count of zero would
    // prove little.
    QTest::qWait(20);
    EXPECT_EQ(access->readCount(), 0);

    // This volume has a device name where a UUID belongs. An fstab entry is written as "UUID=…",
    // so there is nothing to write for it, and it is refused just as early as the blocked one.
    Volume noUUID = test::volume(QStringLiteral("disk9s1"), D1, QStringLiteral("Stick"), QStringLiteral("disk9s1"));
    // Emptied first, or the answer of the blocked volume would satisfy the assertion below.
    result.reset();
    store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), noUUID, [&](const Result &r) { result = r; });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Result::Kind::failure);
    EXPECT_EQ(access->readCount(), 0);
}

// The first check passes because the volume is not blocked yet at the time of the call; the job
// has to ask again before it writes. Calling the operation without run() matters here: run() would
// turn the event loop at once and let the re-check go ahead of the block.
TEST_F(CustomMountPointOperations, AVolumeBlockedWhileTheJobRunsIsRefusedAtTheRecheck)
{
    const Volume volume = customApfsVolume();
    std::optional<Result> result;
    store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), volume, [&](const Result &r) { result = r; });
    // The job's re-check waits for the main thread, which blocks the volume first.
    ASSERT_TRUE(store.block(volume));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_EQ(result->kind, Result::Kind::failure);
    // The re-check uses the same opening words as the early refusal, so the user reads one
    // explanation whichever check caught it.
    EXPECT_TRUE(result->message.startsWith(QStringLiteral("This volume is blocked")));
    EXPECT_TRUE(access->installs().empty());
    EXPECT_EQ(access->text(), QStringLiteral("# user line\n"));
    EXPECT_TRUE(store.customMountPoints().isEmpty());
}

// The type is judged before the file is opened: the read count at the end covers both attempts and
// is still zero.
TEST_F(CustomMountPointOperations, FileSystemsTheRulesCannotCarryAreRefused)
{
    Volume ntfs = customApfsVolume();
    ntfs.fileSystemType = QStringLiteral("ntfs");
    std::optional<Result> result =
        run([&](auto done) { store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), ntfs, done); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Result::Kind::failure);
    // The stored type is "ntfs", while the message and the log line carry the display form "NTFS".
    EXPECT_EQ(result->message, FstabRules::unsupportedFileSystemMessage(QStringLiteral("NTFS")));
    EXPECT_TRUE(persistenceLog().contains(QStringLiteral("Custom mount point refused: file system NTFS is not allowed.")));

    Volume unknown = customApfsVolume();
    // A type that is not known is refused like one that is not allowed, since the entry has to
    // name a type.
    unknown.fileSystemType.reset();
    result = run([&](auto done) { store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), unknown, done); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Result::Kind::failure);
    EXPECT_EQ(access->readCount(), 0);
    EXPECT_TRUE(store.customMountPoints().isEmpty());
}

TEST_F(CustomMountPointOperations, ACancelledPromptOrAFailedWriteLeavesTheListAsItWas)
{
    const Volume volume = customApfsVolume();
    // The errors are used up in order, one for each install: the first save meets the cancelled
    // prompt and the second the failed command.
    access->failInstalls({FstabError{FstabError::adminPromptCancelled, QStringLiteral("cancelled")},
                          FstabError{FstabError::privilegedCommandFailed, QStringLiteral("refused")}});
    // A cancelled prompt is a result of its own, without a message, so that it can be told apart
    // from an error. The second save shows the other path: the writer's text "refused" is put
    // behind a fixed introduction.
    EXPECT_EQ(run([&](auto done) { store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), volume, done); }),
              Result::cancelled());
    EXPECT_EQ(run([&](auto done) { store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), volume, done); }),
              Result::failure(QStringLiteral("The system mount rules could not be saved: refused")));
    // Records and rules follow the file: they change after an install has succeeded, so a failed
    // one leaves nothing to undo.
    EXPECT_TRUE(store.customMountPoints().isEmpty());
    EXPECT_TRUE(store.fstabCustomMountRules().isEmpty());

    // A removal whose prompt is cancelled keeps the record.
    store.setCustomMountPoints({{U1, D1, QStringLiteral("Backup"), QStringLiteral("/Users/me/Mnt"), std::nullopt}});
    // Setting the records does not write the file, so the matching entry is placed by hand. The
    // removal then has text to take out and reaches the install that is set to fail.
    access->setText(customEntry(D1 + u'-' + U1, U1, QStringLiteral("/Users/me/Mnt")));
    access->failInstalls({FstabError{FstabError::adminPromptCancelled, QStringLiteral("cancelled")}});
    EXPECT_EQ(run([&](auto done) { store.removeCustomMountPoint(volume, done); }), Result::cancelled());
    EXPECT_EQ(store.customMountPoints().size(), 1);
}

// An entry in the file is found by a UUID. Where the record has none that could stand there, the
// removal edits the list alone and succeeds without reading the file, so no prompt can arise.
TEST_F(CustomMountPointOperations, RemovingWithoutAUsableUUIDDropsTheRecordOnly)
{
    const QString text = customEntry(D1 + u'-' + U1, U1, QStringLiteral("/Users/me/Mnt"));
    access->setText(text);
    // Without a disk UUID the device name stands in for the disk, so this volume matches the
    // record whose two identity fields are both "disk9s1".
    const Volume noUUID = test::volume(QStringLiteral("disk9s1"), std::nullopt, QStringLiteral("Stick"),
                                       QStringLiteral("disk9s1"));
    const VolumeCustomMountPoint byDevice{QStringLiteral("disk9s1"), QStringLiteral("disk9s1"), QStringLiteral("Stick"),
                                          QStringLiteral("/a"), std::nullopt};
    // Here the disk is a proper UUID but the volume's own is not, so the other half of the
    // identity is what rules the file out.
    const VolumeCustomMountPoint notAUUID{QStringLiteral("not-a-uuid"), D1, QStringLiteral("Old"), QStringLiteral("/b"),
                                          std::nullopt};
    // Has valid UUIDs and is not asked for, to show that the removals take out nothing beyond
    // their own record.
    const VolumeCustomMountPoint kept{U2, D1, QStringLiteral("Other"), QStringLiteral("/c"), std::nullopt};
    store.setCustomMountPoints({byDevice, notAUUID, kept});

    EXPECT_EQ(run([&](auto done) { store.removeCustomMountPoint(noUUID, done); }), Result::success());
    // This overload takes the record itself, for a record whose volume is not at hand.
    EXPECT_EQ(run([&](auto done) { store.removeCustomMountPoint(notAUUID, done); }), Result::success());
    EXPECT_EQ(store.customMountPoints(), QList<VolumeCustomMountPoint>{kept});
    EXPECT_EQ(access->readCount(), 0);
    EXPECT_EQ(access->text(), text);
}

TEST_F(CustomMountPointOperations, RemovingAnUntrackedRuleRemovesThatRuleAlone)
{
    const QString other = customEntry(D1 + u'-' + U2, U2, QStringLiteral("/Users/me/Other"));
    // Two entries name the same volume UUID and differ in the part before it, "disk4s1-" and
    // "OLD-". A removal that searched by UUID alone would take out both.
    access->setText("# user line\n" + customEntry(QStringLiteral("disk4s1-") + U1, U1, QStringLiteral("/x")) +
                    customEntry(QStringLiteral("OLD-") + U1, U1, QStringLiteral("/y"), QStringLiteral("ntfs")) + other);
    const VolumeCustomMountPoint record{U1, QStringLiteral("disk4s1"), QStringLiteral("Backup"), QStringLiteral("/x"),
                                        std::nullopt};
    // Shares the identity "disk4s1-" plus U1 with the rule removed below, so it has to go along
    // with that rule.
    store.setCustomMountPoints({record});

    // The rule is passed in full, with identifier, UUID, path and type, as the published list
    // gives it; no volume and no record are needed to name it.
    EXPECT_EQ(run([&](auto done) {
                  store.removeCustomMountRule({QStringLiteral("disk4s1-") + U1, U1, QStringLiteral("/x"),
                                               QStringLiteral("apfs")},
                                              done);
              }),
              Result::success());
    // The other pair of the volume was not the one the user chose: it stays.
    EXPECT_EQ(access->text(), "# user line\n" +
                                  customEntry(QStringLiteral("OLD-") + U1, U1, QStringLiteral("/y"), QStringLiteral("ntfs")) +
                                  other);
    EXPECT_TRUE(store.customMountPoints().isEmpty());
    // The published rules come from the file's text and in its order, so they also list entries
    // that have no record. The remaining ntfs entry shows that a type refused for saving is still
    // read and listed.
    EXPECT_EQ(store.fstabCustomMountRules(),
              (QList<FstabRules::CustomMountRule>{
                  {QStringLiteral("OLD-") + U1, U1, QStringLiteral("/y"), QStringLiteral("ntfs")},
                  {D1 + u'-' + U2, U2, QStringLiteral("/Users/me/Other"), QStringLiteral("apfs")}}));
}

// Identities are compared letter for letter, on both the disk's and the volume's UUID. Folding
// case here would let one volume's save or removal hit the record of another.
TEST_F(CustomMountPointOperations, IdentitiesThatDifferOnlyInLetterCaseAreDifferentVolumes)
{
    const Volume upper = customApfsVolume(U2);
    Volume lower = test::volume(U2.toLower(), D1.toLower());
    lower.fileSystemType = QStringLiteral("apfs");
    // The lower-case record comes first on purpose: a lookup that ignored case would return
    // "/lower" for the upper-case volume. The last two share one identity, which shows that the
    // earlier of two duplicates wins.
    store.setCustomMountPoints(
        {{U2.toLower(), D1.toLower(), QStringLiteral("lower"), QStringLiteral("/lower"), std::nullopt},
         {U2, D1, QStringLiteral("upper"), QStringLiteral("/upper"), std::nullopt},
         {U2, D1, QStringLiteral("second"), QStringLiteral("/second"), std::nullopt}});

    ASSERT_TRUE(store.customMountPoint(upper));
    EXPECT_EQ(store.customMountPoint(upper)->mountPoint, QStringLiteral("/upper")); // the first match
    ASSERT_TRUE(store.customMountPoint(lower));
    EXPECT_EQ(store.customMountPoint(lower)->mountPoint, QStringLiteral("/lower"));
    // The same volume UUID on another disk finds nothing, because both halves of the identity have
    // to match.
    Volume otherDisk = upper;
    otherDisk.diskUUID = QStringLiteral("D2D2D2D2-0000-0000-0000-000000000002");
    EXPECT_FALSE(store.customMountPoint(otherDisk));
    Volume byDevice = upper;
    byDevice.diskUUID.reset();
    EXPECT_FALSE(store.customMountPoint(byDevice)); // "disk4s1-…" is saved for none

    // Saving the upper-case volume replaces its own record in place, not the other one's.
    EXPECT_EQ(run([&](auto done) { store.applyCustomMountPoint(QStringLiteral("/new"), upper, done); }),
              Result::success());
    // The positions count: index 0 is untouched and index 1 holds the new folder, so saving
    // neither moves the record nor appends another.
    EXPECT_EQ(store.customMountPoints()[0].mountPoint, QStringLiteral("/lower"));
    EXPECT_EQ(store.customMountPoints()[1].mountPoint, QStringLiteral("/new"));
}

// The folder is judged more than once, and this test changes it in between. When the job starts,
// "mounts/inner" is a real folder; by the time the read returns it is a link to "elsewhere". The
// later look has to refuse it before an install, because the entry would otherwise lead to a
// folder the user did not choose.
TEST_F(CustomMountPointOperations, AFolderSwappedForALinkAfterTheCheckIsRefusedAndNothingIsWritten)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("mounts/inner")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("elsewhere")));
    // The last part, "Backup", is not created; what gets swapped is its parent, so looking at the
    // final folder alone would miss the change.
    const QString path = root.filePath(QStringLiteral("mounts/inner/Backup"));
    const QString before = access->text();

    // The job holds in its read of the file; meanwhile a component becomes a link.
    access->gated = true;
    // run() cannot be used, since it returns with the answer while this test has to act before
    // there is one.
    std::optional<Result> result;
    store.applyCustomMountPoint(path, customApfsVolume(), [&](const Result &r) { result = r; });
    // A read count of one proves that the job has reached the held read, so the swap cannot happen
    // too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return access->readCount() == 1; }, 10000));
    ASSERT_TRUE(QDir(root.filePath(QStringLiteral("mounts/inner"))).removeRecursively());
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("elsewhere")), root.filePath(QStringLiteral("mounts/inner"))));
    access->release();

    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    EXPECT_EQ(result->kind, Result::Kind::failure);
    // The message names the part that became a link, not the full path asked for and not the
    // link's target.
    EXPECT_TRUE(result->message.contains(root.filePath(QStringLiteral("mounts/inner")))) << qPrintable(result->message);
    EXPECT_TRUE(access->installs().empty());
    EXPECT_EQ(access->text(), before);
    EXPECT_TRUE(store.customMountPoints().isEmpty());
}

// makeDirectories() returns an error or nothing, so has_value() means a refusal here and nullopt
// means success. The second argument is the folder below which parts are examined and created.
TEST(CreatingMountPointFolders, NoLinkIsFollowedBelowTheTrustedStart)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("real")));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("real")), root.filePath(QStringLiteral("link"))));

    EXPECT_TRUE(FileStatus::makeDirectories(root.filePath(QStringLiteral("link/made")), root.path()).has_value());
    // Looks through the real folder, where "made" would have appeared had the link been followed.
    EXPECT_FALSE(QFileInfo::exists(root.filePath(QStringLiteral("real/made"))));

    // Three missing levels are made in one call when no link stands in the way.
    EXPECT_EQ(FileStatus::makeDirectories(root.filePath(QStringLiteral("a/b/c")), root.path()), std::nullopt);
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("a/b/c"))).isDir());
    // A file in the way is refused too; outside the trusted start nothing is made.
    QFile file(root.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(FileStatus::makeDirectories(root.filePath(QStringLiteral("plain/x")), root.path()).has_value());
    // This path does not lie below the start folder at all, and that is reported as an error
    // instead of being passed over.
    EXPECT_TRUE(FileStatus::makeDirectories(QStringLiteral("/elsewhere/x"), root.path()).has_value());
}

TEST_F(CustomMountPointOperations, AFileChangedDuringTheInstallIsReportedAndNotReadAgain)
{
    const QString changedText = QStringLiteral("/etc/fstab was changed by something else while Larkspire was updating it.");
    // The user's edit lands while the install runs: the one install fails,
    // nothing is read or installed again, the edit stays as it was.
    access->failInstalls({FstabError{FstabError::fileChanged, changedText}});
    // The hook runs inside the install, after the job has read the file and worked out its text,
    // which is the moment a user's edit would be lost if the install went ahead.
    access->setBeforeInstall([this] { access->setText(QStringLiteral("# user line\n# edited meanwhile\n")); });
    const std::optional<Result> result =
        run([&](auto done) { store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), customApfsVolume(), done); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Result::Kind::failure);
    EXPECT_EQ(result->message, "The system mount rules could not be saved: " + changedText);
    // One install and one read together rule out a silent second attempt: a retry would have
    // raised at least one of the two counts.
    EXPECT_EQ(access->installs().size(), 1u);
    EXPECT_EQ(access->readCount(), 1);
    EXPECT_EQ(access->text(), QStringLiteral("# user line\n# edited meanwhile\n"));
    EXPECT_TRUE(store.customMountPoints().isEmpty());
    EXPECT_TRUE(store.fstabCustomMountRules().isEmpty());
    EXPECT_FALSE(persistenceLog().contains("/etc/fstab changed during the update; retrying with the new contents."));

    // The next save reads the file as it now is.
    access->setBeforeInstall({});
    EXPECT_EQ(run([&](auto done) { store.applyCustomMountPoint(QStringLiteral("/Users/me/Mnt"), customApfsVolume(), done); }),
              Result::success());
    // The edited line survives in front of the new entry, so the second save worked from the new
    // contents and not from text kept since the first.
    EXPECT_TRUE(access->text().startsWith(QStringLiteral("# user line\n# edited meanwhile\n\n# Larkspire custom mount:")));
}

namespace {

/// The simulated Mac's file and its real privileged install; the user edits
/// the file after the job read it, before the install runs.
class EditedBeforeInstallAccess : public StartupBlockFstabAccess {
public:
    // Takes the path of the file to edit; reading and installing go through the real access held
    // below.
    explicit EditedBeforeInstallAccess(QString path) : m_path(std::move(path)) {}
    FstabResult<SystemFstabContents> readSystemFstab() override { return m_system.readSystemFstab(); }
    FstabRules::StartupBlockEligibility startupBlockEligibility(const QString &) override
    {
        // A fixed answer, as is the empty disk information further down, so that the reading and
        // the install are the parts of this class that reach the simulated Mac.
        return FstabRules::StartupBlockEligibility::eligible(QStringLiteral("apfs"));
    }
    std::optional<FstabError> install(const QString &contents, const QByteArray &expectedCurrent) override
    {
        // Counted on entry, so a failed attempt counts too.
        ++installs;
        QFile file(m_path);
        if (file.open(QIODevice::Append))
            file.write("# edited meanwhile\n");
        // Closing writes out the added line before the real install compares the file with
        // expectedCurrent. Those bytes were read earlier and lack the line, so the comparison
        // fails.
        file.close();
        return m_system.install(contents, expectedCurrent);
    }
    std::optional<QVariantMap> diskInfo(const QString &) override { return std::nullopt; }

    int installs = 0;

private:
    QString m_path;
    SystemFstabAccess m_system;
};

} // namespace

// Runs the same situation through the real writer on a simulated Mac. The in-memory test supplies
// the error text itself; here the text has to come from the writer, which ties the two together.
TEST(CustomMountPointOnSimulatedMac, AFileChangedDuringTheInstallFailsWithTheWritersOwnText)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    QTemporaryDir staging;
    PlatformScope scope(mac.root());
    // Set before the access and the store are created, so that both work with the simulated root
    // and the temporary staging folder.
    scope.paths() = SystemPaths(mac.root(), {}, staging.path());
    const QString fstab = mac.path(QStringLiteral("/etc/fstab"));
    QFile original(fstab);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Kept as bytes for the comparison at the end, which would show a change of even one
    // character.
    const QByteArray before = original.readAll();
    original.close();
    Log::clearEntries();

    const auto access = std::make_shared<EditedBeforeInstallAccess>(fstab);
    PersistenceManager store(scope.defaults(), access);
    std::optional<Result> result;
    store.applyCustomMountPoint(QStringLiteral("/Volumes/Mnt"), customApfsVolume(), [&](const Result &r) { result = r; });
    // The limit is wider than in the other tests because a real install runs here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 60000));
    EXPECT_EQ(result->kind, Result::Kind::failure);
    EXPECT_EQ(result->message, QStringLiteral("The system mount rules could not be saved: /etc/fstab was changed by "
                                              "something else while Larkspire was updating it."));
    EXPECT_EQ(access->installs, 1);
    QFile after(fstab);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // What the file held before plus the user's line, and nothing else: the failed install left no
    // part of its own text behind.
    EXPECT_EQ(after.readAll(), before + "# edited meanwhile\n");
    EXPECT_TRUE(store.customMountPoints().isEmpty());
    for (const LogEntry &entry : Log::entries())
        EXPECT_NE(entry.message, QStringLiteral("/etc/fstab changed during the update; retrying with the new contents."));
}
