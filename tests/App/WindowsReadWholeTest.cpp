// Every window in every shipped language, at its default size: the popover on
// the demo machine with long names and shares carrying every option, with the
// custom mount point editor and each of its questions, each Settings tab and
// each sheet. A text that does not get the room it needs, or a horizontal
// scroll bar, fails; a screenshot of each is left in
// build/test-artifacts/windows/<language>/ for a human to look at. Every text
// these windows look up must be found in the language's catalogue under the
// context it is looked up in.

#include "App/InterfaceLanguage.h"
#include "App/PopoverWindow.h"
#include "Managers/DiskMounter.h"
#include "Managers/HotkeyManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/LaunchAtLoginManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NetworkShareMounter.h"
#include "Managers/NotificationManager.h"
#include "Managers/PersistenceManager.h"
#include "Managers/UpdaterController.h"
#include "Models/CustomMountPointEditorState.h"
#include "Platform/HotKeys.h"
#include "Platform/LoginItem.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Updater.h"
#include "Platform/UserDefaults.h"
#include "Platform/UserNotifications.h"
#include "Platform/PasswordStore.h"
#include "Utilities/KeychainManager.h"
#include "Utilities/UUIDText.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/InlineCustomMountPointEditor.h"
#include "Views/Main/MainView.h"
#include "Views/Main/VolumeRowView.h"
#include "Views/Settings/EditNetworkShareSheet.h"
#include "Views/Settings/GeneralSettingsView.h"
#include "Views/Settings/ManagementSettingsView.h"
#include "Views/Settings/NetworkServicePickerSheet.h"
#include "Views/Settings/NetworkSharesSettingsView.h"
#include "Views/Settings/SettingsView.h"
#include "Views/Settings/UnsupportedCustomMountRulesView.h"
#include "support/ClippedTexts.h"
#include "support/InMemoryPasswordStore.h"
#include "support/ManualScheduler.h"
#include "support/ScriptedServiceBrowser.h"
#include "support/SimulatedMacManagers.h"
#include "support/TestWaiting.h"
#include "support/TranslationLookups.h"

#include <QApplication>
#include <QDir>
#include <QAbstractButton>
#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTabWidget>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

constexpr int kWindowBound = 30000;

class IdleLoginItem : public LoginItem {
public:
    Status status() const override { return Status::requiresApproval; }
    bool registerItem(QString *) override { return true; }
    bool unregisterItem(QString *) override { return true; }
    void openSystemSettingsLoginItems() override {}
};

class DeniedNotifications : public UserNotifications {
public:
    void setResponseHandler(ResponseHandler) override {}
    void setCategories(const QList<Category> &) override {}
    void authorizationStatus(std::function<void(AuthorizationStatus)> completion) override
    {
        completion(AuthorizationStatus::denied);
    }
    void requestAuthorization(std::function<void(bool, const std::optional<QString> &)> completion) override
    {
        completion(false, std::nullopt);
    }
    void add(const Request &, ErrorCompletion completion) override { completion(std::nullopt); }
    std::optional<QString> openSystemNotificationSettings() override { return std::nullopt; }
};

class IdleUpdater : public Updater {
public:
    bool canCheckForUpdates() const override { return true; }
    bool automaticallyChecksForUpdates() const override { return true; }
    void setAutomaticallyChecksForUpdates(bool) override {}
    void checkForUpdates() override {}
    void setUserDriverDelegate(UpdaterUserDriverDelegate *) override {}
};

class QuietHotKeys : public HotKeys {
public:
    int installHandler(Handler) override { return noErr; }
    void removeHandler() override {}
    int registerHotKey(int, quint16, quint32) override { return noErr; }
    void unregisterHotKey(int) override {}
};

const QString longVolumeName = QStringLiteral("Photo Library Backup of the Whole Family 2019–2024");
const QString longShareName = QStringLiteral("Shared Projects and Archives of the Design Department");

