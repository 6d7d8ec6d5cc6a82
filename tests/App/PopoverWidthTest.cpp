// The popover keeps its width in every shipped language: on the demo machine
// with internal disks shown, both Snapshots lists open (an 84-character
// system snapshot and a 46-character Time Machine one), the long disk-image
// name, and saved shares mounted, refused for a wrong password, on a server
// that does not answer, being reconnected and refused for want of a password
// store. The list must be no wider than its viewport and every row's button
// wholly in sight. A screenshot of each language is left in
// build/test-artifacts/popover-width/.

#include "App/InterfaceLanguage.h"
#include "App/PopoverWindow.h"
#include "Managers/DriveManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NetworkShareMounter.h"
#include "Managers/PersistenceManager.h"
#include "Models/CustomMountPointEditorState.h"
#include "Platform/PasswordStore.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/UUIDText.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/ReconnectStatusLine.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DiskHeaderRow.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/MainView.h"
#include "Views/Main/NetworkShareMainRow.h"
#include "Views/Main/SnapshotRowView.h"
#include "Views/Main/VolumeRowView.h"
#include "support/ClippedTexts.h"
#include "support/InMemoryPasswordStore.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"

#include <QAbstractButton>
#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

constexpr int kWidthBound = 30000;

// What a new user's Mac showed: the system volume's update snapshot (84
// characters) and a Time Machine snapshot of 46.
const QString systemSnapshot =
    QStringLiteral("com.apple.os.update-9A3BA14E5B3173535C997BE5A057D5C689C29BEBD96FE8EAA2496572A6D70EC7");
const QString timeMachineSnapshot = QStringLiteral("com.apple.TimeMachine.2024-05-30-101500.backup");
const QString diskImageName = QStringLiteral("Apple UDIF read-only compressed (zlib)");

/// Gives the Time Machine snapshot of the volume "Projects" its 46-character
/// name and mounts it.
bool nameTheTimeMachineSnapshot(SimulatedMac &mac)
{
    return mac.editState([](QJsonObject &state) {
        QJsonArray disks = state.value(QStringLiteral("disks")).toArray();
        for (auto disk = disks.begin(); disk != disks.end(); ++disk) {
            QJsonObject diskObject = disk->toObject();
            QJsonArray partitions = diskObject.value(QStringLiteral("partitions")).toArray();
            for (auto partition = partitions.begin(); partition != partitions.end(); ++partition) {
                QJsonObject partitionObject = partition->toObject();
                QJsonObject container = partitionObject.value(QStringLiteral("container")).toObject();
                QJsonArray volumes = container.value(QStringLiteral("volumes")).toArray();
                for (auto volume = volumes.begin(); volume != volumes.end(); ++volume) {
                    QJsonObject volumeObject = volume->toObject();
                    if (volumeObject.value(QStringLiteral("name")).toString() != QLatin1String("Projects"))
                        continue;
                    QJsonArray snapshots = volumeObject.value(QStringLiteral("snapshots")).toArray();
                    QJsonObject snapshot = snapshots.first().toObject();
                    snapshot.insert(QStringLiteral("name"), timeMachineSnapshot);
                    // Mounted, as while a backup reads it: the list shows mounted snapshots.
                    snapshot.insert(QStringLiteral("mountPoint"),
                                    QStringLiteral("/Volumes/com.apple.TimeMachine.localsnapshots/Backups.backupdb/"
                                                   "Mac/2024-05-30-101500/Projects"));
                    snapshot.insert(QStringLiteral("bsdName"),
                                    volumeObject.value(QStringLiteral("bsdName")).toString() + QStringLiteral("s1"));
                    snapshots[0] = snapshot;
                    volumeObject.insert(QStringLiteral("snapshots"), snapshots);
                    *volume = volumeObject;
                    container.insert(QStringLiteral("volumes"), volumes);
                    partitionObject.insert(QStringLiteral("container"), container);
                    *partition = partitionObject;
                    diskObject.insert(QStringLiteral("partitions"), partitions);
                    *disk = diskObject;
                    state.insert(QStringLiteral("disks"), disks);
                    return;
                }
            }
        }
    });
}

