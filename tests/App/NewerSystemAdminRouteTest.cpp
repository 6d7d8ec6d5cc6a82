// The administrator route of newer systems, from the application's start: a
// simulated Mac that declares macOS 27 makes the /etc/fstab update of a custom
// mount point ask through the app's own password dialog and run sudo.

#include "App/CompositionRoot.h"

#include "App/LarkspireApp.h"
#include "App/PopoverWindow.h"
#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Models/CustomMountPointEditorState.h"
#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Platform/UserDefaults.h"
#include "Utilities/DiagnosticsReport.h"
#include "Utilities/Dispatch.h"
#include "Views/Components/AdminPasswordDialog.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/InlineCustomMountPointEditor.h"
#include "Views/Main/MainView.h"
#include "Views/Main/VolumeRowView.h"
#include "support/ConfigHome.h"
#include "support/SimulatedMac.h"
#include "support/TestWaiting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

// The test drives the whole application the way a user would: it opens the popover, picks the
// context menu entry on the row of "Data", types a folder and saves. Meanwhile a polling helper
// fills in the password dialogs, because the test body is busy waiting for the save to end. The
// outcome is then read from three places: the texts the dialogs showed, the fstab under the
// simulated root, and the stored mount points. The simulated system and the settings must be
// prepared before the application starts.
constexpr int kAdminRouteBound = 60'000;

// Returns the first visible row with that volume name, or null while there is none, so the same
// call serves as a wait condition and as the lookup afterwards. The row stays the list's own.
VolumeRowView *adminRouteRow(DriveListView &list, const QString &name)
{
    for (DiskAndVolumesView *section : list.diskSections()) {
        for (VolumeRowView *row : section->visibleVolumeRows()) {
            if (row->inputs().volume.name == name)
                return row;
        }
    }
    return nullptr;
}

// A file that cannot be opened reads as a null string, so a missing fstab fails the content checks
// instead of stopping the test here.
QString adminRouteFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// Answers every password dialog that comes up: a wrong password first, then
/// the machine's administrator password.
class PasswordDialogAnswerer {
public:
    explicit PasswordDialogAnswerer(QStringList passwords) : m_passwords(std::move(passwords))
    {
        m_timer.setInterval(20);
        // The timer fires from whichever event loop is running, including one that a modal dialog
        // runs itself. A dialog that stays up over several ticks is answered once.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *dialog = qobject_cast<AdminPasswordDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == m_answered)
                return;
            m_answered = dialog;
            messages.append(dialog->messageLabel()->text());
            // The message was appended just before, so its index picks the password: the first
            // dialog takes entry 0, "wrong", and the second entry 1, "larkspire-admin". Past the
            // end, value() gives an empty string, and the extra dialog still shows in the message
            // count.
            dialog->passwordField()->setText(m_passwords.value(messages.size() - 1));
            dialog->okButton()->click();
        });
        m_timer.start();
    }
    QStringList messages;

private:
    QStringList m_passwords;
    QTimer m_timer;
    // A QPointer turns null when its dialog is deleted, so a later dialog at the same address is
    // not mistaken for the answered one.
    QPointer<AdminPasswordDialog> m_answered;
};

} // namespace

TEST(NewerSystemAdminRoute, ACustomMountPointIsWrittenThroughThePasswordDialogAndSudo)
{
    SimulatedMac mac;
    ASSERT_TRUE(mac.isValid()) << qPrintable(mac.error());
    ASSERT_TRUE(mac.control(QStringLiteral("config"), {QStringLiteral("system-version"), QStringLiteral("27")})
                    .succeeded());
    // A version that is not a number is refused, and the check for 27 after the start shows that
    // the refusal left the earlier value in place.
    EXPECT_FALSE(mac.control(QStringLiteral("config"), {QStringLiteral("system-version"), QStringLiteral("x")})
                     .succeeded());
    QDir().mkpath(mac.path("/Library/Application Support/com.apple.TCC"));
    test::ConfigHome config;
    UserDefaults(config.defaultsFile()).setValue(QStringLiteral("showInternalDisks"), true);
    // Declared outside the inner block, like the machine and the settings, so that it outlives the
    // application.
    QTemporaryDir folder;
    {
        LaunchOptions options;
        options.simulatedRoot = mac.root();
        CompositionRoot root(options, SimulatedMac::simmacPath());
        QString error;
        ASSERT_TRUE(root.start(&error)) << qPrintable(error);
        ASSERT_TRUE(test::spinUntil([&root] { return root.isBuilt(); }, 30000));
        EXPECT_EQ(Platform::current().info->osMajorVersion, 27);
        EXPECT_TRUE(DiagnosticsReport::build({}, QDateTime::currentDateTime())
                        .contains(QStringLiteral("Mac: simulated, as macOS 27 ")));

        root.app()->openPopover();
        DriveListView &list = *root.app()->popover()->mainView()->driveList();
        ASSERT_TRUE(spinUntil([&] { return adminRouteRow(list, QStringLiteral("Data")); }, kAdminRouteBound));
        VolumeRowView *row = adminRouteRow(list, QStringLiteral("Data"));
        // Made without a parent, so the test owns the menu. It is never shown; its action is
        // triggered directly.
        std::unique_ptr<QMenu> menu(row->makeContextMenu(nullptr));
        for (QAction *action : menu->actions()) {
            if (action->text() == QStringLiteral("Custom Mount Point…"))
                action->trigger();
        }
        // Also catches a menu without the entry, since the loop above then triggers nothing.
        ASSERT_TRUE(row->customMountPointEditor());
        CustomMountPointEditorState &state = CustomMountPointEditorState::shared();

        PasswordDialogAnswerer answerer({QStringLiteral("wrong"), QStringLiteral("larkspire-admin")});
        QTest::keyClicks(row->customMountPointEditor()->pathField(), folder.path());
        row->customMountPointEditor()->saveButton()->click();
        // A successful save closes the editor, which clears the expanded row. After a failure it
        // stays open, and the inline error explains why.
        ASSERT_TRUE(spinUntil([&] { return !state.expandedRowID(); }, kAdminRouteBound))
            << qPrintable(state.inlineError().value_or(QStringLiteral("still open")));

        // Sudo refused the wrong password and the dialog asked again.
        ASSERT_EQ(answerer.messages.size(), 2);
        EXPECT_FALSE(answerer.messages[0].contains(QStringLiteral("The password was incorrect. Try again.")));
        EXPECT_TRUE(answerer.messages[1].contains(QStringLiteral("The password was incorrect. Try again.")));
        const QString fstab = adminRouteFile(mac.path(QStringLiteral("/etc/fstab")));
        EXPECT_TRUE(fstab.contains(QStringLiteral("# Larkspire custom mount: "))) << qPrintable(fstab);
        // The leading space makes the path begin a field: for a folder /tmp/a the line must hold "
        // /tmp/a apfs rw".
        EXPECT_TRUE(fstab.contains(QStringLiteral(" ") + folder.path() + QStringLiteral(" apfs rw")))
            << qPrintable(fstab);
        // Two password attempts still leave one stored mount point.
        EXPECT_EQ(PersistenceManager::shared().customMountPoints().size(), 1);

        // The result is not checked: this only lets a disk load finish before the application is
        // destroyed at the end of the block.
        spinUntil([] { return DriveManager::shared().physicalDisks().has_value(); }, kAdminRouteBound);
        Dispatch::waitForGlobalIdle();
    }
}