/// A saved share of the demo machine's office server, with every option that shows a badge.
NetworkShare shareWithEveryBadge(const QString &name, const QString &path)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = name;
    share.server = QStringLiteral("office-server.local");
    share.sharePath = path;
    share.mountAtLogin = true;
    share.keepMounted = true;
    share.readOnly = true;
    return share;
}

/// The demo machine with one volume renamed to a long name and almost full,
/// so that its row carries the longest name and the "Almost Full" badge.
bool lengthenAVolumeName(SimulatedMac &mac)
{
    return mac.editState([](QJsonObject &state) {
        QJsonArray disks = state.value(QStringLiteral("disks")).toArray();
        for (int d = 0; d < disks.size(); ++d) {
            QJsonObject disk = disks[d].toObject();
            QJsonArray partitions = disk.value(QStringLiteral("partitions")).toArray();
            for (int p = 0; p < partitions.size(); ++p) {
                QJsonObject partition = partitions[p].toObject();
                QJsonObject volume = partition.value(QStringLiteral("volume")).toObject();
                if (volume.value(QStringLiteral("name")).toString() != QLatin1String("Transfer"))
                    continue;
                volume.insert(QStringLiteral("name"), longVolumeName);
                volume.insert(QStringLiteral("used"), double(qint64(partition.value(QStringLiteral("size")).toDouble() * 0.97)));
                partition.insert(QStringLiteral("volume"), volume);
                partitions[p] = partition;
                disk.insert(QStringLiteral("partitions"), partitions);
                disks[d] = disk;
                state.insert(QStringLiteral("disks"), disks);
                return;
            }
        }
    });
}

void settleWindow(QWidget *window)
{
    window->show();
    // Layouts run from posted requests; a few rounds let nested ones settle.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

QString artifactsFolder(const QString &language)
{
    const QString folder = QStringLiteral(LARKSPIRE_TEST_ARTIFACTS_DIR "/windows/") + language;
    QDir().mkpath(folder);
    return folder;
}

/// Saves the window (and, for a scrolled form, the whole form) and checks it.
void expectWhole(QWidget *window, const QString &language, const QString &name, QWidget *wholeForm = nullptr)
{
    settleWindow(window);
    const QString folder = artifactsFolder(language);
    window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
    if (wholeForm)
        wholeForm->grab().save(folder + u'/' + name + QStringLiteral("-whole.png"));
    const QStringList clipped = test::clippedTexts(window);
    EXPECT_TRUE(clipped.isEmpty()) << qPrintable(language) << ", " << qPrintable(name) << ":\n  "
                                   << qPrintable(clipped.join(QStringLiteral("\n  ")));
}

/// The texts of `window` that `sheet`, open over it, hides in part: each shown
/// label or button whose visible part straddles the sheet's edge.
QStringList halfHiddenUnder(QWidget *window, QWidget *sheet)
{
    const QRect over = sheet->frameGeometry();
    QStringList found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *name = qobject_cast<ElidedLabel *>(widget))
            text = name->text();
        const QRect seen = widget->visibleRegion().boundingRect();
        if (text.isEmpty() || seen.isEmpty())
            continue;
        const QRect at(widget->mapToGlobal(seen.topLeft()), seen.size());
        if (over.intersects(at) && !over.contains(at))
            found << QStringLiteral("“%1” at %2,%3 %4×%5 under the sheet’s edge at %6,%7 %8×%9")
                         .arg(text)
                         .arg(at.x())
                         .arg(at.y())
                         .arg(at.width())
                         .arg(at.height())
                         .arg(over.x())
                         .arg(over.y())
                         .arg(over.width())
                         .arg(over.height());
    }
    return found;
}

/// What the user sees: the window with the sheet over it.
void saveSheetOverWindow(QWidget *window, QWidget *sheet, const QString &file)
{
    QPixmap picture = window->grab();
    QPainter painter(&picture);
    painter.drawPixmap(sheet->geometry().topLeft() - window->geometry().topLeft(), sheet->grab());
    painter.end();
    picture.save(file);
}