NetworkShare share(const QString &name, const QString &server, const QString &path, const QString &user = {})
{
    NetworkShare s;
    s.id = QUuid::createUuid();
    s.name = name;
    s.server = server;
    s.sharePath = path;
    s.username = user;
    return s;
}

/// Mounts as the popover's button does and waits for the answer; true on success.
bool mountAndWait(SimulatedMacManagers &mac, const NetworkShare &s)
{
    std::optional<bool> result;
    mac.shares().mounter().mount(s, true, [&](bool success, const std::optional<QString> &) { result = success; });
    if (!spinUntil([&] { return result.has_value(); }, kWidthBound))
        return false;
    return *result;
}

void settle()
{
    // Layouts run from posted requests; a few rounds let nested ones settle.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

VolumeRowView *rowOf(DriveListView *list, const QString &volumeName)
{
    for (DiskAndVolumesView *section : list->diskSections())
        for (VolumeRowView *row : section->visibleVolumeRows())
            if (row->inputs().volume.name == volumeName)
                return row;
    return nullptr;
}

/// What names a row's button in a finding: the name of the row it stands in.
QString rowNameOf(QWidget *button)
{
    for (QWidget *w = button->parentWidget(); w; w = w->parentWidget()) {
        if (auto *volume = qobject_cast<VolumeRowView *>(w))
            return volume->nameLabel()->text();
        if (auto *shareRow = qobject_cast<NetworkShareMainRow *>(w))
            return shareRow->nameLabel()->text();
        if (auto *header = qobject_cast<DiskHeaderRow *>(w))
            return header->titleLabel()->text();
        if (w->objectName().endsWith(u"SectionHeader"))
            return w->objectName();
    }
    return button->objectName();
}

struct Sight {
    /// The rows whose button was seen wholly inside the viewport.
    QSet<QString> rowsSeenWhole;
    QStringList faults;
};

/// At the list's current scroll position: every button in the list that is
/// shown must lie inside the viewport's width; those inside its height too are
/// noted as seen whole.
void lookAtButtons(DriveListView *list, Sight &sight)
{
    QWidget *viewport = list->viewport();
    const QRect inSight = viewport->rect();
    const QList<QAbstractButton *> buttons = list->widget()->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (!button->isVisibleTo(viewport))
            continue;
        const QRect at(button->mapTo(viewport, QPoint(0, 0)), button->size());
        if (at.bottom() < inSight.top() || at.top() > inSight.bottom())
            continue;
        if (at.left() < inSight.left() || at.right() > inSight.right()) {
            sight.faults << QStringLiteral("%1 of “%2” at x %3 to %4 of a viewport %5 wide")
                                .arg(button->objectName(), rowNameOf(button))
                                .arg(at.left())
                                .arg(at.right() + 1)
                                .arg(inSight.width());
        } else if (inSight.contains(at)) {
            sight.rowsSeenWhole.insert(rowNameOf(button));
        }
    }
}

/// Closes the process's one inline editor when it goes.
struct EditorClosedAtEnd {
    EditorClosedAtEnd() = default;
    EditorClosedAtEnd(const EditorClosedAtEnd &) = delete;
    EditorClosedAtEnd &operator=(const EditorClosedAtEnd &) = delete;
    ~EditorClosedAtEnd() { CustomMountPointEditorState::shared().collapse(); }
};

QString widthArtifactsFolder()
{
    const QString folder = QStringLiteral(LARKSPIRE_TEST_ARTIFACTS_DIR "/popover-width");
    QDir().mkpath(folder);
    return folder;
}

