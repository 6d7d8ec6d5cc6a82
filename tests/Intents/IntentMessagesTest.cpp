// The sentences the bulk Shortcuts actions answer with, and how they are
// looked up and filled.

#include "Intents/BulkShareIntents.h"
#include "Intents/BulkVolumeIntents.h"
#include "Managers/IntentMessages.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Checks the answers of the bulk actions without running them: each test hands a list of failures
// to an action's static outcome() and compares the resulting sentence. An empty list must give the
// success dialog, and a filled one a failure whose text names the items in the order given.
// dialogOf() and failureOf() unwrap the two kinds of outcome, and a marker text stands in when the
// outcome is of the other kind. The small builders supply failures with just the fields the
// sentences depend on.
QString dialogOf(const IntentOutcome &outcome)
{
    const auto *result = std::get_if<IntentResult>(&outcome);
    return result && result->dialog ? *result->dialog : QStringLiteral("<no dialog>");
}

QString failureOf(const IntentOutcome &outcome)
{
    const auto *failure = std::get_if<IntentFailure>(&outcome);
    return failure ? failure->errorDescription() : QStringLiteral("<no failure>");
}

// Takes an optional name because a missing and an empty one are both tested; the id is what the
// sentence falls back on.
BulkVolumeActions::DiskEjectFailure ejectFailure(const QString &id, std::optional<QString> name, const QString &reason)
{
    PhysicalDisk disk;
    disk.id = id;
    disk.name = std::move(name);
    return {disk, reason, true};
}

NetworkMountManager::ShareUnmountFailure unmountFailure(const QString &name, const QString &message)
{
    // The mount point follows from the name, so "Media" sits at "/Volumes/Media".
    return {{name, QStringLiteral("/Volumes/") + name, std::nullopt}, {message, false}};
}

} // namespace

TEST(IntentMessagesTest, FillReplacesPlaceholdersInOnePassAndLeavesArgumentsAsTheyAre)
{
    // The first argument itself contains "%@". Filling in repeated passes would put the second
    // argument into it, and chained QString::arg calls would take "%1" and "%2" for their own
    // markers.
    EXPECT_EQ(IntentMessages::fill(QStringLiteral("Could not mount “%@”: %@"), {QStringLiteral("%@ and %1"),
                                                                                QStringLiteral("50%2")}),
              QStringLiteral("Could not mount “%@ and %1”: 50%2"));
    // Only "%@" is a placeholder, so a lone percent sign stays as it is.
    EXPECT_EQ(IntentMessages::fill(QStringLiteral("100% of %@"), {QStringLiteral("x")}), QStringLiteral("100% of x"));
    // A placeholder without an argument is replaced by nothing, which leaves the space before it
    // at the end.
    EXPECT_EQ(IntentMessages::fill(QStringLiteral("%@ and %@"), {QStringLiteral("one")}), QStringLiteral("one and "));
}

TEST(IntentMessagesTest, VolumeActionsNameTheFailuresInOrder)
{
    EXPECT_EQ(dialogOf(MountAllIntent::outcome({})), QStringLiteral("Volumes mounted."));
    EXPECT_EQ(dialogOf(UnmountAllIntent::outcome({})), QStringLiteral("Volumes unmounted."));
    // Volume names are free text, so these carry sequences that a format function might replace;
    // they must come out unchanged, joined by a comma and a space.
    const QStringList names{QStringLiteral("50%2"), QStringLiteral("%1 Data")};
    EXPECT_EQ(failureOf(MountAllIntent::outcome(names)), QStringLiteral("Could not mount: 50%2, %1 Data"));
    EXPECT_EQ(failureOf(UnmountAllIntent::outcome(names)), QStringLiteral("Could not unmount: 50%2, %1 Data"));
}

TEST(IntentMessagesTest, SentencesAreLookedUpBeforeTheyAreFilled)
{
    // Records each lookup, so the test can tell which text was used as the key.
    QStringList keys;
    const IntentMessages::Localize german = [&](const QString &key) {
        keys.append(key);
        if (key == QStringLiteral("Could not mount: %@"))
            return QStringLiteral("Nicht aktiviert: %@");
        return key; // untranslated: the English sentence
    };
    // The name is "%@" on purpose: it goes into the translated sentence and is not taken for
    // another placeholder.
    EXPECT_EQ(failureOf(MountAllIntent::outcome({QStringLiteral("%@")}, german)), QStringLiteral("Nicht aktiviert: %@"));
    EXPECT_EQ(dialogOf(UnmountAllIntent::outcome({}, german)), QStringLiteral("Volumes unmounted."));
    // The keys are the unfilled templates. Had the sentence been filled first, the key would hold
    // the volume's name and no translation could match it.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Could not mount: %@"), QStringLiteral("Volumes unmounted.")}));
}

TEST(IntentMessagesTest, EjectNamesUnnamedDisksByIdAndPutsEachReasonOnItsOwnLine)
{
    EXPECT_EQ(dialogOf(EjectAllIntent::outcome({})), QStringLiteral("Disks ejected."));
    // The second disk has no name and the third an empty one; both appear by id, as disk5 and
    // disk6.
    const auto outcome = EjectAllIntent::outcome({
        ejectFailure(QStringLiteral("disk2"), QStringLiteral("A"), QStringLiteral("“A” is in use.")),
        ejectFailure(QStringLiteral("disk5"), std::nullopt, QStringLiteral("The disk could not be ejected.")),
        ejectFailure(QStringLiteral("disk6"), QString(), QStringLiteral("Timed out.")),
    });
    EXPECT_EQ(failureOf(outcome), QStringLiteral("Could not eject: A, disk5, disk6\n“A” is in use.\n"
                                                 "The disk could not be ejected.\nTimed out."));
}

TEST(IntentMessagesTest, ShareMountFailuresGetASummaryAnEmptyLineAndOneLinePerShare)
{
    EXPECT_EQ(dialogOf(MountAllSharesIntent::outcome({})), QStringLiteral("Network shares mounted."));
    // A missing reason and an empty one are treated alike: the line ends in a full stop after the
    // name, with no colon.
    const auto outcome = MountAllSharesIntent::outcome({
        {QStringLiteral("Media"), QStringLiteral("The server refused the password.")},
        {QStringLiteral("Public"), std::nullopt},
        {QStringLiteral("Archive"), QString()},
    });
    EXPECT_EQ(failureOf(outcome), QStringLiteral("Could not mount: Media, Public, Archive\n\n"
                                                 "Could not mount “Media”: The server refused the password.\n"
                                                 "Could not mount “Public”.\n"
                                                 "Could not mount “Archive”."));
}

TEST(IntentMessagesTest, ShareUnmountFailuresDropEmptyMessages)
{
    EXPECT_EQ(dialogOf(UnmountAllSharesIntent::outcome({})), QStringLiteral("Network shares unmounted."));
    // Media has no message, so it is named in the summary but adds no line of its own below.
    EXPECT_EQ(failureOf(UnmountAllSharesIntent::outcome(
                  {unmountFailure(QStringLiteral("Media"), QString()),
                   unmountFailure(QStringLiteral("Public"), QStringLiteral("“Public” is busy."))})),
              QStringLiteral("Could not unmount: Media, Public\n\n“Public” is busy."));
    // With no message left at all, the empty line after the summary goes too.
    EXPECT_EQ(failureOf(UnmountAllSharesIntent::outcome({unmountFailure(QStringLiteral("Media"), QString()),
                                                         unmountFailure(QStringLiteral("Public"), QString())})),
              QStringLiteral("Could not unmount: Media, Public"));
}
