/*
 * Drives a ShortcutRecorderButton with simulated clicks and key presses and compares what it
 * reports with what it displays. RecorderWindow puts the button beside a line edit, and its
 * callbacks note each report before handing it back to the button, so a test can set the noted
 * recording changes, shortcuts and messages against the button's text. Each test builds its own
 * window, which has to be active before input is sent because a recording lasts only while the
 * button keeps the keyboard focus.
 */
#include "Managers/HotkeyShortcut.h"
#include "Views/Settings/ShortcutRecorderButton.h"
#include "support/HotkeyModifiers.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace larkspire;
using namespace larkspire::test;

namespace {


// The recorder in a window with one more control, wired the way a shortcut row
// answers it: a recorded shortcut is stored and every end of recording applied.
struct RecorderWindow {
    // The window becomes the parent of both controls once its layout takes them, so they are
    // destroyed with it and are not deleted here.
    ShortcutRecorderButton *recorder = new ShortcutRecorderButton;
    QLineEdit *next = new QLineEdit;
    QList<bool> recordingChanges;
    QList<HotkeyShortcut> recorded;
    int beeps = 0;
    QStringList feedback;
    // Last, so it goes first: hiding it ends a recording, which the callbacks
    // note in the members above.
    QWidget window;

    RecorderWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(recorder);
        layout->addWidget(next);
        recorder->setRecorderLabel(QStringLiteral("Unmount All Volumes"));
        recorder->setShortcut(HotkeyShortcut(32, cmd | opt | shift));
        // The state goes back to the button through setRecording, after being noted. A complete
        // recording therefore leaves exactly true, false in the list, and a second report of the
        // same end would show up as an extra entry.
        recorder->onRecordingChanged = [this](bool recording) {
            recordingChanges.append(recording);
            recorder->setRecording(recording);
        };
        recorder->onShortcut = [this](const HotkeyShortcut &shortcut) {
            recorded.append(shortcut);
            recorder->setShortcut(shortcut);
        };
        recorder->beep = [this] { ++beeps; };
        recorder->showFeedback = [this](const QString &message, const QString &symbol, HUDTint tint) {
            feedback.append(message);
            EXPECT_EQ(symbol, QStringLiteral("keyboard"));
            EXPECT_EQ(tint, HUDTint::warning);
        };
        window.show();
        window.activateWindow();
        // ASSERT_TRUE returns from its function and cannot be used in a constructor, so a window
        // that does not become active is noted as a failure and the test still runs on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void click() { QTest::mouseClick(recorder, Qt::LeftButton); }
};

} // namespace

TEST(ShortcutRecorder, ClickRecordsAndEscapeKeepsTheOldShortcut)
{
    RecorderWindow w;
    EXPECT_EQ(w.recorder->text(), QStringLiteral("⌘⌥⇧U"));
    w.click();
    EXPECT_EQ(w.recordingChanges, QList<bool>{true});
    EXPECT_EQ(w.recorder->text(), QStringLiteral("Press Shortcut…"));
    EXPECT_TRUE(w.recorder->hasFocus());
    QTest::keyClick(w.recorder, Qt::Key_Escape);
    EXPECT_EQ(w.recordingChanges, (QList<bool>{true, false}));
    // The old title must come back because nothing replaced the shortcut, not because Escape
    // recorded the same one again.
    EXPECT_TRUE(w.recorded.isEmpty());
    EXPECT_EQ(w.recorder->text(), QStringLiteral("⌘⌥⇧U"));
}