QWidget *scrolledForm(QWidget *page)
{
    auto *scroll = page->findChild<QScrollArea *>();
    return scroll ? scroll->widget() : nullptr;
}

/// Closes the process's one inline editor when it goes.
struct InlineEditorClosedAtEnd {
    InlineEditorClosedAtEnd() = default;
    InlineEditorClosedAtEnd(const InlineEditorClosedAtEnd &) = delete;
    InlineEditorClosedAtEnd &operator=(const InlineEditorClosedAtEnd &) = delete;
    ~InlineEditorClosedAtEnd() { CustomMountPointEditorState::shared().collapse(); }
};

VolumeRowView *volumeRowNamed(DriveListView *list, const QString &volumeName)
{
    for (DiskAndVolumesView *section : list->diskSections())
        for (VolumeRowView *row : section->visibleVolumeRows())
            if (row->inputs().volume.name == volumeName)
                return row;
    return nullptr;
}

/// Every look-up of the app's own texts made while the windows were shown is
/// answered by the language's compiled catalogue; English answers its counted
/// texts (the others are their own source).
void expectEveryLookupAnswered(const QString &language, const QList<test::TranslationLookup> &lookups)
{
    QTranslator catalogue;
    ASSERT_TRUE(catalogue.load(InterfaceLanguage::cataloguePath(language))) << qPrintable(language);
    const QSet<QString> own = test::sourceLookupContexts(QStringLiteral(LARKSPIRE_FIXTURES_DIR "/../.."));
    int ownLookups = 0;
    for (const test::TranslationLookup &lookup : lookups)
        ownLookups += own.contains(QString::fromUtf8(lookup.context)) ? 1 : 0;
    EXPECT_GT(ownLookups, 150) << qPrintable(language);
    const QStringList unanswered =
        test::unansweredLookups(catalogue, lookups, own, language == QLatin1String("en"));
    EXPECT_TRUE(unanswered.isEmpty()) << qPrintable(language) << ": not found in the catalogue:\n  "
                                      << qPrintable(unanswered.join(QStringLiteral("\n  ")));
}