void checkPopoverWidth(const QString &language)
{
    InterfaceLanguage interfaceLanguage;
    ASSERT_FALSE(interfaceLanguage.install(QStringList{language}, {}).isEmpty());

    // Shares mount under the user's home: a temporary one, never the tester's.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    std::unique_ptr<SystemPaths> paths;
    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    paths = std::make_unique<SystemPaths>(mac.mac().root(), home.path());
    mac.scope().platform().paths = paths.get();
    ASSERT_TRUE(nameTheTimeMachineSnapshot(mac.mac()));
    // Outlives the machine, whose managers may still read it while they stop.
    static InMemoryPasswordStore passwords;
    mac.scope().platform().passwordStore = &passwords;
    mac.scope().defaults().setValue(QStringLiteral("showInternalDisks"), true);
    ASSERT_TRUE(mac.refreshAndWait(kWidthBound));

    // The saved shares, each brought into its state as the user's would be.
    const NetworkShare mounted = share(QStringLiteral("Public"), QStringLiteral("office-server.local"),
                                       QStringLiteral("Public"));
    const NetworkShare wrongPassword = share(QStringLiteral("Media"), QStringLiteral("diskstation.local"),
                                             QStringLiteral("Media"), QStringLiteral("alex"));
    const NetworkShare unreachable = share(QStringLiteral("Archive"), QStringLiteral("archive.example.invalid"),
                                           QStringLiteral("Archive"), QStringLiteral("alex"));
    NetworkShare reconnecting = share(QStringLiteral("Photos"), QStringLiteral("photos-nas.example.invalid"),
                                      QStringLiteral("Photos"), QStringLiteral("alex"));
    reconnecting.keepMounted = true;
    const NetworkShare withoutStore = share(QStringLiteral("home"), QStringLiteral("diskstation.local"),
                                            QStringLiteral("home"), QStringLiteral("alex"));
    for (const NetworkShare &s : {mounted, wrongPassword, unreachable, reconnecting, withoutStore})
        mac.persistence().addNetworkShare(s);
    for (const NetworkShare &s : {wrongPassword, unreachable, reconnecting})
        KeychainManager::shared().save(QStringLiteral("not-the-password"), UUIDText::upper(s.id), s.name,
                                       KeychainManager::ItemKind::networkShare);

    ASSERT_TRUE(mountAndWait(mac, mounted));
    EXPECT_FALSE(mountAndWait(mac, wrongPassword));
    EXPECT_FALSE(mountAndWait(mac, unreachable));
    passwords.failNextCall(KeychainStatus::notAvailable);
    EXPECT_FALSE(mountAndWait(mac, withoutStore));
    // Keep-alive tries the kept share, fails and goes on reconnecting it.
    mac.keepAlive().sweepNow(true);
    ASSERT_TRUE(spinUntil([&] { return mac.keepAlive().reconnectingShareIDs().contains(reconnecting.id); }, kWidthBound));
    ASSERT_TRUE(spinUntil([&] { return mac.shares().usageByShareID().contains(mounted.id); }, kWidthBound));

    PopoverWindow popover;
    popover.openAt(QRect(1500, 0, 24, 24), QRect(0, 0, 1920, 1080));
    MainView *view = popover.mainView();
    ASSERT_TRUE(spinUntil([&] { return view->content() == MainViewRules::Content::driveList; }, kWidthBound));
    DriveListView *list = view->driveList();
    ASSERT_TRUE(spinUntil([&] { return !list->isBuildingMore() && list->shareRows().size() == 5; }, kWidthBound));

    // The kept share shows its countdown and link under its status.
    for (NetworkShareMainRow *row : list->shareRows())
        EXPECT_EQ(row->countdown()->isVisibleTo(row), row->share().id == reconnecting.id) << qPrintable(row->share().name);

    // Both Snapshots lists open; the rows with them may be far down the list.
    QScrollBar *scroll = list->verticalScrollBar();
    for (const QString &volume : {QStringLiteral("Macintosh HD"), QStringLiteral("Projects")}) {
        VolumeRowView *row = nullptr;
        for (int y = 0; !row && y <= scroll->maximum() + list->viewport()->height();
             y += list->viewport()->height() / 2) {
            scroll->setValue(y);
            settle();
            row = rowOf(list, volume);
        }
        ASSERT_NE(row, nullptr) << qPrintable(volume);
        row->setSnapshotListOpen(true);
    }
    // And the custom mount point editor open under a row of the list; the
    // editor's state is the process's, closed again however the test ends.
    VolumeRowView *transfer = rowOf(list, QStringLiteral("Transfer"));
    ASSERT_NE(transfer, nullptr);
    const EditorClosedAtEnd closeEditor;
    CustomMountPointEditorState::shared().setExpandedRowID(transfer->rowID());
    settle();

    // From top to foot, half a viewport at a time.
    Sight sight;
    QStringList clipped;
    int shot = 0;
    const QString folder = widthArtifactsFolder();
    for (int y = 0;; y += list->viewport()->height() / 2) {
        scroll->setValue(y);
        settle();
        EXPECT_LE(list->widget()->width(), list->viewport()->width()) << qPrintable(language) << " at " << y;
        lookAtButtons(list, sight);
        for (const QString &finding : test::clippedTexts(&popover))
            if (!clipped.contains(finding))
                clipped << finding;
        popover.grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, language).arg(++shot));
        if (scroll->value() >= scroll->maximum())
            break;
    }
    list->widget()->grab().save(QStringLiteral("%1/%2-whole-list.png").arg(folder, language));

    EXPECT_TRUE(sight.faults.isEmpty()) << qPrintable(language) << ": buttons out of sight:\n  "
                                        << qPrintable(sight.faults.join(QStringLiteral("\n  ")));
    EXPECT_TRUE(clipped.isEmpty()) << qPrintable(language) << ":\n  "
                                   << qPrintable(clipped.join(QStringLiteral("\n  ")));

    // Every row was in sight with its button at some point.
    for (const QString &name : {QStringLiteral("Macintosh HD"), QStringLiteral("Projects"),
                                QStringLiteral("Larkspire Installer"), mounted.name, wrongPassword.name,
                                unreachable.name, reconnecting.name, withoutStore.name})
        EXPECT_TRUE(sight.rowsSeenWhole.contains(name)) << qPrintable(language) << ": " << qPrintable(name);

    // The disk image's header is titled with its long media name.
    EXPECT_TRUE(std::any_of(sight.rowsSeenWhole.cbegin(), sight.rowsSeenWhole.cend(),
                            [](const QString &row) { return row.startsWith(diskImageName); }))
        << qPrintable(language);

    // The long names are shortened, and each tells its whole self in its tool tip.
    QStringList names;
    for (ElidedLabel *label : list->widget()->findChildren<ElidedLabel *>()) {
        if (!label->isVisibleTo(list->widget()) || !label->isShortened())
            continue;
        names << label->text();
        EXPECT_TRUE(label->toolTip().contains(label->text().toHtmlEscaped()) || label->toolTip().contains(label->text()))
            << qPrintable(label->text()) << " tells “" << qPrintable(label->toolTip()) << "”";
    }
    EXPECT_TRUE(names.contains(systemSnapshot)) << qPrintable(names.join(u'\n'));
    QStringList snapshots;
    for (SnapshotRowView *line : list->widget()->findChildren<SnapshotRowView *>())
        if (line->isVisibleTo(list->widget()))
            snapshots << line->nameLabel()->text();
    EXPECT_TRUE(snapshots.contains(systemSnapshot)) << qPrintable(snapshots.join(u'\n'));
    EXPECT_TRUE(snapshots.contains(timeMachineSnapshot)) << qPrintable(snapshots.join(u'\n'));
    EXPECT_EQ(timeMachineSnapshot.size(), 46);
    EXPECT_EQ(systemSnapshot.size(), 84);
    popover.close();

    for (const NetworkShare &s : {mounted, wrongPassword, unreachable, reconnecting, withoutStore})
        mac.persistence().removeNetworkShare(s);
}

} // namespace

// One suite per language, so the languages run side by side.
TEST(PopoverWidthInEnglish, EveryRowButtonStaysInSight) { checkPopoverWidth(QStringLiteral("en")); }
TEST(PopoverWidthInFrench, EveryRowButtonStaysInSight) { checkPopoverWidth(QStringLiteral("fr")); }
TEST(PopoverWidthInUkrainian, EveryRowButtonStaysInSight) { checkPopoverWidth(QStringLiteral("uk")); }
TEST(PopoverWidthInRussian, EveryRowButtonStaysInSight) { checkPopoverWidth(QStringLiteral("ru")); }
TEST(PopoverWidthInVietnamese, EveryRowButtonStaysInSight) { checkPopoverWidth(QStringLiteral("vi")); }
TEST(PopoverWidthInSimplifiedChinese, EveryRowButtonStaysInSight) { checkPopoverWidth(QStringLiteral("zh-Hans")); }
TEST(PopoverWidthInTraditionalChinese, EveryRowButtonStaysInSight) { checkPopoverWidth(QStringLiteral("zh-Hant")); }
