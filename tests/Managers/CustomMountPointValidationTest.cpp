// Checking a proposed custom mount point against claims, mounted volumes and
// the folder itself, the time-boxed check, and the clean-up of created folders.

#include "Managers/CreatedMountPointFolders.h"
#include "Managers/CustomMountPointValidator.h"
#include "Managers/NetworkMountTable.h"
#include "Managers/NetworkShareValidation.h"

#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "support/ManualScheduler.h"
#include "support/SimulatedMac.h"
#include "support/StoredVolumeSamples.h"
#include "support/TestWaiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <system_error>
#include <gtest/gtest.h>

using namespace larkspire;
using Check = CustomMountPointValidator::Check;
using Claim = MountPointClaims::Claim;

namespace {

// Has to match the volume the simulated Mac mounts at "/Volumes/Data"; the check recognises a
// mounted volume as the edited one by this UUID.
const QString dataUUID = QStringLiteral("0BA75E63-2205-4AD7-BD66-C01F47376EB4");

/// A simulated Mac installed as the platform, and a time limit stepped by hand.
class CustomMountPointValidation : public ::testing::Test {
protected:
    // The scheduler is set for the validator as a whole, not for one object, so it replaces the
    // real clock for checks started until the destructor takes it back.
    CustomMountPointValidation()
    {
        services.install(scope.platform());
        CustomMountPointValidator::setTimeoutScheduler(&scheduler);
        Log::clearEntries();
    }
    // The order counts. Held calls are released first, since waiting for background work that
    // still hangs would not end well; then that work finishes while the members it uses exist. The
    // scheduler is taken back last, before the member it points to is destroyed.
    ~CustomMountPointValidation() override
    {
        mac.control(QStringLiteral("fault"), {QStringLiteral("--release")});
        Dispatch::waitForGlobalIdle();
        CustomMountPointValidator::setTimeoutScheduler(nullptr);
    }

    /// Runs the check to its answer, stepping the time limit when it is armed.
    std::optional<Check> checkNow(const QString &path, const std::optional<Volume> &excluding = std::nullopt,
                                  const QList<Claim> &claims = {})
    {
        std::optional<Check> answer;
        CustomMountPointValidator::check(path, excluding, claims, std::nullopt, 2.0,
                                         [&](const Check &check) { answer = check; });
        EXPECT_TRUE(test::spinUntil([&] { return answer.has_value(); }, 20000));
        return answer;
    }

    // The Mac comes first because the scope and the services are built from its root folder.
    SimulatedMac mac;
    PlatformScope scope{mac.root()};
    SimulatedPlatform services{mac.root()};
    ManualScheduler scheduler;
    QTemporaryDir folder;
};

} // namespace

TEST_F(CustomMountPointValidation, ClaimsAndMountedVolumesOfOthersConflictTheEditedVolumesOwnDoNot)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    const QString free = folder.filePath(QStringLiteral("Mnt"));
    // A claim is a folder already promised to a volume or a share, mounted or not. The first
    // belongs to the identity the calls below pass as their own key, the second to another volume.
    const QList<Claim> claims = {
        {Claim::Owner::volume, QStringLiteral("D1-") + test::U1, QStringLiteral("Own"), free},
        {Claim::Owner::volume, QStringLiteral("D1-") + test::U2, QStringLiteral("Other"), folder.filePath("Theirs")},
    };
    const auto error = [&](const QString &path, const std::optional<Volume> &excluding,
                           const std::optional<QString> &key) {
        return CustomMountPointValidator::validationError(path, excluding, claims, key);
    };

    // "THEIRS/" meets the claim on "Theirs": folders are compared without regard to letter case or
    // a closing slash, unlike volume identities in the store.
    EXPECT_EQ(error(folder.filePath(QStringLiteral("THEIRS/")), std::nullopt, QStringLiteral("D1-") + test::U1),
              QStringLiteral("The volume “Other” already uses this folder as its custom mount point."));
    // The same folder is claimed, but under the key passed in. Without this exemption a volume
    // could not be saved again with the folder it already has.
    EXPECT_EQ(error(free, std::nullopt, QStringLiteral("D1-") + test::U1), std::nullopt);

    // "/Volumes/Data" is where the machine's Data volume is mounted.
    const Volume someoneElse = test::volume(test::U1);
    EXPECT_EQ(error(QStringLiteral("/Volumes/Data/"), someoneElse, std::nullopt),
              QStringLiteral("“Data” is already mounted at this folder."));
    Volume data = test::volume(dataUUID, QStringLiteral("F230B77B-1C4D-4493-A298-2E5B770E5F35"),
                               QStringLiteral("Data"));
    EXPECT_EQ(error(QStringLiteral("/Volumes/Data"), data, std::nullopt), std::nullopt); // its own UUID
    Volume atItsPlace = test::volume(test::U2);
    // The UUID differs from the one of the Data volume, so the mount point is what makes the
    // folder count as its own.
    atItsPlace.mountPoint = QStringLiteral("/Volumes/Data");
    EXPECT_EQ(error(QStringLiteral("/Volumes/Data"), atItsPlace, std::nullopt), std::nullopt); // its own folder

    QFile file(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(error(file.fileName(), std::nullopt, std::nullopt),
              QStringLiteral("The mount point must be a folder, not a file."));
    EXPECT_EQ(error(QStringLiteral("relative/path"), std::nullopt, std::nullopt),
              QStringLiteral("The mount point must be a full path starting with “/”."));
}

