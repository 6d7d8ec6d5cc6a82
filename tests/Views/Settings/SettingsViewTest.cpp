#include "Managers/HotkeyShortcut.h"
#include "Platform/UserDefaults.h"
#include "Views/Settings/SettingsView.h"
#include "Views/Settings/ShortcutRecorderButton.h"
#include "support/HotkeyModifiers.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace larkspire;
using namespace larkspire::test;

namespace {

struct KeyPress {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

/// The Settings window shown and active, as the user sees it.
struct ShownSettingsWindow {
    UserDefaults defaults;
    SettingsView view{{&defaults, [] { return true; }}};

    bool show()
    {
        view.show();
        view.activateWindow();
        return QTest::qWaitForWindowActive(&view);
    }
};

} // namespace

TEST(SettingsWindowKeys, EscapeAndControlWCloseTheWindowFromAnyControl)
{
    const KeyPress presses[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier}, {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
    for (const KeyPress &press : presses) {
        ShownSettingsWindow window;
        ASSERT_TRUE(window.show()) << press.name;
        // Typed while the tab bar has the focus, as after clicking a tab.
        window.view.tabs()->tabBar()->setFocus();
        QTest::keyClick(window.view.tabs()->tabBar(), press.key, press.modifiers);
        EXPECT_FALSE(window.view.isVisible()) << press.name;
        // Closing only hides it: it opens again with what it showed.
        ASSERT_TRUE(window.show()) << press.name;
    }
}

TEST(SettingsWindowKeys, OtherKeysAndARecordingShortcutKeepTheWindowOpen)
{
    ShownSettingsWindow window;
    auto *recorder = new ShortcutRecorderButton;
    recorder->setShortcut(HotkeyShortcut(32, cmd | opt | shift));
    recorder->onRecordingChanged = [recorder](bool recording) { recorder->setRecording(recording); };
    window.view.layout()->addWidget(recorder);
    ASSERT_TRUE(window.show());

    QTest::keyClick(window.view.tabs()->tabBar(), Qt::Key_W);
    QTest::keyClick(window.view.tabs()->tabBar(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(window.view.isVisible());

    // Escape ends a recording, not the window.
    QTest::mouseClick(recorder, Qt::LeftButton);
    ASSERT_TRUE(recorder->isRecording());
    QTest::keyClick(recorder, Qt::Key_Escape);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_TRUE(window.view.isVisible());
}
