// The single-volume actions and the volume state queries of Shortcuts against
// the simulated Mac: each refreshes, finds the volume again by the shortcut's
// identifier and answers once, with the inventory's alerts off.

#include "Intents/SingleVolumeIntents.h"
#include "Intents/VolumeIntentPlanner.h"
#include "Intents/VolumeStateIntents.h"

#include "Managers/DriveManager.h"
#include "support/VolumeOperationsFixture.h"

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

/// "value | dialog", or "failure: message".
QString describe(const IntentOutcome &outcome)
{
    if (const auto *failure = std::get_if<IntentFailure>(&outcome))
        return QStringLiteral("failure: ") + failure->message;
    const IntentResult &result = std::get<IntentResult>(outcome);
    // Bool values are spelled out here and others go through toString, so an outcome without a
    // value starts with " | ".
    QString value = result.value.typeId() == QMetaType::Bool ? (result.value.toBool() ? QStringLiteral("true")
                                                                                      : QStringLiteral("false"))
                                                             : result.value.toString();
    return value + QStringLiteral(" | ") + result.dialog.value_or(QStringLiteral("<none>"));
}

// Makes the fixture's manager the shared DriveManager while a test runs, because the intents
// receive an entity and a completion but no manager.
class SingleVolumeIntentsTest : public VolumeOperationsFixture {
protected:
    void SetUp() override
    {
        VolumeOperationsFixture::SetUp();
        m_previous = DriveManager::setShared(manager.get());
    }
    void TearDown() override
    {
        // Restored before the base tears down, so the shared pointer does not outlast the
        // fixture's manager.
        DriveManager::setShared(m_previous);
        VolumeOperationsFixture::TearDown();
    }

    // The entity is a placeholder made from the identifier alone, so the intent has to find the
    // volume in the inventory by itself. Intent cannot be deduced from a lambda, so the inner call
    // picks the overload below.
    template <typename Intent>
    QString run(const QString &identifier)
    {
        return run([&](IntentCompletion completion) {
            Intent{VolumeEntity::placeholder(identifier)}.perform(std::move(completion));
        });
    }
    // Gives the outcome as text, and a missing or repeated answer as text too. A failed comparison
    // then shows what happened, such as "<2 answers>".
    QString run(const std::function<void(IntentCompletion)> &start)
    {
        QList<IntentOutcome> outcomes;
        start([&](const IntentOutcome &outcome) { outcomes.append(outcome); });
        if (!waitUntil([&] { return !outcomes.isEmpty(); }))
            return QStringLiteral("<no answer>");
        // A further pass of the event loop gives a second completion the chance to arrive before
        // the answers are counted.
        QCoreApplication::processEvents();
        if (outcomes.size() != 1)
            return QStringLiteral("<%1 answers>").arg(outcomes.size());
        // Keeps the untouched outcome for tests that look inside the result. It is set only after
        // exactly one answer and stays empty in a test where none came.
        m_last = outcomes.first();
        return describe(outcomes.first());
    }

    // Dereferences the lookup without a check, so the volume must be in the inventory at the time
    // of the call. Take the identifier before a step that detaches the volume or renames it.
    QString identifierOf(const QString &name) const { return VolumeIntentPlanner::identifier(*volume(name)); }

    // Asks the simulated diskutil instead of the manager, so a stale inventory cannot make the
    // check pass. An unreadable plist and a missing or empty MountPoint both count as not mounted.
    bool mountedOnMac(const QString &name) const
    {
        const auto r = mac.run(QStringLiteral("/usr/sbin/diskutil"),
                               {QStringLiteral("info"), QStringLiteral("-plist"), mac.deviceOf(name)});
        const auto info = SimulatedMac::plist(r);
        return info && !info->value(QStringLiteral("MountPoint")).toString().isEmpty();
    }

    int runs(const QString &verb) const { return launcher.count({verb}); }

    std::optional<IntentOutcome> m_last;

private:
    DriveManager *m_previous = nullptr;
};

} // namespace

