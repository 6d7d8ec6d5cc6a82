#include "Managers/HotkeyManager.h"
#include "Platform/HotKeys.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Views/Settings/ShortcutRecorderButton.h"
#include "Views/Settings/ShortcutRow.h"
#include "Views/Settings/ShortcutsLanguageSettingsSection.h"
#include "support/HotkeyModifiers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

using namespace larkspire;
using namespace larkspire::test;

namespace {


// Stands in for system hot key registration: it accepts each id except those a test puts in
// refused, which get hotKeyExistsErr as if another program held the combination. Key code and
// modifiers are ignored, so two ids with the same combination do not clash here; such a clash has
// to be found by the code under test.
class FakeHotKeys : public HotKeys {
public:
    QSet<int> registered;
    QSet<int> refused;
    int installHandler(Handler) override { return noErr; }
    void removeHandler() override {}
    int registerHotKey(int id, quint16, quint32) override
    {
        if (refused.contains(id))
            return hotKeyExistsErr;
        registered.insert(id);
        return noErr;
    }
    void unregisterHotKey(int id) override { registered.remove(id); }
};

struct Alert {
    QString title;
    QString message;
    QStringList buttons;
};

// Holds the section with all it depends on. Members are destroyed in reverse order, so the section
// goes before the manager it was given, and the manager before the fake hot keys it points to.
struct SectionFixture {
    PlatformScope scope;
    FakeHotKeys keys;
    std::unique_ptr<HotkeyManager> manager;
    std::unique_ptr<ShortcutsLanguageSettingsSection> section;
    QList<Alert> alerts;
    // Index of the button that each alert reports as pressed, counted from 0 in the order of its
    // button list. The initial -1 matches no button.
    int answer = -1;
    bool startSucceeds = true;
    QList<QPair<QString, QStringList>> started;
    int quits = 0;

    UserDefaults &defaults() { return scope.defaults(); }

    // Defaults that should be in place from the start must be stored before this call. The manager
    // comes first because the section takes a reference to it.
    void build()
    {
        HotkeyManager::Services services;
        services.hotKeys = &keys;
        manager = std::make_unique<HotkeyManager>(defaults(), services);
        // Lets anything the manager queued while being created run before the section is built on
        // it.
        QCoreApplication::processEvents();
        ShortcutsLanguageSettingsSection::Services seams;
        seams.ask = [this](QWidget *, const QString &title, const QString &message, const QStringList &buttons) {
            alerts.append({title, message, buttons});
            return answer;
        };
        // A failed start has to fill in the error text as well as return false, because the
        // section puts that text in its log entry.
        seams.startDetached = [this](const QString &program, const QStringList &arguments, QString *error) {
            started.append({program, arguments});
            if (!startSucceeds)
                *error = QStringLiteral("No such file or directory");
            return startSucceeds;
        };
        seams.quit = [this] { ++quits; };
        seams.program = QStringLiteral("/opt/larkspire/bin/larkspire");
        seams.arguments = {QStringLiteral("--simulate"), QStringLiteral("/tmp/mac")};
        section = std::make_unique<ShortcutsLanguageSettingsSection>(defaults(), *manager, seams);
    }

    // Turns the hot keys on through the stored setting instead of the checkbox, then handles
    // pending events so that reactions to the change are finished when it returns.
    void enableHotkeys()
    {
        defaults().setValue(HotkeyManager::enabledKey, true);
        QCoreApplication::processEvents();
    }

    // Gives nullptr when the action has no row, which is the case for all actions while the hot
    // keys are off. Callers use the result unchecked, so the hot keys must be on first.
    ShortcutRow *row(HotkeyAction action) const
    {
        for (ShortcutRow *row : section->shortcutRows()) {
            if (row->action() == action)
                return row;
        }
        return nullptr;
    }

    // Selecting by code keeps the tests independent of the picker's order. An unknown code makes
    // findData return -1, which would clear the selection instead of choosing a language.
    void choose(const QString &code) { section->languagePicker()->setCurrentIndex(section->languagePicker()->findData(code)); }
};

} // namespace

