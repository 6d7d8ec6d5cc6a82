/*
 * Checks the way from a diskutil run to the text shown for its failure. failureMessage reduces a
 * process result to one text, classify reads that text with the volume name and the operation into
 * a DiskUtilError, and presentation turns the error into a title and message, quoting the text as
 * details where the error calls for it. blockingProcess and blockingProcessPath find the process
 * holding the volume in the same kind of text, while isWrongPassphrase works on the process result
 * itself. Sample outputs are partly literals and partly captured files read at run time.
 */
#include "Utilities/DiskUtilErrorClassifier.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace larkspire;
namespace C = DiskUtilErrorClassifier;

namespace {

// Holds two process IDs and two paths in parentheses: the dissenter, 812 with mds_stores, and its
// parent, 1 with launchd. A parser that took the last match would name the parent, so this sample
// also pins which of the two is reported.
const QString kSpotlightOutput = QStringLiteral(
    "Volume V on disk4s1 failed to unmount: dissented by PID 812 "
    "(/System/Library/Frameworks/CoreServices.framework/Versions/A/Frameworks/Metadata.framework/Versions/A/Support/"
    "mds_stores)\nDissenter parent PPID 1 (/sbin/launchd)");

// Reads a captured output and trims white space at both ends, so a final newline in the file does
// not reach the classifier. A file that cannot be opened gives a null string, which the Classify
// test checks for before it uses the text.
QString capture(const char *name)
{
    // The directory macro has to expand to a string literal, since it is joined with the slash at
    // compile time.
    QFile file(QStringLiteral(LARKSPIRE_CAPTURES_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

// Covers the order of the rules as well as the rules. Mounting a volume named EFI, in either case,
// gives efiPartition even when the output says "Resource busy", while unmounting it falls through
// to the output and gives inUse. The text about at least one volume gives volumeBusy whatever the
// operation, here even for a mount. An application is named by its executable, so
// .../MacOS/Preview becomes "Preview", and inUse carries no name when the output mentions no
// process.
TEST(DiskUtilErrorClassifier, Classify)
{
    struct Case {
        const char *what;
        QString output;
        const char *name;
        DiskOperation operation;
        DiskUtilError expected;
    };
    const Case cases[] = {
        {"dissented by Spotlight", kSpotlightOutput, "V", DiskOperation::unmount,
         DiskUtilError::inUse(QStringLiteral("Spotlight indexing"))},
        {"dissented by an application", QStringLiteral("Volume Photos on disk5s2 failed to unmount: dissented by PID 4410 "
                                                       "(/Applications/Preview.app/Contents/MacOS/Preview)"),
         "Photos", DiskOperation::eject, DiskUtilError::inUse(QStringLiteral("Preview"))},
        {"busy without a process", QStringLiteral("Unmount of disk6s1 failed: Resource busy"), "Data",
         DiskOperation::unmount, DiskUtilError::inUse(std::nullopt)},
        {"in use, mount", QStringLiteral("Volume on disk6s1 failed to mount: the device is in use"), "Data",
         DiskOperation::mount, DiskUtilError::inUse(std::nullopt)},
        {"EFI mount, whatever the output", QStringLiteral("Volume on disk0s1 failed to mount: Resource busy"), "efi",
         DiskOperation::mount, DiskUtilError::efiPartition()},
        {"EFI unmount is read from the output", QStringLiteral("Unmount of disk0s1 failed: Resource busy"), "EFI",
         DiskOperation::unmount, DiskUtilError::inUse(std::nullopt)},
        {"marker with a capital, during a mount",
         QStringLiteral("Unmount of disk4 failed: At least one volume could not be unmounted"), "Stick",
         DiskOperation::mount, DiskUtilError::volumeBusy()},
        {"captured eject refused by PID", capture("diskutil-eject-busy-dissented-by-pid.txt"), "Vault",
         DiskOperation::eject, DiskUtilError::volumeBusy()},
        {"captured forced unmountDisk", capture("diskutil-unmountdisk-force-failed.txt"), "Card",
         DiskOperation::eject, DiskUtilError::volumeBusy()},
        {"locked volume", QStringLiteral("Volume on disk7s1 failed to mount\nThis is an encrypted and locked APFS "
                                         "volume; use \"diskutil apfs unlockVolume\""),
         "Secret", DiskOperation::mount, DiskUtilError::locked()},
        {"unlockVolume hint", QStringLiteral("Error: -69808: Use diskutil apfs unlockVolume first"), "Secret",
         DiskOperation::mount, DiskUtilError::locked()},
        {"unknown", QStringLiteral("Could not find disk: disk9s1"), "Gone", DiskOperation::unmount,
         DiskUtilError::unknown()},
        {"empty output", QString(), "Gone", DiskOperation::eject, DiskUtilError::unknown()},
    };
    for (const Case &c : cases) {
        // Without this a capture that could not be read would be classified as empty text and show
        // up as a puzzling mismatch. The label prefix limits the check to captures, because the
        // "empty output" case passes a null string on purpose.
        ASSERT_FALSE(c.output.isNull() && QByteArray(c.what).startsWith("captured")) << c.what;
        EXPECT_EQ(C::classify(c.output, QString::fromUtf8(c.name), c.operation), c.expected) << c.what;
    }
}

// Follows one output through all three functions. The message uses the friendly name "Spotlight
// indexing", while blockingProcess keeps mds_stores as the raw name and marks the process as a
// system one with its own icon name.
TEST(DiskUtilErrorClassifier, SpotlightDissentOnUnmountNamesTheProcessAndItsId)
{
    const DiskUtilError error = C::classify(kSpotlightOutput, QStringLiteral("V"), DiskOperation::unmount);
    const auto presentation = C::presentation(error, QStringLiteral("V"), DiskOperation::unmount, kSpotlightOutput);
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->title, QStringLiteral("Unmount Failed"));
    EXPECT_EQ(presentation->message,
              QStringLiteral("Failed to unmount “V” because it is currently in use by “Spotlight indexing”.") +
                  QStringLiteral("\n\nDetails:\n") + kSpotlightOutput);

    const auto process = C::blockingProcess(kSpotlightOutput);
    ASSERT_TRUE(process);
    EXPECT_EQ(process->pid, 812);
    EXPECT_EQ(process->rawName, QStringLiteral("mds_stores"));
    EXPECT_EQ(process->kind, BlockingProcess::Kind::system(QStringLiteral("magnifyingglass")));
}

// The process name contains dots and digits, and it must come through whole: cutting at a dot as
// if it were a file extension would shorten go-nfsv4-1.2.7. With no friendly name known for it,
// the display name equals the raw name and the kind is unknown. The forced unmountDisk capture
// names no process, so the result is empty.
TEST(DiskUtilErrorClassifier, CapturedEjectNamesTheDissenterButNotItsParent)
{
    const auto process = C::blockingProcess(capture("diskutil-eject-busy-dissented-by-pid.txt"));
    ASSERT_TRUE(process);
    EXPECT_EQ(process->rawName, QStringLiteral("go-nfsv4-1.2.7"));
    EXPECT_EQ(process->displayName, QStringLiteral("go-nfsv4-1.2.7"));
    EXPECT_EQ(process->pid, 9572);
    EXPECT_EQ(process->kind, BlockingProcess::Kind::unknown());
    EXPECT_EQ(C::blockingProcess(capture("diskutil-unmountdisk-force-failed.txt")), std::nullopt);
}

TEST(DiskUtilErrorClassifier, BlockingProcessPath)
{
    struct Case {
        const char *output;
        std::optional<C::BlockingProcessPath> expected;
    };
    // Only an absolute path in parentheses counts, so (relative/path) and (Finder) are passed
    // over. The ID is kept only when it belongs to the path found: in the last case 12 goes with
    // Finder, so launchd is returned without an ID. 99999999999 does not fit a 32-bit integer, and
    // then the path is still returned but the ID is dropped. The words before the ID match in any
    // letter case.
    const Case cases[] = {
        {"Unmount was DISSENTED BY pid 77 (/usr/bin/tail)", C::BlockingProcessPath{QStringLiteral("/usr/bin/tail"), 77}},
        {"dissented by PID 99999999999 (/usr/bin/tail)", C::BlockingProcessPath{QStringLiteral("/usr/bin/tail"), std::nullopt}},
        {"Volume busy (/Applications/Music.app/Contents/MacOS/Music)",
         C::BlockingProcessPath{QStringLiteral("/Applications/Music.app/Contents/MacOS/Music"), std::nullopt}},
        {"Volume busy (relative/path) and nothing else", std::nullopt},
        {"Resource busy", std::nullopt},
        {"dissented by PID 12 (Finder) then (/sbin/launchd)",
         C::BlockingProcessPath{QStringLiteral("/sbin/launchd"), std::nullopt}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(C::blockingProcessPath(QString::fromUtf8(c.output)), c.expected) << c.output;
}

TEST(DiskUtilErrorClassifier, Presentations)
{
    // These details read like a busy volume, yet each case below passes its own error:
    // presentation words the message from the error it is given and only quotes the details.
    const QString details = QStringLiteral("Unmount of disk4 failed: at least one volume could not be unmounted");
    struct Case {
        DiskUtilError error;
        DiskOperation operation;
        const char *title;
        QString message;
    };
    // Two errors do not follow the common pattern. efiPartition has a fixed message without a
    // details block, and volumeBusy speaks of ejecting even though the operation passed is a
    // mount. For the others the title and the verb come from the operation.
    const Case cases[] = {
        {DiskUtilError::efiPartition(), DiskOperation::mount, "Mount Failed",
         QStringLiteral("The “EFI” partition cannot be mounted directly. This is a special system partition and this "
                        "behavior is normal.")},
        {DiskUtilError::volumeBusy(), DiskOperation::mount, "Eject Failed",
         QStringLiteral("Failed to eject “Stick” because one of its volumes is busy or in use.\n\nDetails:\n") + details},
        {DiskUtilError::unknown(), DiskOperation::mount, "Mount Failed",
         QStringLiteral("An unknown error occurred while trying to mount “Stick”.\n\nDetails:\n") + details},
        {DiskUtilError::unknown(), DiskOperation::unmount, "Unmount Failed",
         QStringLiteral("An unknown error occurred while trying to unmount “Stick”.\n\nDetails:\n") + details},
        {DiskUtilError::unknown(), DiskOperation::eject, "Eject Failed",
         QStringLiteral("An unknown error occurred while trying to eject “Stick”.\n\nDetails:\n") + details},
        {DiskUtilError::inUse(QStringLiteral("Preview")), DiskOperation::mount, "Mount Failed",
         QStringLiteral("Failed to mount “Stick” because it is currently in use by “Preview”.\n\nDetails:\n") + details},
        {DiskUtilError::inUse(QStringLiteral("Preview")), DiskOperation::eject, "Eject Failed",
         QStringLiteral("Failed to eject “Stick” because it is currently in use by “Preview”.\n\nDetails:\n") + details},
        {DiskUtilError::inUse(std::nullopt), DiskOperation::unmount, "Unmount Failed",
         QStringLiteral("Failed to unmount “Stick” because it is currently in use by another application.\n\nDetails:\n") +
             details},
        {DiskUtilError::inUse(std::nullopt), DiskOperation::eject, "Eject Failed",
         QStringLiteral("Failed to eject “Stick” because it is currently in use by another application.\n\nDetails:\n") +
             details},
    };
    for (const Case &c : cases) {
        const auto p = C::presentation(c.error, QStringLiteral("Stick"), c.operation, details);
        // Stops the test before the optional is dereferenced in the next lines.
        ASSERT_TRUE(p) << c.title;
        EXPECT_EQ(p->title, QString::fromUtf8(c.title));
        EXPECT_EQ(p->message, c.message);
    }
    // A locked volume yields no presentation at all, so callers must be ready for an empty result.
    EXPECT_EQ(C::presentation(DiskUtilError::locked(), QStringLiteral("Stick"), DiskOperation::mount, details),
              std::nullopt);
}

// Guards against filling the text with chained QString::arg calls. Each such call searches the
// result of the one before, so once "Disk %2" had been inserted, the next call could replace the
// %2 inside the volume name.
TEST(DiskUtilErrorClassifier, OutsideTextIsFilledInOnce)
{
    // A name or process name that looks like a placeholder stays as it is.
    const auto p = C::presentation(DiskUtilError::inUse(QStringLiteral("%1 tool")), QStringLiteral("Disk %2"),
                                   DiskOperation::unmount, QStringLiteral("x"));
    ASSERT_TRUE(p);
    // Compares only the beginning, as the details block follows this sentence.
    EXPECT_TRUE(p->message.startsWith(
        QStringLiteral("Failed to unmount “Disk %2” because it is currently in use by “%1 tool”.")));
}

// The details heading stays even with nothing to put under it, so the message ends in a newline.
TEST(DiskUtilErrorClassifier, UnknownWithEmptyDetailsEndsInTheDetailsBlock)
{
    const auto p = C::presentation(DiskUtilError::unknown(), QStringLiteral("X"), DiskOperation::eject, QString());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->message.endsWith(QStringLiteral("“X”.\n\nDetails:\n")));
}

TEST(DiskUtilErrorClassifier, FailureMessage)
{
    struct Case {
        ProcessResult result;
        double timeout;
        const char *expected;
    };
    // A time-out wins over anything on stderr, and its limit is cut to whole seconds rather than
    // rounded: 60.9 gives 60. Otherwise stderr is the message. When stderr is empty the exit code
    // is reported, with -1 standing in for a missing one, and text in the first field is not used.
    // The number and its unit are joined by a no-break space.
    const Case cases[] = {
        {{QString(), QStringLiteral("Unmount of disk4s1 failed"), std::nullopt, true}, 30,
         "The operation timed out after 30\u00a0seconds."},
        {{QString(), QString(), std::nullopt, true}, 60.9, "The operation timed out after 60\u00a0seconds."},
        {{QString(), QStringLiteral("Could not find disk: disk9"), 1, false}, 30, "Could not find disk: disk9"},
        {{QStringLiteral("some output"), QString(), 1, false}, 30, "diskutil exited with code 1."},
        {{QString(), QString(), std::nullopt, false}, 30, "diskutil exited with code -1."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(C::failureMessage(c.result, c.timeout), QString::fromUtf8(c.expected));
}

TEST(DiskUtilErrorClassifier, IsWrongPassphrase)
{
    struct Case {
        ProcessResult result;
        bool expected;
    };
    // The code -69749 on stderr is enough by itself, but not if the run timed out. Failing that,
    // the text must both mention a password or passphrase and say it was rejected, in any letter
    // case. The two halves may be split over both streams, as in "the password" and "is not
    // valid". "Password required to unlock" lacks the rejection and "Invalid disk identifier"
    // lacks the password, so neither counts.
    const Case cases[] = {
        {{QString(), QStringLiteral("Error unlocking APFS Volume: -69749"), 1, false}, true},
        {{QStringLiteral("Unlocking any cryptographic user on APFS Volume disk7s1"),
          QStringLiteral("Error: -69808: Passphrase incorrect"), 1, false},
         true},
        {{QString(), QStringLiteral("-69749"), std::nullopt, true}, false},
        {{QString(), QStringLiteral("The PASSPHRASE is INCORRECT"), 1, false}, true},
        {{QStringLiteral("the password"), QStringLiteral("is not valid"), 1, false}, true},
        {{QString(), QStringLiteral("Password required to unlock"), 1, false}, false},
        {{QString(), QStringLiteral("Invalid disk identifier"), 1, false}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(C::isWrongPassphrase(c.result), c.expected) << c.result.stderr.toStdString();
}

TEST(DiskUtilErrorClassifier, AHungMountIsAnUnknownFailureWhoseDetailsSayItTimedOut)
{
    // No own wording exists for a time-out: it is an unknown failure, and the
    // details say what happened. Output a hung run left behind is not read.
    const ProcessResult hung{QString(), QStringLiteral("Volume Photos is busy"), std::nullopt, true};
    // The message holds only the time-out sentence, so classify never sees the word "busy" from
    // stderr and cannot report the volume as in use.
    const QString message = C::failureMessage(hung, 30);
    const DiskUtilError error = C::classify(message, QStringLiteral("Photos"), DiskOperation::mount);
    EXPECT_EQ(error.kind, DiskUtilError::Kind::unknown);
    const auto p = C::presentation(error, QStringLiteral("Photos"), DiskOperation::mount, message);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title, QStringLiteral("Mount Failed"));
    EXPECT_EQ(p->message, QStringLiteral("An unknown error occurred while trying to mount “Photos”.\n\nDetails:\n"
                                         "The operation timed out after 30\u00a0seconds."));
}