// A link is refused wherever it stands in the path, and the message names the link itself, so that
// the user knows which part to replace.
TEST_F(CustomMountPointValidation, APathThroughASymbolicLinkIsRefusedNamingTheLink)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    // Canonical, so that only the links made here are links on the way.
    const QString base = QFileInfo(folder.path()).canonicalFilePath();
    const auto at = [&](const QString &name) { return base + u'/' + name; };
    // Gives the place inside the simulated root that stands for the Mac's folder.
    const QString etc = mac.path(QStringLiteral("/etc"));
    const QString real = at(QStringLiteral("real"));
    ASSERT_TRUE(QDir().mkpath(real + QStringLiteral("/sub")));
    ASSERT_TRUE(QFile::link(etc, at(QStringLiteral("toEtc"))));
    ASSERT_TRUE(QFile::link(real, at(QStringLiteral("alias"))));
    // The target is not created, so asking whether the path exists would say no, as for a missing
    // folder that is allowed. The link has to be recognised as a link before its target is
    // considered.
    ASSERT_TRUE(QFile::link(at(QStringLiteral("gone")), at(QStringLiteral("dangling"))));
    // Inside the simulated folder: a Mac path whose middle part is a link.
    ASSERT_TRUE(QFile::link(real, mac.path(QStringLiteral("/Volumes/Linked"))));

    // Builds the expected text from the link's path alone: for "alias/new/deeper" it names
    // "alias", not the full path and not "real".
    const auto linkMessage = [](const QString &link) {
        return "“" + link + "” is a symbolic link. Choose the folder it points to, or another folder.";
    };
    struct Case {
        const char *name;
        QString path;
        std::optional<QString> error;
    };
    const Case cases[] = {
        {"the folder itself links to /etc", at("toEtc"), linkMessage(at("toEtc"))},
        {"a folder above it is a link", at("alias/sub"), linkMessage(at("alias"))},
        {"below a link, missing folders too", at("alias/new/deeper"), linkMessage(at("alias"))},
        {"a link to nothing", at("dangling"), linkMessage(at("dangling"))},
        {"a Mac path through a link", QStringLiteral("/Volumes/Linked/sub"), linkMessage(QStringLiteral("/Volumes/Linked"))},
        {"the link's target is fine", at("real/sub"), std::nullopt},
        {"a missing folder under a real one", at("real/new/deeper"), std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CustomMountPointValidator::validationError(c.path, std::nullopt, {}, std::nullopt), c.error) << c.name;
        // Refused paths go through the timed check too, which has to carry the same text. The
        // accepted ones are left out because the check answers them with a description of the
        // folder instead of an error.
        if (c.error) {
            EXPECT_EQ(checkNow(c.path), Check::invalid(*c.error)) << c.name;
        }
    }
}