TEST(ShortcutsLanguageSection, PickerShowsTheStoredLanguage)
{
    // Missing and empty lists both mean the system default. Region and script decide between the
    // Chinese entries: zh-HK and zh-Hant-TW give the traditional one, zh-CN and plain zh the
    // simplified one. Only the first language counts, so de followed by fr shows English, not
    // Français.
    const struct {
        std::optional<QStringList> stored;
        QString title;
    } cases[] = {
        {std::nullopt, QStringLiteral("System Default")},
        {QStringList{}, QStringLiteral("System Default")},
        {QStringList{QStringLiteral("fr-CA")}, QStringLiteral("Français")},
        {QStringList{QStringLiteral("zh-HK")}, QStringLiteral("中文（繁體）")},
        {QStringList{QStringLiteral("zh-Hant-TW")}, QStringLiteral("中文（繁體）")},
        {QStringList{QStringLiteral("zh-CN")}, QStringLiteral("中文（简体）")},
        {QStringList{QStringLiteral("zh")}, QStringLiteral("中文（简体）")},
        {QStringList{QStringLiteral("de"), QStringLiteral("fr")}, QStringLiteral("English")},
    };
    for (const auto &c : cases) {
        SectionFixture f;
        if (c.stored)
            f.defaults().setValue(QStringLiteral("AppleLanguages"), *c.stored);
        f.build();
        EXPECT_EQ(f.section->languagePicker()->currentText(), c.title) << qPrintable(c.title);
        // Selecting the stored language while building must not pass for a user's choice, which
        // would ask for a restart.
        EXPECT_TRUE(f.alerts.isEmpty());
    }
    SectionFixture f;
    f.build();
    QStringList titles;
    for (int i = 0; i < f.section->languagePicker()->count(); ++i)
        titles.append(f.section->languagePicker()->itemText(i));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("System Default"), QStringLiteral("English"),
                                   QStringLiteral("Français"), QStringLiteral("Українська"),
                                   QStringLiteral("Русский"), QStringLiteral("Tiếng Việt"),
                                   QStringLiteral("中文（简体）"), QStringLiteral("中文（繁體）")}));
}

TEST(ShortcutsLanguageSection, ChoosingALanguageStoresItAndAsksToRestart)
{
    SectionFixture f;
    f.answer = 1; // Later
    f.build();
    f.choose(QStringLiteral("ru"));
    EXPECT_EQ(f.defaults().stringListValue(QStringLiteral("AppleLanguages")), QStringList{QStringLiteral("ru")});
    ASSERT_EQ(f.alerts.size(), 1);
    EXPECT_EQ(f.alerts[0].title, QStringLiteral("Restart Required"));
    EXPECT_EQ(f.alerts[0].message, QStringLiteral("Please restart Larkspire for the language change to take effect."));
    EXPECT_EQ(f.alerts[0].buttons, (QStringList{QStringLiteral("Restart Now"), QStringLiteral("Later")}));

    // The system default is stored by removing the key, not by writing a value, and it asks for a
    // restart like any language.
    f.choose(QStringLiteral("system"));
    EXPECT_FALSE(f.defaults().contains(QStringLiteral("AppleLanguages")));
    ASSERT_EQ(f.alerts.size(), 2);
    EXPECT_EQ(f.alerts[1].title, QStringLiteral("Restart Required"));
    EXPECT_TRUE(f.started.isEmpty());
    EXPECT_EQ(f.quits, 0);
}

TEST(ShortcutsLanguageSection, RestartNowStartsThisExecutableAgainAndQuits)
{
    SectionFixture f;
    f.answer = 0; // Restart Now
    f.build();
    f.choose(QStringLiteral("fr"));
    ASSERT_EQ(f.started.size(), 1);
    EXPECT_EQ(f.started[0].first, QStringLiteral("/opt/larkspire/bin/larkspire"));
    EXPECT_EQ(f.started[0].second, (QStringList{QStringLiteral("--simulate"), QStringLiteral("/tmp/mac")}));
    EXPECT_EQ(f.quits, 1);
    // A second alert would be the one for a failed restart.
    EXPECT_EQ(f.alerts.size(), 1);
}

