/*
 * Parses the text of a Time Machine status report into a running flag and an optional destination,
 * then uses that status to pick the volumes a backup is writing to. The parser is given whole
 * reports, fragments and unrelated text. The selection is given mounted, unmounted and ordinary
 * volumes against a matching, a foreign and an unknown destination.
 */
#include "Managers/TimeMachineBackupRules.h"

#include <gtest/gtest.h>

using namespace larkspire;
using TimeMachineBackupRules::Status;

namespace {

// The mounted flag is derived from the mount point, so the two can't contradict each other in a
// sample.
Volume backupVolume(const QString &name, const std::optional<QString> &mountPoint, bool timeMachine = true)
{
    Volume v;
    v.id = name;
    v.name = name;
    v.isMounted = mountPoint.has_value();
    v.mountPoint = mountPoint;
    v.isTimeMachine = timeMachine;
    return v;
}

// Reduces volumes to their names in the order given, so a comparison checks the order as well as
// the selection.
QStringList backupNames(const QList<Volume> &volumes)
{
    QStringList list;
    for (const Volume &v : volumes)
        list.append(v.name);
    return list;
}

TEST(TimeMachineBackupRules, ReadsTheOldStylePropertyListText)
{
    // Keys are indented, and values come with quotes or without. Only Running and
    // DestinationMountPoint end up in the status.
    const QString running = QStringLiteral("Backup session status:\n"
                                           "{\n"
                                           "    BackupPhase = Copying;\n"
                                           "    ClientID = \"com.apple.backupd\";\n"
                                           "    DestinationID = \"24B99AA4-E600-4110-A26A-6C288814F4BF\";\n"
                                           "    DestinationMountPoint = \"/Volumes/TM\";\n"
                                           "    Percent = \"0.12\";\n"
                                           "    Running = 1;\n"
                                           "    Stopping = 0;\n"
                                           "}\n");
    EXPECT_EQ(TimeMachineBackupRules::status(running), (Status{true, QStringLiteral("/Volumes/TM")}));

    struct Case {
        const char *what;
        const char *text;
        Status status;
    };
    // Only the value 1 means running, so "true" gives false, and of two Running lines the second
    // decides. An empty destination becomes no destination, and text without known keys gives the
    // default status.
    const QList<Case> cases = {
        {"not running", "Running = 0;", Status{false, std::nullopt}},
        {"empty destination", "Running = 1;\nDestinationMountPoint = \"\";", Status{true, std::nullopt}},
        {"tabs and no semicolon", "\tRunning\t=\t1\n", Status{true, std::nullopt}},
        {"later line wins", "Running = 1;\nRunning = 0;", Status{false, std::nullopt}},
        {"value other than 1", "Running = true;", Status{false, std::nullopt}},
        {"nothing", "", Status{}},
        {"garbage", "tmutil: status requires Full Disk Access", Status{}},
        {"spaces inside the path kept", "DestinationMountPoint = \"/Volumes/Time Machine\";",
         Status{false, QStringLiteral("/Volumes/Time Machine")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TimeMachineBackupRules::status(QString::fromUtf8(c.text)), c.status) << c.what;
}

TEST(TimeMachineBackupRules, AffectedVolumesAreMountedBackupVolumesAtTheDestination)
{
    // One volume for each reason to be kept or left out: at the destination, at another path, not
    // mounted, and not a backup volume. The last one's path, /Volumes/TM2, also begins with the
    // destination's path.
    const QList<Volume> volumes = {backupVolume("TM", "/Volumes/TM"), backupVolume("Other TM", "/Volumes/Other"),
                                   backupVolume("Off", std::nullopt), backupVolume("Data", "/Volumes/TM2", false)};
    // Without a running backup the result is empty, even though a volume is mounted at the
    // destination.
    EXPECT_TRUE(TimeMachineBackupRules::volumesBeingBackedUp(volumes, Status{false, "/Volumes/TM"}).isEmpty());
    EXPECT_EQ(backupNames(TimeMachineBackupRules::volumesBeingBackedUp(volumes, Status{true, "/Volumes/TM"})),
              QStringList{"TM"});
    EXPECT_TRUE(TimeMachineBackupRules::volumesBeingBackedUp(volumes, Status{true, "/Volumes/Elsewhere"}).isEmpty());
    // When the destination is unknown, each mounted backup volume counts as affected, so both TM
    // and Other TM are returned. Off and Data still stay out.
    EXPECT_EQ(backupNames(TimeMachineBackupRules::volumesBeingBackedUp(volumes, Status{true, std::nullopt})),
              (QStringList{"TM", "Other TM"}));
}

} // namespace