// The first value of a directory answer tells whether the folder exists and the third whether it
// is empty. A missing folder counts as empty, which gives false, false, true.
TEST_F(CustomMountPointValidation, TheCheckTellsWhatIsThere)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    EXPECT_EQ(checkNow(folder.filePath(QStringLiteral("missing/deeper"))), Check::directory(false, false, true));
    EXPECT_EQ(checkNow(folder.path()), Check::directory(true, true, true));
    // One entry inside turns the third value to false and leaves the others, so the folder is
    // still accepted but reported as holding something.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inside")));
    EXPECT_EQ(checkNow(folder.path()), Check::directory(true, true, false));
    // An empty answer is replaced by a default one, so that a check that gave none fails the
    // comparison instead of reading an empty optional.
    EXPECT_EQ(checkNow(QStringLiteral("/")).value_or(Check()).kind, Check::Kind::invalid);
}

// Exactly one answer is given, whichever of the work and the limit comes first. An empty value
// means that the time ran out.
TEST(CustomMountPointTimeLimit, SlowWorkTimesOutOnceAndItsLateValueIsDropped)
{
    ManualScheduler scheduler;
    CustomMountPointValidator::setTimeoutScheduler(&scheduler);
    test::Gate gate;
    QList<std::optional<int>> answers;
    CustomMountPointValidator::runWithTimeout<int>(
        2.0,
        [&gate] {
            // Holds the worker until the test opens the gate, so the limit is certain to come
            // first.
            gate.wait();
            return 7;
        },
        [&](std::optional<int> value) { answers.append(value); });
    QTest::qWait(20);
    EXPECT_TRUE(answers.isEmpty());
    // The limit of 2.0 seconds is 2000 milliseconds: at 1999 there is still no answer, and one
    // more brings it. The short real pause in between gives an early answer the chance to show.
    scheduler.advance(1999);
    QTest::qWait(20);
    EXPECT_TRUE(answers.isEmpty());
    scheduler.advance(1);
    ASSERT_TRUE(test::spinUntil([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, QList<std::optional<int>>{std::nullopt});

    gate.open();
    // Waits for the worker to leave the gate and return its 7; the pause after it lets anything
    // sent to the main thread arrive. The count is still one, so the late value was dropped. The
    // wait also keeps the worker from using the gate after it is gone.
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    QTest::qWait(20);
    EXPECT_EQ(answers.size(), 1);

    // Quick work wins; the limit that fires later changes nothing.
    answers.clear();
    CustomMountPointValidator::runWithTimeout<int>(2.0, [] { return 3; },
                                                   [&](std::optional<int> value) { answers.append(value); });
    ASSERT_TRUE(test::spinUntil([&] { return !answers.isEmpty(); }));
    // The clock passes the limit of a call that is already answered, and the list keeps its single
    // 3.
    scheduler.advance(2000);
    QTest::qWait(20);
    EXPECT_EQ(answers, QList<std::optional<int>>{3});
    // The scheduler is a local of this test, so the validator must not keep pointing to it.
    CustomMountPointValidator::setTimeoutScheduler(nullptr);
}

// A check that timed out leaves its work hanging. While that lasts, the folder is remembered as
// hung, so asking again does not cost the user another two seconds.
TEST_F(CustomMountPointValidation, ASecondCheckOfAHungFolderTimesOutAtOnce)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    // The mounted-volume list hangs, as a dead share makes it.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("getfsstat"), QStringLiteral("--hang")}).succeeded());
    const QString path = folder.filePath(QStringLiteral("Mnt"));
    QList<Check> answers;
    CustomMountPointValidator::check(path, std::nullopt, {}, std::nullopt, 2.0,
                                     [&](const Check &check) { answers.append(check); });
    QTest::qWait(50);
    EXPECT_TRUE(answers.isEmpty());
    // The first check does have to wait for its limit; the second, further down, is answered
    // without the clock being moved.
    scheduler.advance(2000);
    ASSERT_TRUE(test::spinUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0], Check::timedOut());

    // Still hung: the next check of that folder answers without waiting for its time limit.
    CustomMountPointValidator::check(path + u'/', std::nullopt, {}, std::nullopt, 2.0,
                                     [&](const Check &check) { answers.append(check); });
    ASSERT_TRUE(test::spinUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], Check::timedOut());
    // Neither check leaves a limit waiting, so no late time-out can reach a later check.
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // Once the hang ends, the folder is checked again.
    ASSERT_TRUE(mac.control(QStringLiteral("fault"), {QStringLiteral("--release")}).succeeded());
    // The released work has to finish before the folder stops counting as hung; a check started
    // earlier could still be given the quick time-out.
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    EXPECT_EQ(checkNow(path), Check::directory(false, false, true));
}