TEST(ShortcutRecorder, RefusedCombinationsBeepAndKeepRecording)
{
    RecorderWindow w;
    w.click();
    // With neither ⌘ nor ⌃ held this is refused by a beep alone, unlike the reserved combinations
    // below, which also show a message.
    QTest::keyClick(w.recorder, Qt::Key_K, Qt::AltModifier | Qt::ShiftModifier); // ⌥⇧K
    EXPECT_EQ(w.beeps, 1);
    EXPECT_TRUE(w.feedback.isEmpty());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString message;
    } reserved[] = {
        {Qt::Key_Q, Qt::MetaModifier, QStringLiteral("⌘Q is reserved by macOS. Choose another shortcut.")},
        {Qt::Key_3, Qt::MetaModifier | Qt::ShiftModifier,
         QStringLiteral("⌘⇧3 is reserved by macOS. Choose another shortcut.")},
        {Qt::Key_Space, Qt::ControlModifier, QStringLiteral("⌃Space is reserved by macOS. Choose another shortcut.")},
        {Qt::Key_Tab, Qt::MetaModifier, QStringLiteral("⌘⇥ is reserved by macOS. Choose another shortcut.")},
    };
    for (const auto &r : reserved)
        QTest::keyClick(w.recorder, r.key, r.modifiers);
    // One beep for ⌥⇧K plus four for the reserved combinations makes 5, while only those four add
    // a message.
    EXPECT_EQ(w.beeps, 5);
    ASSERT_EQ(w.feedback.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.feedback[i], reserved[i].message);
    EXPECT_TRUE(w.recorder->isRecording());
    EXPECT_TRUE(w.recorded.isEmpty());
    EXPECT_EQ(w.recordingChanges, QList<bool>{true});
}

TEST(ShortcutRecorder, RecordedCombinationKeepsOnlyTheFourModifiers)
{
    RecorderWindow w;
    w.click();
    // A modifier alone waits for the key.
    QTest::keyClick(w.recorder, Qt::Key_Meta, Qt::MetaModifier);
    // KeypadModifier is the surplus one here. It has to be dropped before the shortcut is
    // compared, leaving key code 40 with ⌘⌥⇧.
    QTest::keyClick(w.recorder, Qt::Key_K, Qt::MetaModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier);
    ASSERT_EQ(w.recorded.size(), 1);
    EXPECT_EQ(w.recorded[0], HotkeyShortcut(40, cmd | opt | shift));
    EXPECT_EQ(w.recordingChanges, (QList<bool>{true, false}));
    EXPECT_EQ(w.recorder->text(), QStringLiteral("⌘⌥⇧K"));
    // This covers the lone Meta press too: it has to be ignored, not refused.
    EXPECT_EQ(w.beeps, 0);
}

TEST(ShortcutRecorder, StartKeysBeginRecordingAndTabMovesOn)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } starts[] = {{Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    // Each key gets a fresh window, since a recording still running would take the next key as its
    // input instead of as a start key.
    for (const auto &start : starts) {
        RecorderWindow w;
        w.recorder->setFocus();
        QTest::keyClick(w.recorder, start.key, start.modifiers);
        EXPECT_EQ(w.recordingChanges, QList<bool>{true}) << start.key;
    }
    RecorderWindow w;
    w.recorder->setFocus();
    QTest::keyClick(w.recorder, Qt::Key_Tab);
    EXPECT_TRUE(w.recordingChanges.isEmpty());
    EXPECT_TRUE(w.next->hasFocus());
}

TEST(ShortcutRecorder, LosingTheFocusEndsRecordingUnchanged)
{
    RecorderWindow w;
    w.click();
    // In an active window the focus moves during this call, so the end of the recording can be
    // checked without waiting.
    w.next->setFocus();
    EXPECT_EQ(w.recordingChanges, (QList<bool>{true, false}));
    EXPECT_TRUE(w.recorded.isEmpty());
    EXPECT_EQ(w.recorder->text(), QStringLiteral("⌘⌥⇧U"));
}

TEST(ShortcutRecorder, TitleTooltipAndAccessibilityAgree)
{
    RecorderWindow w;
    EXPECT_EQ(w.recorder->accessibleName(), QStringLiteral("Shortcut for “Unmount All Volumes”"));
    // Goes through no shortcut first and then key code 46 with ⌘⇧, which reads ⌘⇧M. Tooltip and
    // description are compared with the button's own text, so a change that updates only one of
    // them fails.
    for (const std::optional<HotkeyShortcut> &shortcut :
         {std::optional<HotkeyShortcut>(), std::optional<HotkeyShortcut>(HotkeyShortcut(46, cmd | shift))}) {
        w.recorder->setShortcut(shortcut);
        EXPECT_EQ(w.recorder->text(), shortcut ? QStringLiteral("⌘⇧M") : QStringLiteral("Not Set"));
        EXPECT_EQ(w.recorder->toolTip(), w.recorder->text());
        EXPECT_EQ(w.recorder->accessibleDescription(), w.recorder->text());
    }
}