TEST(ShortcutsLanguageSection, AFailedRestartIsLoggedAndShownAndTheSettingStays)
{
    // The log is shared by the whole process, so entries from earlier tests could otherwise
    // satisfy the search below.
    Log::clearEntries();
    SectionFixture f;
    f.answer = 0;
    f.startSucceeds = false;
    f.build();
    f.choose(QStringLiteral("uk"));
    EXPECT_EQ(f.quits, 0);
    // The first alert is the restart question, answered with index 0; the second reports that the
    // start failed.
    ASSERT_EQ(f.alerts.size(), 2);
    EXPECT_EQ(f.alerts[1].title, QStringLiteral("Could Not Restart"));
    EXPECT_EQ(f.alerts[1].message,
              QStringLiteral("Larkspire could not restart itself. Start it again from the desktop’s application menu."));
    EXPECT_EQ(f.defaults().stringListValue(QStringLiteral("AppleLanguages")), QStringList{QStringLiteral("uk")});
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.message == QStringLiteral("Could not relaunch Larkspire: No such file or directory");
    EXPECT_TRUE(logged);
}

TEST(ShortcutsLanguageSection, RowsShowOnlyWhileHotKeysAreOn)
{
    SectionFixture f;
    f.build();
    EXPECT_TRUE(f.section->shortcutRows().isEmpty());
    // The section is never shown in this test, so isVisible() would be false for every control.
    // isHidden() tells whether the control itself was hidden.
    EXPECT_TRUE(f.section->rowsBox()->isHidden());
    EXPECT_FALSE(f.section->languagePicker()->isHidden());

    f.section->hotkeysToggle()->setChecked(true);
    EXPECT_TRUE(f.defaults().boolValue(HotkeyManager::enabledKey));
    ASSERT_EQ(f.section->shortcutRows().size(), 5);
    EXPECT_FALSE(f.section->rowsBox()->isHidden());
    QList<HotkeyAction> order;
    for (ShortcutRow *row : f.section->shortcutRows())
        order.append(row->action());
    // The rows must follow the order of allCases(), not merely contain the same five actions.
    EXPECT_EQ(order, QList<HotkeyAction>(HotkeyActions::allCases().begin(), HotkeyActions::allCases().end()));
    EXPECT_EQ(f.row(HotkeyAction::mountAll)->recorder()->accessibleName(),
              QStringLiteral("Shortcut for “Mount All Volumes”"));

    f.section->hotkeysToggle()->setChecked(false);
    EXPECT_TRUE(f.section->shortcutRows().isEmpty());
}

TEST(ShortcutsLanguageSection, WarningsFollowTheirOrderAndHideWhileARowRecords)
{
    SectionFixture f;
    f.defaults().setValue(QStringLiteral("hotkeyEjectKeyCode"), 14);
    f.defaults().setValue(QStringLiteral("hotkeyEjectModifiers"), qint64(opt | shift)); // no ⌘ or ⌃
    f.defaults().setValue(QStringLiteral("hotkeyUnmountSharesKeyCode"), 46);
    f.defaults().setValue(QStringLiteral("hotkeyUnmountSharesModifiers"), qint64(cmd | shift)); // mount all's
    // Id 1 is the one under which unmount all is registered, as its warning below shows.
    f.keys.refused.insert(1);
    f.build();
    f.enableHotkeys();
    // One refused registration must not stop the manager from listening for the others.
    ASSERT_TRUE(f.manager->isListening());
    EXPECT_EQ(f.row(HotkeyAction::ejectAll)->warningText(),
              QStringLiteral("This shortcut needs ⌘ or ⌃. Click it to record a new one."));
    EXPECT_EQ(f.row(HotkeyAction::unmountAllShares)->warningText(),
              QStringLiteral("Already used by Mount All Volumes. Choose a different shortcut."));
    EXPECT_EQ(f.row(HotkeyAction::unmountAll)->warningText(),
              QStringLiteral("This shortcut is used by another app. Choose a different one."));
    // Mount all holds the same combination as unmount all shares, yet only the latter is warned:
    // the holder keeps its shortcut without a warning.
    EXPECT_EQ(f.row(HotkeyAction::mountAll)->warningText(), QString());

    // Recording stops the hot keys and hides every warning; the end brings both back.
    f.section->show();
    f.section->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.section.get()));
    // This row has no shortcut stored, so the recording starts on a row that has no conflict of
    // its own.
    ShortcutRecorderButton *recorder = f.row(HotkeyAction::mountAllShares)->recorder();
    QTest::mouseClick(recorder, Qt::LeftButton);
    EXPECT_EQ(f.section->recordingShortcut(), HotkeyAction::mountAllShares);
    EXPECT_TRUE(recorder->isRecording());
    EXPECT_FALSE(f.manager->isListening());
    for (ShortcutRow *row : f.section->shortcutRows())
        EXPECT_EQ(row->warningText(), QString());
    QTest::keyClick(recorder, Qt::Key_Escape);
    EXPECT_EQ(f.section->recordingShortcut(), std::nullopt);
    EXPECT_TRUE(f.manager->isListening());
    EXPECT_FALSE(f.row(HotkeyAction::ejectAll)->warningText().isEmpty());
}