void checkEveryWindow(const QString &language)
{
    InterfaceLanguage interfaceLanguage;
    ASSERT_FALSE(interfaceLanguage.install(QStringList{language}, {}).isEmpty());
    // In front of the catalogues: sees each look-up the windows make.
    test::TranslationLookupRecorder recorder;

    SimulatedMacManagers mac(QStringLiteral("demo"));
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(lengthenAVolumeName(mac.mac()));
    // A list read after the rename: the first refresh may have read the old name.
    ASSERT_TRUE(mac.refreshAndWait(kWindowBound));
    // Outlives the machine, whose managers may still read it while they stop.
    static InMemoryPasswordStore passwords;
    mac.scope().platform().passwordStore = &passwords;
    UserDefaults &defaults = mac.scope().defaults();
    defaults.setValue(QStringLiteral("showInternalDisks"), true);

    // The objects the application holds itself.
    IdleLoginItem loginItem;
    LaunchAtLoginManager launch(loginItem);
    DeniedNotifications centre;
    NotificationCenter activation;
    NotificationCenter workspace;
    NotificationManager::Services notificationServices;
    notificationServices.center = &centre;
    notificationServices.defaults = &defaults;
    notificationServices.activationNotifications = &activation;
    notificationServices.workspaceNotifications = &workspace;
    notificationServices.performOnMain = [](std::function<void()> fn) { fn(); };
    NotificationManager notifications(notificationServices);
    IdleUpdater updater;
    UpdaterController updates(updater);
    QuietHotKeys keys;
    HotkeyManager::Services hotkeyServices;
    hotkeyServices.hotKeys = &keys;
    HotkeyManager hotkeys(defaults, hotkeyServices);
    defaults.setValue(HotkeyManager::enabledKey, true);

    ManualScheduler scheduler;
    DiskMounter::Environment mounterEnvironment;
    mounterEnvironment.scheduler = &scheduler;
    mounterEnvironment.store = &mac.persistence();
    mounterEnvironment.knownVolumes = [] { return QList<Volume>(); };
    DiskMounter mounter(mounterEnvironment);

    SettingsView::Services services = SettingsView::Services::shared();
    services.general.diskMounter = &mounter;
    services.fullDiskAccessProbe = [] { return false; };
    services.hotkeys = &hotkeys;
    services.general.launchManager = &launch;
    services.general.notifications = &notifications;
    services.general.updater = &updates;
    test::ScriptedServiceBrowser browser;
    services.shares.openEditor = {};

    // Before any share is saved, the share tab shows its empty state.
    {
        SettingsView empty(services);
        empty.tabs()->setCurrentIndex(2);
        expectWhole(&empty, language, QStringLiteral("settings-shares-empty"));
    }

    mac.persistence().addNetworkShare(shareWithEveryBadge(longShareName, QStringLiteral("Projects")));
    NetworkShare publicShare = shareWithEveryBadge(QStringLiteral("Public"), QStringLiteral("Public"));
    mac.persistence().addNetworkShare(publicShare);
    bool mounted = false;
    QString mountError;
    mac.shares().mounter().mount(publicShare, true, [&](bool, const std::optional<QString> &error) {
        mounted = true;
        mountError = error.value_or(QString());
    });
    ASSERT_TRUE(spinUntil([&] { return mounted; }, kWindowBound));
    ASSERT_TRUE(mountError.isEmpty()) << qPrintable(mountError);
    ASSERT_TRUE(spinUntil([&] { return mac.shares().mountedShareIDs().contains(publicShare.id); }, kWindowBound));

    // Shares in the other states a row tells: refused for a wrong password, on a
    // server that does not answer, refused for want of a password store, on AFP.
    const auto savedShare = [](const QString &name, const QString &server, const QString &path) {
        NetworkShare share;
        share.id = QUuid::createUuid();
        share.name = name;
        share.server = server;
        share.sharePath = path;
        share.username = QStringLiteral("alex");
        return share;
    };
    const NetworkShare wrongPassword =
        savedShare(QStringLiteral("Media"), QStringLiteral("diskstation.local"), QStringLiteral("Media"));
    const NetworkShare unreachable = savedShare(QStringLiteral("Archive of the Photo Studio in the Old Town"),
                                                QStringLiteral("archive.example.invalid"), QStringLiteral("Archive"));
    const NetworkShare withoutStore =
        savedShare(QStringLiteral("home"), QStringLiteral("diskstation.local"), QStringLiteral("home"));
    NetworkShare onAFP = savedShare(QStringLiteral("Time Capsule"), QStringLiteral("timecapsule.local"),
                                    QStringLiteral("Data"));
    onAFP.shareProtocol = ShareProtocol::afp;
    const QList<NetworkShare> otherShares{wrongPassword, unreachable, withoutStore, onAFP};
    for (const NetworkShare &share : otherShares)
        mac.persistence().addNetworkShare(share);
    for (const NetworkShare &share : {wrongPassword, unreachable})
        KeychainManager::shared().save(QStringLiteral("not-the-password"), UUIDText::upper(share.id), share.name,
                                       KeychainManager::ItemKind::networkShare);
    const auto mountFails = [&](const NetworkShare &share) {
        std::optional<bool> result;
        mac.shares().mounter().mount(share, true, [&](bool success, const std::optional<QString> &) { result = success; });
        return spinUntil([&] { return result.has_value(); }, kWindowBound) && !*result;
    };
    EXPECT_TRUE(mountFails(wrongPassword));
    EXPECT_TRUE(mountFails(unreachable));
    passwords.failNextCall(KeychainStatus::notAvailable);
    EXPECT_TRUE(mountFails(withoutStore));

    // A custom mount point gives the long-named volume its badge. The first
    // list may have been read before the rename: refresh until one shows it (a
    // refresh asked for while one runs may join that one).
    const auto renamedVolume = [&]() -> std::optional<Volume> {
        const auto disks = mac.driveManager().physicalDisks();
        if (!disks)
            return std::nullopt;
        for (const PhysicalDisk &disk : *disks)
            for (const Volume &volume : disk.allVolumes())
                if (volume.name == longVolumeName)
                    return volume;
        return std::nullopt;
    };
    ASSERT_TRUE(spinUntil([&] { return renamedVolume() || (mac.refreshAndWait(kWindowBound) && renamedVolume()); },
                          kWindowBound));
    const Volume volume = *renamedVolume();
    mac.persistence().setCustomMountPoints({{volume.id, volume.diskUUID.value_or(volume.deviceIdentifier), volume.name,
                                             QStringLiteral("/Users/alex/Disks/Photo Library Backup"), std::nullopt}});
    ASSERT_FALSE(mac.persistence().customMountPoints().isEmpty());

    // The popover, as it opens under the tray icon of a common screen.
    {
        PopoverWindow popover;
        popover.openAt(QRect(1500, 0, 24, 24), QRect(0, 0, 1920, 1080));
        ASSERT_TRUE(spinUntil(
            [&] { return popover.mainView()->content() == MainViewRules::Content::driveList; }, kWindowBound));
        expectWhole(&popover, language, QStringLiteral("popover"), popover.mainView()->driveList()->widget());

        // The custom mount point editor under the long-named volume, and each of its questions.
        DriveListView *list = popover.mainView()->driveList();
        VolumeRowView *row = volumeRowNamed(list, longVolumeName);
        ASSERT_NE(row, nullptr);
        const InlineEditorClosedAtEnd closeEditor;
        CustomMountPointEditorState &editorState = CustomMountPointEditorState::shared();
        editorState.setExpandedRowID(row->rowID());
        ASSERT_TRUE(spinUntil([&] { return row->customMountPointEditor() != nullptr; }, kWindowBound));
        list->ensureWidgetVisible(row->customMountPointEditor());
        expectWhole(&popover, language, QStringLiteral("popover-editor"), list->widget());
        editorState.setShowCreateDirectoryAlert(true);
        list->ensureWidgetVisible(row->customMountPointEditor()->createConfirmation());
        expectWhole(&popover, language, QStringLiteral("popover-editor-create"), list->widget());
        editorState.setShowCreateDirectoryAlert(false);
        editorState.setShowNonEmptyDirectoryAlert(true);
        list->ensureWidgetVisible(row->customMountPointEditor()->nonEmptyConfirmation());
        expectWhole(&popover, language, QStringLiteral("popover-editor-not-empty"), list->widget());
        editorState.setShowNonEmptyDirectoryAlert(false);
        popover.close();
    }

    EditNetworkShareSheet::Services editor{&mac.persistence(), &mac.shares(), &mac.keepAlive(), &KeychainManager::shared(), nullptr,
                                           {}, QDir::tempPath(), {&browser, nullptr}};
    SettingsView settings(services);
    const QStringList tabNames{QStringLiteral("settings-general"), QStringLiteral("settings-management"),
                               QStringLiteral("settings-shares")};
    for (int tab = 0; tab < settings.tabs()->count(); ++tab) {
        settings.tabs()->setCurrentIndex(tab);
        expectWhole(&settings, language, tabNames[tab], scrolledForm(settings.tabs()->widget(tab)));
    }
    // Editing a share: the sheet over the Settings window hides none of its texts
    // in part (the footer's first line under the sheet's buttons), nor does the
    // server picker over the sheet.
    {
        EditNetworkShareSheet sheet(editor, mac.persistence().networkShares().value(0), settings.tabs()->widget(2));
        sheet.open();
        settleWindow(&sheet);
        const QStringList underSheet = halfHiddenUnder(&settings, &sheet);
        EXPECT_TRUE(underSheet.isEmpty()) << qPrintable(language) << ":\n  "
                                          << qPrintable(underSheet.join(QStringLiteral("\n  ")));
        saveSheetOverWindow(&settings, &sheet, artifactsFolder(language) + QStringLiteral("/settings-shares-editing.png"));
        expectWhole(&sheet, language, QStringLiteral("share-editor-over-settings"));
        NetworkServicePickerSheet *picker = sheet.showServerPicker();
        settleWindow(picker);
        const QStringList underPicker = halfHiddenUnder(&sheet, picker);
        EXPECT_TRUE(underPicker.isEmpty()) << qPrintable(language) << ":\n  "
                                           << qPrintable(underPicker.join(QStringLiteral("\n  ")));
        saveSheetOverWindow(&sheet, picker, artifactsFolder(language) + QStringLiteral("/share-editor-picking.png"));
        picker->close();
        sheet.close();
    }
    settings.close();
    {
        EditNetworkShareSheet sheet(editor, std::nullopt);
        expectWhole(&sheet, language, QStringLiteral("share-editor-new"));
    }
    {
        EditNetworkShareSheet sheet(editor, mac.persistence().networkShares().value(0));
        expectWhole(&sheet, language, QStringLiteral("share-editor-edit"));
    }
    {
        NetworkServicePickerSheet picker([](const BrowsedShareService &) {}, {&browser, nullptr});
        settleWindow(&picker);
        browser.announce(QStringLiteral("_smb._tcp"), QStringLiteral("Design Department File Server (Building 2)"));
        browser.announce(QStringLiteral("_smb._tcp"), QStringLiteral("diskstation"));
        expectWhole(&picker, language, QStringLiteral("server-picker"));
        browser.setState(ServiceBrowser::State::failed, ServiceBrowser::PolicyDeniedError);
        expectWhole(&picker, language, QStringLiteral("server-picker-failed"));
    }
    {
        FstabRules::CustomMountRule rule;
        rule.mountPoint = QStringLiteral("/Volumes/Camera Card from the Summer Holidays");
        rule.fileSystemType = QStringLiteral("exfat");
        UnsupportedCustomMountRulesView rules({rule}, {}, {}, [](const FstabRules::CustomMountRule &) {});
        rules.resize(440, rules.hasHeightForWidth() ? rules.heightForWidth(440) : rules.sizeHint().height());
        expectWhole(&rules, language, QStringLiteral("unsupported-mount-rules"));
    }
    mac.persistence().removeNetworkShare(publicShare);
    for (const NetworkShare &share : otherShares)
        mac.persistence().removeNetworkShare(share);
    expectEveryLookupAnswered(language, recorder.lookups());
}

} // namespace

// One suite per language, so the languages run side by side.
TEST(WindowsReadWholeInEnglish, AtTheDefaultSize) { checkEveryWindow(QStringLiteral("en")); }
TEST(WindowsReadWholeInFrench, AtTheDefaultSize) { checkEveryWindow(QStringLiteral("fr")); }
TEST(WindowsReadWholeInUkrainian, AtTheDefaultSize) { checkEveryWindow(QStringLiteral("uk")); }
TEST(WindowsReadWholeInRussian, AtTheDefaultSize) { checkEveryWindow(QStringLiteral("ru")); }
TEST(WindowsReadWholeInVietnamese, AtTheDefaultSize) { checkEveryWindow(QStringLiteral("vi")); }
TEST(WindowsReadWholeInSimplifiedChinese, AtTheDefaultSize) { checkEveryWindow(QStringLiteral("zh-Hans")); }
TEST(WindowsReadWholeInTraditionalChinese, AtTheDefaultSize) { checkEveryWindow(QStringLiteral("zh-Hant")); }
