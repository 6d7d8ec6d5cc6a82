/*
 * Checks the alert dialog from its single widgets up to the whole path of an alert. The alert's
 * kind decides which buttons, fields and boxes the dialog shows; afterwards answer() gives the
 * index of the pressed button, counted from 0, with the typed text or password, or -1 if no button
 * was used. The icon tests swap in a desktop that records its lookups. In the full path an alert
 * set on DriveManager reaches the dialog through the delegate and the presenter, and the answer
 * comes back to the alert's own callback.
 */
#include "Views/Components/AlertDialog.h"

#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/DesktopServices.h"
#include "Platform/Platform.h"
#include "Utilities/AppDelegate.h"
#include "Views/Components/AlertIcons.h"
#include "Views/Components/DialogAlertPresenter.h"
#include "support/ClippedTexts.h"
#include "support/TestWaiting.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using test::spinUntil;

namespace {

AppAlert alertOf(AppAlertKind kind, const QString &title = QStringLiteral("Title"))
{
    AppAlert alert = AppAlert::basic(title, QStringLiteral("Message"));
    alert.kind = std::move(kind);
    return alert;
}

// Keeps the dialog's order, which matters because answer() reports a button by its place in this
// list.
QStringList alertTitles(const AlertDialog &dialog)
{
    QStringList out;
    for (const QPushButton *button : dialog.buttons())
        out << button->text();
    return out;
}

TEST(AlertDialog, EachKindOffersItsButtonsInOrderWithTheFirstAsDefault)
{
    struct Case {
        const char *name;
        AppAlertKind kind;
        QStringList buttons;
    };
    // The Time Machine row brings the text of its first button along, since that alert is used for
    // ejecting as well as unmounting; the other rows pass no button text.
    const Case cases[] = {
        {"rename", AppAlertKind::renameVolume({"Disk", {}, {}}), {"Rename", "Cancel"}},
        {"locked", AppAlertKind::lockedVolume({false, {}}), {"Unlock", "Cancel"}},
        {"force eject", AppAlertKind::forceEject({}), {"Force Eject", "Cancel"}},
        {"force unmount", AppAlertKind::forceUnmount({}), {"Force Unmount", "Cancel"}},
        {"Time Machine", AppAlertKind::timeMachineBackup({"Unmount Anyway", {}, {}}), {"Unmount Anyway", "Skip"}},
        {"basic", AppAlertKind::basic(), {"OK"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AlertDialog dialog(alertOf(c.kind));
        EXPECT_EQ(alertTitles(dialog), c.buttons);
        EXPECT_TRUE(dialog.buttons().first()->isDefault());
    }
}

TEST(AlertDialog, OutsideTextIsShownAsPlainText)
{
    AlertDialog dialog(AppAlert::basic("<b>Disk</b>", "<img src=x> &amp;"));
    EXPECT_EQ(dialog.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.messageLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.titleLabel()->text(), QStringLiteral("<b>Disk</b>"));
    EXPECT_EQ(dialog.messageLabel()->text(), QStringLiteral("<img src=x> &amp;"));
}

TEST(AlertDialog, RenameIsEnabledOnlyForAnAcceptedNewName)
{
    QStringList validated;
    RenameVolumeAppAlert rename;
    rename.currentName = QStringLiteral("Name");
    // Returning a text refuses the name and becomes the error shown; std::nullopt accepts it. The
    // lambda keeps a reference to validated, so that list is declared before the dialog and
    // outlives it.
    rename.validate = [&validated](const QString &name) -> std::optional<QString> {
        validated << name;
        if (name.contains(u':'))
            return QStringLiteral("A name can't contain a colon.");
        return std::nullopt;
    };
    AlertDialog dialog(alertOf(AppAlertKind::renameVolume(rename)));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPushButton *renameButton = dialog.buttons().first();
    QLineEdit *field = dialog.nameField();

    // Checked once before it is shown: the current name is no change.
    EXPECT_EQ(validated, QStringList({"Name"}));
    EXPECT_EQ(field->text(), QStringLiteral("Name"));
    EXPECT_FALSE(renameButton->isEnabled());
    EXPECT_TRUE(dialog.errorLabel()->text().isEmpty());
    EXPECT_TRUE(field->hasFocus());

    field->selectAll();
    QTest::keyClicks(field, "Bad:Name");
    EXPECT_EQ(dialog.errorLabel()->text(), QStringLiteral("A name can't contain a colon."));
    EXPECT_FALSE(renameButton->isEnabled());

    // Without its surrounding blanks this is still the current name, so Rename stays off, yet
    // there is no error text: an unchanged name is not a mistake.
    field->setText(QStringLiteral(" Name "));
    EXPECT_TRUE(dialog.errorLabel()->text().isEmpty());
    EXPECT_FALSE(renameButton->isEnabled());

    // The validator here refuses nothing but colons, so an empty name passes. The dialog adds no
    // rule of its own against empty names; that is left to validate.
    field->clear();
    EXPECT_EQ(validated.last(), QString());
    EXPECT_TRUE(renameButton->isEnabled()); // accepted by validate, and not the current name

    field->setText(QStringLiteral(" New Name "));
    EXPECT_TRUE(renameButton->isEnabled());
    QTest::mouseClick(renameButton, Qt::LeftButton);
    const AlertAnswer answer = dialog.answer();
    EXPECT_EQ(answer.button, 0);
    EXPECT_EQ(answer.text, QStringLiteral(" New Name ")); // as typed, not trimmed
}

TEST(AlertDialog, UnlockNeedsAPasswordAndForgetStartsTicked)
{
    {
        // The first member decides whether the forget box exists: false gives a null forgetBox(),
        // true, as in the second half, gives a ticked one.
        AlertDialog dialog(alertOf(AppAlertKind::lockedVolume({false, {}})));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QPushButton *unlock = dialog.buttons().first();
        EXPECT_FALSE(unlock->isEnabled());
        EXPECT_TRUE(dialog.passwordField()->hasFocus());
        EXPECT_EQ(dialog.passwordField()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.passwordField()->placeholderText(), QStringLiteral("Password"));
        EXPECT_EQ(dialog.rememberBox()->text(), QStringLiteral("Remember password in the keyring"));
        EXPECT_FALSE(dialog.rememberBox()->isChecked());
        EXPECT_EQ(dialog.forgetBox(), nullptr);

        // One key and its removal show that Unlock follows the field in both directions, not just
        // on the first character.
        QTest::keyClick(dialog.passwordField(), Qt::Key_S);
        EXPECT_TRUE(unlock->isEnabled());
        QTest::keyClick(dialog.passwordField(), Qt::Key_Backspace);
        EXPECT_FALSE(unlock->isEnabled());
        QTest::keyClicks(dialog.passwordField(), "s3cret");
        QTest::mouseClick(unlock, Qt::LeftButton);
        const AlertAnswer answer = dialog.answer();
        EXPECT_EQ(answer.button, 0);
        ASSERT_TRUE(answer.password);
        EXPECT_EQ(answer.password->password, QStringLiteral("s3cret"));
        EXPECT_FALSE(answer.password->remember);
        EXPECT_FALSE(answer.password->forget);
    }
    {
        AlertDialog dialog(alertOf(AppAlertKind::lockedVolume({true, {}})));
        ASSERT_NE(dialog.forgetBox(), nullptr);
        EXPECT_EQ(dialog.forgetBox()->objectName(), AppDelegate::forgetCheckboxID);
        EXPECT_EQ(dialog.forgetBox()->text(), QStringLiteral("Forget the saved password"));
        EXPECT_TRUE(dialog.forgetBox()->isChecked());
        dialog.show();
        QTest::keyClicks(dialog.passwordField(), "pw");
        // Remember and forget don't exclude each other: with both ticked, both come back true, and
        // whoever takes the answer has to handle the pair.
        dialog.rememberBox()->setChecked(true);
        QTest::mouseClick(dialog.buttons().first(), Qt::LeftButton);
        const AlertAnswer answer = dialog.answer();
        ASSERT_TRUE(answer.password);
        EXPECT_TRUE(answer.password->remember);
        EXPECT_TRUE(answer.password->forget);
    }
}

TEST(AlertDialog, ClosingWithoutAButtonIsNoButton)
{
    AlertDialog dialog(alertOf(AppAlertKind::timeMachineBackup({"Eject Anyway", {}, {}})));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Escape closes the dialog without choosing Skip: the answer is -1, while the click on Skip
    // below gives 1, so the two can be told apart.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.answer().button, -1);

    AlertDialog second(alertOf(AppAlertKind::timeMachineBackup({"Eject Anyway", {}, {}})));
    second.show();
    QTest::mouseClick(second.buttons().at(1), Qt::LeftButton);
    EXPECT_EQ(second.answer().button, 1);
}

/// A desktop that knows one application's icon.
class IconDesktop : public DesktopServices {
public:
    bool openURL(const QUrl &) override { return false; }
    QString terminalEmulator() const override { return {}; }
    bool startTerminal(const QString &, const QString &, QString *) override { return false; }
    QString applicationIcon(const QString &name) const override
    {
        // Written before the result is known, so lookups that find nothing are recorded too. The
        // list is mutable because the override is const.
        asked << name;
        return name == QLatin1String("Preview") ? iconPath : QString();
    }
    QString runningApplicationIcon(qint64 pid, const QString &name) const override
    {
        asked << QStringLiteral("%1:%2").arg(QString::number(pid), name);
        return {};
    }
    QString iconPath;
    mutable QStringList asked;
};

TEST(AlertIcons, TheBlockersIconComesFromItsSymbolOrItsDesktopEntry)
{
    PlatformScope scope;
    IconDesktop desktop;
    desktop.iconPath = QStringLiteral(":/icons/larkspire.svg");
    scope.platform().desktop = &desktop;

    // A system process takes its icon from its symbol without asking the desktop: the list checked
    // further down has been filling since here, yet it holds just the lookups for Preview.
    BlockingProcess spotlight{"mds_stores", "Spotlight indexing", BlockingProcess::Kind::system("externaldrive"), 12};
    EXPECT_FALSE(AlertIcons::icon(spotlight).isNull());
    spotlight.kind = BlockingProcess::Kind::system("no.such.symbol");
    EXPECT_TRUE(AlertIcons::icon(spotlight).isNull());

    // An application: its desktop entry by the bundle's name.
    BlockingProcess preview{"Preview", "Preview",
                            BlockingProcess::Kind::app(QStringLiteral("/Applications/Preview.app")), 77};
    EXPECT_EQ(AlertIcons::applicationName(preview), QStringLiteral("Preview"));
    // The desktop still returns a path, but nothing can be loaded from it, so the search moves on
    // to the running application. That is why the list holds Preview and then 77:Preview.
    desktop.iconPath = QStringLiteral("/nonexistent/preview.png");
    EXPECT_TRUE(AlertIcons::icon(preview).isNull()); // an icon file that is gone gives none
    EXPECT_EQ(desktop.asked, QStringList({"Preview", "77:Preview"}));

    // Without an entry, the running application with its id; unknown kinds likewise.
    desktop.asked.clear();
    // For an unknown kind the lookup by name alone is skipped, and just 5:rsync is asked. Once the
    // id is reset there is nothing left to ask by, and the result is a null icon.
    BlockingProcess tool{"rsync", "rsync", BlockingProcess::Kind::unknown(), 5};
    EXPECT_TRUE(AlertIcons::icon(tool).isNull());
    EXPECT_EQ(desktop.asked, QStringList({"5:rsync"}));
    tool.pid.reset();
    desktop.asked.clear();
    EXPECT_TRUE(AlertIcons::icon(tool).isNull());
    EXPECT_TRUE(desktop.asked.isEmpty());
}

TEST(AlertDialog, ABlockersIconCarriesItsName)
{
    const QIcon icon(QStringLiteral(":/icons/larkspire.svg"));
    AlertDialog dialog(AppAlert::basic("Busy", "msg"), icon, QStringLiteral("Preview"));
    EXPECT_EQ(dialog.iconLabel()->accessibleDescription(), QStringLiteral("Preview"));
}

// The whole road: a published alert, the delegate, the dialog, the answer.
TEST(AlertDialog, APublishedRenameIsAnsweredThroughTheDialogAndCleared)
{
    // Declared in the order they depend on each other: the store uses the scope's defaults, the
    // manager uses the store, the delegate uses the manager and the presenter. Destruction runs in
    // reverse, so these pointers don't outlive their targets.
    PlatformScope scope;
    PersistenceManager store(scope.defaults());
    DriveManager::Environment environment;
    environment.refreshOnCreation = false;
    DriveManager drives(&store, environment);
    DialogAlertPresenter presenter;
    AppDelegate::Environment env;
    env.drives = &drives;
    env.alerts = &presenter;
    env.isSandboxed = [] { return true; };
    AppDelegate delegate({}, env);
    delegate.applicationDidFinishLaunching();

    QStringList renamed;
    // Has to be set before the alert is published, as nobody else would press a button. It is
    // handed the open dialog and answers it.
    presenter.onShown = [](AlertDialog &dialog) {
        dialog.nameField()->setText(QStringLiteral("Archive "));
        QTest::mouseClick(dialog.buttons().first(), Qt::LeftButton);
    };
    // This validate accepts any name, and the second callback records the one chosen. It gets
    // "Archive " with its blank, so the name isn't trimmed on the way either.
    drives.setUserActionError(alertOf(AppAlertKind::renameVolume(
        {"Data", [](const QString &) { return std::nullopt; }, [&renamed](const QString &n) { renamed << n; }})));
    // The answer may arrive after the setter has returned, so events are run until the callback
    // has been called.
    ASSERT_TRUE(spinUntil([&] { return !renamed.isEmpty(); }));
    EXPECT_EQ(renamed, QStringList({"Archive "}));
    EXPECT_FALSE(drives.userActionError().has_value());
}

} // namespace

// The kept copy of damaged settings is named whole: a file name has no space
// to wrap at, and a label cuts a word longer than its line.
TEST(AlertDialog, ALongPathInTheMessageIsShownWhole)
{
    const QString kept = QStringLiteral("/home/alex/.config/com.tarnwick.larkspire.plist.damaged-20261217T154515Z");
    AlertDialog dialog(AppAlert::basic(QStringLiteral("Settings Could Not Be Read"),
                                       QStringLiteral("Your settings file was damaged. It was kept as %1, and "
                                                      "Larkspire started with default settings.")
                                           .arg(kept)));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLabel *message = dialog.messageLabel();
    // Wide enough for the longest unbreakable word, the path, within a cap of 640 pixels, and tall
    // enough for the lines the text wraps into at that width.
    EXPECT_GE(message->width(), message->fontMetrics().horizontalAdvance(kept));
    EXPECT_LE(message->width(), 640);
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
    EXPECT_EQ(test::clippedTexts(&dialog), QStringList());
}