TEST(ShortcutsLanguageSection, ATakenCombinationIsRefusedWithTheHoldersName)
{
    SectionFixture f;
    f.defaults().setValue(QStringLiteral("hotkeyEjectKeyCode"), 14);
    f.defaults().setValue(QStringLiteral("hotkeyEjectModifiers"), qint64(cmd | opt));
    f.build();
    f.enableHotkeys();
    f.section->show();
    f.section->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.section.get()));
    ShortcutRecorderButton *recorder = f.row(HotkeyAction::ejectAll)->recorder();
    QTest::mouseClick(recorder, Qt::LeftButton);
    // The ⌘⇧M of mount all is its built-in default, since this test stores nothing for that
    // action.
    QTest::keyClick(recorder, Qt::Key_M, Qt::MetaModifier | Qt::ShiftModifier); // mount all's ⌘⇧M
    ASSERT_EQ(f.alerts.size(), 1);
    EXPECT_EQ(f.alerts[0].title, QStringLiteral("Shortcut Already Assigned"));
    EXPECT_EQ(f.alerts[0].message, QStringLiteral("Already used by Mount All Volumes. Choose a different shortcut."));
    EXPECT_EQ(f.alerts[0].buttons, QStringList{QStringLiteral("OK")});
    // The refusal leaves the old shortcut in place and also ends the recording, unlike a reserved
    // combination, after which the button goes on recording.
    EXPECT_EQ(f.manager->ejectShortcut(), HotkeyShortcut(14, cmd | opt));
    EXPECT_EQ(recorder->text(), QStringLiteral("⌘⌥E"));
    EXPECT_EQ(f.section->recordingShortcut(), std::nullopt);
    EXPECT_TRUE(f.manager->isListening());

    // A free combination is stored.
    QTest::mouseClick(recorder, Qt::LeftButton);
    QTest::keyClick(recorder, Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
    // The title puts ⌥ before ⌃ whatever the order of the flags, so control with option and key
    // code 38 reads ⌥⌃J.
    EXPECT_EQ(f.manager->ejectShortcut(), HotkeyShortcut(38, HotkeyShortcut::control | opt));
    EXPECT_EQ(recorder->text(), QStringLiteral("⌥⌃J"));
}

TEST(ShortcutsLanguageSection, ClearButtonOnlyOnOptionalActionsHoldingOne)
{
    SectionFixture f;
    f.defaults().setValue(QStringLiteral("hotkeyMountSharesKeyCode"), 1);
    f.defaults().setValue(QStringLiteral("hotkeyMountSharesModifiers"), qint64(cmd | shift));
    f.build();
    f.enableHotkeys();
    // Unmount all and mount all have shortcuts but may not be left without one. Eject all and
    // unmount all shares could be cleared, but nothing is stored for them here.
    EXPECT_TRUE(f.row(HotkeyAction::unmountAll)->clearButton()->isHidden());
    EXPECT_TRUE(f.row(HotkeyAction::mountAll)->clearButton()->isHidden());
    EXPECT_TRUE(f.row(HotkeyAction::ejectAll)->clearButton()->isHidden());
    EXPECT_TRUE(f.row(HotkeyAction::unmountAllShares)->clearButton()->isHidden());
    QToolButton *clear = f.row(HotkeyAction::mountAllShares)->clearButton();
    ASSERT_FALSE(clear->isHidden());
    EXPECT_EQ(clear->toolTip(), QStringLiteral("Clear Shortcut"));
    EXPECT_EQ(clear->accessibleName(), QStringLiteral("Clear Shortcut"));
    clear->click();
    EXPECT_FALSE(f.manager->shortcut(HotkeyAction::mountAllShares));
    EXPECT_FALSE(f.defaults().contains(QStringLiteral("hotkeyMountSharesKeyCode")));
    // The same button is checked after the click, so clearing has to update the existing row.
    EXPECT_TRUE(clear->isHidden());
    EXPECT_EQ(f.row(HotkeyAction::mountAllShares)->recorder()->text(), QStringLiteral("Not Set"));
}