// Covers the tidying after a mount point was not saved. Folders are passed deepest first, because
// a parent cannot be removed while its child stands, and the answer is the number removed.
TEST_F(CustomMountPointValidation, CleanUpStopsAtTheFirstFolderThatHoldsAnything)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    const QString parent = folder.filePath(QStringLiteral("a"));
    const QString inner = parent + QStringLiteral("/b");
    ASSERT_TRUE(QDir().mkpath(inner));
    // Makes the parent hold something besides the folder created for the mount.
    QFile other(parent + QStringLiteral("/note.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    // The inner folder is empty and goes; the parent still holds the note and stays. That gives 1
    // removed and, in the log, 1 kept.
    EXPECT_EQ(CreatedMountPointFolders::removeNow({inner, parent}), 1);
    EXPECT_FALSE(QFileInfo::exists(inner));
    EXPECT_TRUE(QFileInfo::exists(parent));
    QStringList lines;
    for (const LogEntry &entry : Log::entries())
        if (entry.category == QLatin1String("persistence"))
            lines << entry.message;
    // The whole list is compared, so one line covers the entire clean-up. The folder's path is
    // replaced by "<private>" in it.
    EXPECT_EQ(lines, QStringList{QStringLiteral(
                         "Kept 1 folder(s) created for a custom mount point that was not saved: <private>")});

    // A folder the mount table names is left alone, and so is everything after it.
    EXPECT_EQ(CreatedMountPointFolders::removeNow({QStringLiteral("/Volumes/Data"), parent}), 0);
    EXPECT_TRUE(QFileInfo::exists(mac.path(QStringLiteral("/Volumes/Data"))));
    // A real mount of this machine is no candidate either.
    EXPECT_TRUE(CreatedMountPointFolders::isMountPoint(QStringLiteral("/proc")));
    EXPECT_FALSE(CreatedMountPointFolders::isMountPoint(parent));

    // Folders that are gone already are passed over; the rest go, deepest first.
    ASSERT_TRUE(QFile::remove(other.fileName()));
    CreatedMountPointFolders::removeInBackground({inner, parent});
    ASSERT_TRUE(Dispatch::waitForGlobalIdle());
    EXPECT_FALSE(QFileInfo::exists(parent));
}

// A folder that cannot be made is explained by its cause in words of the
// interface, never by the system's English text: the real failures first, then
// every number that has a cause of its own.
TEST(CustomMountPointFolderCreation, EachFailureIsToldByItsCause)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile file(home.filePath(QStringLiteral("a file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString path;
        const char *cause;
    } made[] = {
        {file.fileName() + QStringLiteral("/Mounts"), "A part of its path is a file, not a folder."},
        {home.filePath(QString(300, u'n')), "A name in its path is too long."},
    };
    for (const auto &c : made) {
        SCOPED_TRACE(c.cause);
        const CustomMountPointValidator::CreatedFolders result = CustomMountPointValidator::createFolders(c.path);
        ASSERT_TRUE(result.error);
        // A failure caused by a link is flagged separately; neither of these two is one.
        EXPECT_FALSE(result.throughLink);
        // Nothing was made before the failure, so the caller has no folders to clean up.
        EXPECT_TRUE(result.created.isEmpty());
        // Compared as standard strings because the expected texts are plain character arrays.
        EXPECT_EQ(CustomMountPointValidator::folderCreationCause(result.errorNumber).toStdString(), c.cause);
    }

    // Failures that are hard to bring about for real, such as a full disk, are tested by number
    // alone. Several numbers share a text: the two for missing permission, and the two for a file
    // standing where a folder is needed.
    const struct {
        std::errc error;
        const char *cause;
    } numbers[] = {
        {std::errc::permission_denied, "You may not create folders there."},
        {std::errc::operation_not_permitted, "You may not create folders there."},
        {std::errc::read_only_file_system, "The disk that would hold it is read-only."},
        {std::errc::no_space_on_device, "The disk that would hold it is full."},
        {std::errc::no_such_file_or_directory, "A folder on its path is missing."},
        {std::errc::not_a_directory, "A part of its path is a file, not a folder."},
        {std::errc::file_exists, "A part of its path is a file, not a folder."},
        {std::errc::filename_too_long, "A name in its path is too long."},
        {std::errc::too_many_symbolic_link_levels, "A part of its path is a symbolic link."},
        {std::errc::io_error, "The disk that would hold it did not respond correctly."},
    };
    for (const auto &c : numbers) {
        SCOPED_TRACE(c.cause);
        // The values of std::errc are the system's error numbers, so the conversion gives what a
        // failed call would report.
        EXPECT_EQ(CustomMountPointValidator::folderCreationCause(int(c.error)).toStdString(), c.cause);
    }
    // A number without a text of its own still reaches the user, inside the general sentence, so
    // it can be passed on.
    const int other = int(std::errc::connection_refused);
    EXPECT_EQ(CustomMountPointValidator::folderCreationCause(other),
              QStringLiteral("The system refused it (error %1).").arg(other));
}

// Every part of a mount folder that exists is a real folder, for a volume and
// for a share alike, and a relative folder is refused with one reason for both:
// the same rules, read off the main thread by the check.
TEST_F(CustomMountPointValidation, AFileOnTheWayOrARelativeFolderIsRefusedForVolumesAndSharesAlike)
{
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    QFile file(mac.path(QStringLiteral("/Volumes/afile")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A file in the middle of the path and a file at its end have different texts. The first names
    // the file, because the user typed a longer path and would not know which part is meant.
    const QString onTheWay = QStringLiteral("“/Volumes/afile” is a file, not a folder, so the mount point cannot lie "
                                            "inside it. Choose another folder.");
    const QString relative = QStringLiteral("The mount point must be a full path starting with “/”.");
    const QString atTheEnd = QStringLiteral("The mount point must be a folder, not a file.");
    struct Case {
        QString path;
        std::optional<QString> error;
    };
    // The second case lies two levels below the file and still has to name "/Volumes/afile". The
    // last one is missing on disk but has only real folders above it, so it is accepted.
    const Case cases[] = {
        {QStringLiteral("/Volumes/afile/sub"), onTheWay},
        {QStringLiteral("/Volumes/afile/sub/deeper"), onTheWay},
        {QStringLiteral("/Volumes/afile"), atTheEnd},
        {QStringLiteral("relative/r9"), relative},
        {QStringLiteral("/Volumes/new/sub"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        // The volume's editor check, and the check again before the rule is written.
        EXPECT_EQ(CustomMountPointValidator::validationError(c.path, std::nullopt, {}, std::nullopt), c.error);
        EXPECT_EQ(checkNow(c.path), c.error ? Check::invalid(*c.error) : Check::directory(false, false, true));
        // This one is given the normalized path, unlike its neighbours. Normalizing must not turn
        // "relative/r9" into a full path, or the refusal would be lost just before the rule is
        // written.
        EXPECT_EQ(CustomMountPointValidator::writeTimeError(CustomMountPointValidator::normalizedPath(c.path)), c.error);
        // A share's folder: the rules of its save and of its mount.
        EXPECT_EQ(CustomMountPointValidator::folderError(c.path), c.error);
    }
    // A share's relative custom folder stays relative, so the same reason holds.
    NetworkShare share;
    share.name = QStringLiteral("Media");
    share.server = QStringLiteral("nas");
    share.sharePath = QStringLiteral("media");
    // The other fields are filled in so that the folder is the one thing left to complain about.
    share.customMountPoint = QStringLiteral("relative/r9");
    const QString home = QStringLiteral("/Users/al");
    // The home folder is passed in but not put in front of the relative path; joining them would
    // quietly make it a valid folder.
    EXPECT_EQ(NetworkMountTable::configuredMountPoint(share, home), QStringLiteral("relative/r9"));
    EXPECT_EQ(CustomMountPointValidator::folderError(NetworkMountTable::configuredMountPoint(share, home)), relative);
    // The full check of a share is handed the function that works out a share's folder, bound here
    // to the test's home. It has to end with the same reason as the direct call above.
    EXPECT_EQ(NetworkShareValidation::error(
                  share, std::nullopt, {}, [&](const NetworkShare &s) { return NetworkMountTable::configuredMountPoint(s, home); },
                  {}, home),
              relative);
}