TEST_F(SingleVolumeIntentsTest, MountVolumeMountsAndAnswersWithTheMountPoint)
{
    const QString photos = identifierOf(QStringLiteral("Photos"));
    // The volume is unmounted with diskutil and no refresh follows here. The intent has to notice
    // the change itself before it decides whether there is anything to mount.
    ASSERT_TRUE(diskutil({QStringLiteral("unmount"), QStringLiteral("disk2s3")}));
    EXPECT_EQ(run<MountVolumeIntent>(photos), QStringLiteral("/Volumes/Photos | “Photos” mounted."));
    EXPECT_TRUE(mountedOnMac(QStringLiteral("Photos")));

    // Already mounted: nothing runs, the same answer.
    const int mounts = runs(QStringLiteral("mount"));
    EXPECT_EQ(run<MountVolumeIntent>(photos), QStringLiteral("/Volumes/Photos | “Photos” mounted."));
    EXPECT_EQ(runs(QStringLiteral("mount")), mounts);
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(SingleVolumeIntentsTest, MountVolumeFailuresCarryTheInventorysText)
{
    ASSERT_TRUE(diskutil({QStringLiteral("unmount"), QStringLiteral("disk2s3")}));
    // Marks the volume as in use by another operation, so the mount is refused. The request says
    // “photos” and the failure “Photos”: the lookup ignores letter case and the text takes the
    // volume's own name.
    drives().setBusy(volume(QStringLiteral("Photos"))->id, true);
    EXPECT_EQ(run<MountVolumeIntent>(QStringLiteral("photos")),
              QStringLiteral("failure: Could not mount “Photos”: Another operation on this volume is running."));
    drives().setBusy(volume(QStringLiteral("Photos"))->id, false);

    // The text quotes the request as it was written, with its outer spaces.
    EXPECT_EQ(run<MountVolumeIntent>(QStringLiteral(" Nowhere ")), QStringLiteral("failure: No volume named “ Nowhere ”."));
    // The internal disk's volumes are not a shortcut's to name.
    EXPECT_EQ(run<MountVolumeIntent>(QStringLiteral("Macintosh HD - Data")),
              QStringLiteral("failure: No volume named “Macintosh HD - Data”."));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(SingleVolumeIntentsTest, AFailureWithoutTextNeverEndsInAColon)
{
    const auto identity = [](const QString &key) { return key; };
    // An empty reason selects the second template, which has no colon. The name holds "%@" itself
    // and must come out unchanged, not be taken for a slot to fill.
    EXPECT_EQ(operationFailure("Could not mount “%@”: %@", "Could not mount “%@”.", QStringLiteral("50%@"), QString(),
                               identity)
                  .message,
              QStringLiteral("Could not mount “50%@”."));
    // Name and reason both look like placeholders. Filling the slots one after the other over the
    // whole text could put the reason into the name's "%1", so inserted text must not be scanned
    // again.
    EXPECT_EQ(operationFailure("Could not mount “%@”: %@", "Could not mount “%@”.", QStringLiteral("%1"),
                               QStringLiteral("busy %@"), identity)
                  .message,
              QStringLiteral("Could not mount “%1”: busy %@"));
}

TEST_F(SingleVolumeIntentsTest, UnmountVolumeRefusesProtectedVolumesAndSucceedsWhenAlreadyDone)
{
    // The volume is unmounted before it is protected. The refusal below thus shows that protection
    // is checked before an already unmounted volume counts as success.
    ASSERT_TRUE(diskutil({QStringLiteral("unmount"), QStringLiteral("disk3s1")}));
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(store->protect(*volume(QStringLiteral("Data"))));
    EXPECT_EQ(run<UnmountVolumeIntent>(identifierOf(QStringLiteral("Data"))),
              QStringLiteral("failure: “Data” is protected and cannot be unmounted."));

    ASSERT_TRUE(diskutil({QStringLiteral("unmount"), QStringLiteral("disk2s3")}));
    // Counted after the test's own unmount, so an equal count afterwards means that the intent
    // started no further one.
    const int unmounts = runs(QStringLiteral("unmount"));
    EXPECT_EQ(run<UnmountVolumeIntent>(identifierOf(QStringLiteral("Photos"))), QStringLiteral(" | “Photos” unmounted."));
    EXPECT_EQ(runs(QStringLiteral("unmount")), unmounts);

    // Mounted again so that the same request now has to do a real unmount. Its answer is the same
    // text as when nothing was left to do.
    ASSERT_TRUE(diskutil({QStringLiteral("mount"), QStringLiteral("disk2s3")}));
    EXPECT_EQ(run<UnmountVolumeIntent>(identifierOf(QStringLiteral("Photos"))), QStringLiteral(" | “Photos” unmounted."));
    EXPECT_FALSE(mountedOnMac(QStringLiteral("Photos")));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(SingleVolumeIntentsTest, EjectVolumeEjectsTheHoldingDiskAndNamesTheTrimmedNamePart)
{
    // The hand-made identifier has the UUID in lower case and an outdated name with blanks around
    // it. The UUID finds Photos, while the answer shows the identifier's name part, trimmed to
    // “Old Photos”.
    const QString identifier = QStringLiteral("volume-uuid:") + volume(QStringLiteral("Photos"))->id.toLower()
                               + QStringLiteral(": Old Photos \n");
    EXPECT_EQ(run<EjectVolumeIntent>(identifier), QStringLiteral(" | “Old Photos” ejected."));
    ASSERT_TRUE(refresh());
    EXPECT_FALSE(volume(QStringLiteral("Photos")).has_value());
    // Installer is on another disk and must still be there, so the eject took the disk holding
    // Photos and not all of them.
    EXPECT_TRUE(volume(QStringLiteral("Installer")).has_value());
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(SingleVolumeIntentsTest, IsVolumeMountedReadsTheStateAnew)
{
    EXPECT_EQ(run<IsVolumeMountedIntent>(identifierOf(QStringLiteral("Photos"))), QStringLiteral("true | <none>"));
    // Two volumes on different disks get one name behind the manager's back. The bare name fits
    // both, and the ambiguity shows only if the intent reads the disks anew.
    ASSERT_TRUE(diskutil({QStringLiteral("rename"), QStringLiteral("disk2s3"), QStringLiteral("Backup")}));
    ASSERT_TRUE(diskutil({QStringLiteral("rename"), QStringLiteral("disk3s1"), QStringLiteral("Backup")}));
    EXPECT_EQ(run<IsVolumeMountedIntent>(QStringLiteral("Backup")),
              QStringLiteral("failure: More than one volume is named “Backup”. Choose the volume again in the shortcut."));

    // Taken while the image is still attached, since identifierOf needs the volume in the
    // inventory.
    const QString unplugged = identifierOf(QStringLiteral("Installer"));
    ASSERT_TRUE(mac.control(QStringLiteral("detach"), {QStringLiteral("installer")}).succeeded());
    // A volume that is gone is simply not mounted, so this query answers false where mounting an
    // unknown volume is a failure.
    EXPECT_EQ(run<IsVolumeMountedIntent>(unplugged), QStringLiteral("false | <none>"));
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(SingleVolumeIntentsTest, GetMountedVolumesListsExternalDisksBeforeImages)
{
    // The returned text is ignored because the value is a list. The test reads the outcome that
    // run left in m_last.
    run([](IntentCompletion completion) { GetMountedVolumesIntent().perform(std::move(completion)); });
    ASSERT_TRUE(m_last.has_value());
    const auto *result = std::get_if<IntentResult>(&*m_last);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->dialog.has_value());
    QStringList titles;
    for (const QVariant &entity : result->value.toList()) {
        const QVariantMap map = entity.toMap();
        titles.append(map.value(QStringLiteral("title")).toString());
        EXPECT_TRUE(map.value(QStringLiteral("isMounted")).toBool());
        EXPECT_TRUE(map.value(QStringLiteral("id")).toString().startsWith(QStringLiteral("volume-uuid:")));
    }
    // Only the user volumes that are mounted; the internal disk's never.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Photos"), QStringLiteral("Data"), QStringLiteral("Time Machine"),
                                   QStringLiteral("Installer")}));
}
