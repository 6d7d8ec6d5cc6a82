/*
 * Builds real row widgets, feeds them inputs and checks what a user or a screen reader would meet:
 * texts, colours, visibility, geometry and the operations that are called. Many tests pass new
 * inputs to a row that already exists, because state left over from the previous volume must
 * disappear. Operations go through a recorder that logs each call as text, so the tests can check
 * both what ran and that nothing else did. Tests that measure geometry place the row in an exposed
 * window and let pending layout work finish first.
 */
#include "Views/Main/VolumeRowView.h"

#include "Views/Components/AccessibleControl.h"
#include "Views/Components/CircularProgressRing.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/HoverRow.h"
#include "Views/Components/ReconnectStatusLine.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Components/StatusBadge.h"
#include "Views/Components/SystemColors.h"
#include "Views/Main/SnapshotRowView.h"
#include "support/DiskFixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QHoverEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// A full UUID, so the reconnecting test can show a countdown for it and none for a volume
// identified by disk5s1.
const QString kRowData = QStringLiteral("6F0A1B2C-3D4E-4F60-8182-93A4B5C6D7E8");

// Leaves the remaining inputs at their defaults; a test that needs a busy row sets isLoading on
// the result itself.
VolumeRowView::Inputs rowInputsFor(const Volume &volume, VolumeRowState state = {})
{
    VolumeRowView::Inputs inputs;
    inputs.volume = volume;
    inputs.state = state;
    return inputs;
}

Volume mountedRowVolume()
{
    return makeVolume(QStringLiteral("Data"), kRowData, QStringLiteral("disk4s1"));
}

// The callbacks capture this recorder by pointer, so it must outlive every row that holds its
// services. The tests declare it before the row, and locals are destroyed in reverse order.
struct Recorder {
    QStringList calls;
    std::shared_ptr<PopoverServices> services()
    {
        // Operations not assigned here stay empty, and the row is expected to leave out the
        // actions that need them.
        auto s = std::make_shared<PopoverServices>();
        s->mountVolume = [this](const Volume &v) { calls << QStringLiteral("mount ") + v.name; };
        s->unmountVolume = [this](const Volume &v) { calls << QStringLiteral("unmount ") + v.name; };
        s->revealInFileManager = [this](const QString &path) { calls << QStringLiteral("reveal ") + path; };
        s->copyPath = [this](const QString &path) { calls << QStringLiteral("copy ") + path; };
        s->reconnectNow = [this] { calls << QStringLiteral("reconnect"); };
        // Computed from the real clock at each call, so the wait is just under 45 seconds by the
        // time it is read. The countdown rounds up, which keeps the label at 45.
        s->nextVolumeRetry = [](const QString &) { return QDateTime::currentDateTimeUtc().addSecs(45); };
        return s;
    }
};

} // namespace

TEST(VolumeRowView, OutsideTextIsPlainText)
{
    Volume v = mountedRowVolume();
    v.name = QStringLiteral("<b>x</b>");
    VolumeRowView row(rowInputsFor(v), nullptr);
    EXPECT_EQ(row.nameLabel()->text(), QStringLiteral("<b>x</b>"));
    // The layout step must keep the brackets too; if the name were read as rich text, only a bold
    // x would remain.
    EXPECT_EQ(row.nameLabel()->linesForWidth(300), QStringList{QStringLiteral("<b>x</b>")});
    EXPECT_EQ(row.mountButton()->accessibleName(), QStringLiteral("Unmount “<b>x</b>”"));

    v.isDuplicateUUID = true;
    row.setInputs(rowInputsFor(v));
    // The duplicate note is the tool tip, shown as it is.
    EXPECT_EQ(row.nameLabel()->toolTip(),
              QStringLiteral("Same UUID as another volume. Use the disk or device name to tell them apart."));
    // The click area carries the same note as its accessible value, so it is not available to
    // pointer users alone.
    EXPECT_EQ(AccessibleControl::value(row.clickArea()), row.nameLabel()->toolTip());
}

TEST(VolumeRowView, RingColourFollowsUsageAndTheLowSpaceWarning)
{
    VolumeRowView row(rowInputsFor(mountedRowVolume()), nullptr);
    // A child widget counts as visible only when its ancestors are shown, so the ring check below
    // needs the row on screen.
    row.show();
    // The accent is read from the row's own palette rather than written as a constant, so the test
    // holds under any desktop theme.
    const QColor accent = row.palette().color(QPalette::Highlight);
    struct Case {
        double usage;
        bool lowSpace;
        QColor expected;
    } cases[] = {
        {0.95, false, SystemColors::red()},
        {0.9, false, SystemColors::orange()},
        {0.75, false, accent},
        {0.3, true, SystemColors::orange()},
    };
    // One row goes through all the cases, so the ring must be recoloured by new inputs and not
    // only when it is built. The warning turns 0.3 orange, although that usage alone is below the
    // 0.75 limit.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.usage);
        Volume v = mountedRowVolume();
        v.usagePercentage = c.usage;
        VolumeRowState state;
        if (c.lowSpace)
            state.lowSpace = LowSpaceRules::Warning{30, QStringLiteral("1 TB")};
        row.setInputs(rowInputsFor(v, state));
        EXPECT_TRUE(row.ring()->isVisible());
        EXPECT_EQ(row.ring()->color(), c.expected);
    }
}

TEST(VolumeRowView, StatusLinesAndBadges)
{
    Volume v = mountedRowVolume();
    v.isReadOnly = true;
    VolumeRowState state;
    state.lowSpace = LowSpaceRules::Warning{93, QStringLiteral("140 GB")};
    // The folder name contains markup on purpose: the status text and the tool tip must both show
    // it literally.
    state.customMountPoint = QStringLiteral("/Users/me/<b>Data</b>");
    VolumeRowView row(rowInputsFor(v, state), nullptr);
    row.show();
    // The order is the one on screen: badges first, then the usage line, then the custom mount
    // point.
    EXPECT_EQ(row.statusTexts(), (QStringList{QStringLiteral("Read-only"), QStringLiteral("Almost Full"),
                                              QStringLiteral("1 TB / 2 TB (1 TB free)"),
                                              QStringLiteral("Mounts at /Users/me/<b>Data</b>")}));
    auto *almostFull = row.findChild<StatusBadge *>(QStringLiteral("almostFullBadge"));
    ASSERT_NE(almostFull, nullptr);
    EXPECT_TRUE(almostFull->isVisible());
    EXPECT_EQ(almostFull->accessibleName(), QStringLiteral("Almost full: 93% used, 140 GB free"));
    auto *badge = row.findChild<StatusBadge *>(QStringLiteral("customMountPointBadge"));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    // However Qt reads the tool tip, it shows the path with its brackets.
    QTextDocument shown;
    // Parsing as HTML would swallow an unescaped tag and leave only Data in the path. Getting the
    // brackets back in the plain text therefore shows that the tool tip was escaped.
    shown.setHtml(badge->toolTip());
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("/Users/me/<b>Data</b>"));

    // The new inputs also carry an empty state, so the badges and the mount point have to go along
    // with the usage line.
    row.setInputs(rowInputsFor(makeUnmountedVolume(QStringLiteral("Data"), kRowData, QStringLiteral("disk4s1"))));
    EXPECT_EQ(row.statusTexts(), QStringList{QStringLiteral("Unmounted")});
    // This pointer was found before the update, so the row must hide its badge and not delete it.
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(row.ring()->isVisible());
}

TEST(VolumeRowView, LinesMadeLaterStandInTheirOrderUnderTheName)
{
    // A plain row makes its badges only when it first shows them; they still
    // stand where they belong among the lines already there.
    QWidget window;
    window.setFixedWidth(350);
    auto *layout = new QVBoxLayout(&window);
    // Parented to the window, which deletes the row when it leaves scope; the row must not be
    // deleted separately.
    auto *row = new VolumeRowView(rowInputsFor(mountedRowVolume()), nullptr, &window);
    layout->addWidget(row);
    window.show();
    // Positions mean little before the window is exposed, so the test stops here if that does not
    // happen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(row->findChildren<StatusBadge *>().isEmpty());

    Volume v = mountedRowVolume();
    v.isReadOnly = true;
    VolumeRowState state;
    state.lowSpace = LowSpaceRules::Warning{93, QStringLiteral("140 GB")};
    state.customMountPoint = QStringLiteral("/Volumes/B");
    row->setInputs(rowInputsFor(v, state));
    // Adding widgets only schedules a new layout. Activating the window's layout and then
    // processing events applies it; without these steps the positions read below could be stale.
    window.layout()->activate();
    QCoreApplication::processEvents();

    QList<int> tops;
    // These object names are listed in the expected order from top to bottom, and the loop below
    // relies on that.
    for (const QString &name : {QStringLiteral("name"), QStringLiteral("readOnlyBadge"), QStringLiteral("almostFullBadge"),
                                QStringLiteral("usageLine"), QStringLiteral("customMountPointBadge")}) {
        auto *line = row->findChild<QWidget *>(name);
        ASSERT_NE(line, nullptr) << name.toStdString();
        EXPECT_TRUE(line->isVisible()) << name.toStdString();
        // The position is relative to the parent widget, so the comparison assumes that the name
        // and these lines share one parent.
        tops.append(line->geometry().top());
    }
    // Strictly greater, so two lines placed at the same height fail as well as two in the wrong
    // order.
    for (qsizetype i = 1; i < tops.size(); ++i)
        EXPECT_GT(tops[i], tops[i - 1]) << i;
}

TEST(VolumeRowView, AnUnmountedRowMakesItsUsageRingOnlyOnceMounted)
{
    // Every widget of a long list takes part in the toolkit's walks at each
    // opening and closing, shown or not: an unmounted row shows no ring.
    VolumeRowView row(rowInputsFor(makeUnmountedVolume(QStringLiteral("Data"), kRowData, QStringLiteral("disk4s1"))),
                      nullptr);
    row.show();
    // Checks that no ring exists at all; a hidden one would still be found by this search.
    EXPECT_EQ(row.findChild<CircularProgressRing *>(), nullptr);

    row.setInputs(rowInputsFor(mountedRowVolume()));
    auto *ring = row.findChild<CircularProgressRing *>();
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    // Lets the pending layout give the new ring its final size before its geometry is compared.
    QCoreApplication::processEvents();
    // Over the drive symbol, in the icon's frame.
    EXPECT_EQ(ring->geometry(), ring->parentWidget()->rect());
}

TEST(VolumeRowView, AReconnectingVolumeShowsTheCountdownOnlyWithAStableUUID)
{
    Recorder recorder;
    VolumeRowState reconnecting;
    reconnecting.isReconnecting = true;
    VolumeRowView row(rowInputsFor(makeUnmountedVolume(QStringLiteral("Data"), kRowData, QStringLiteral("disk4s1")), reconnecting),
                      recorder.services());
    row.show();
    auto *countdown = row.findChild<ReconnectStatusLine *>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible());
    // The number and its unit are joined by a no-break space, so a wrapped label cannot separate
    // them. A plain space in the expected text would fail.
    EXPECT_EQ(countdown->countdownLabel()->text(), QStringLiteral("Next attempt in 45\u00a0s"));
    QTest::mouseClick(countdown->reconnectButton(), Qt::LeftButton);
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("reconnect")});
    // The countdown is a widget of its own and adds nothing to the status texts, which stay the
    // same with or without it.
    EXPECT_EQ(row.statusTexts(), QStringList{QStringLiteral("Reconnecting…")});

    // Still reconnecting, but identified by its disk name only. The same countdown widget must now
    // be hidden, while the status line stays.
    row.setInputs(rowInputsFor(makeUnmountedVolume(QStringLiteral("Stick"), QStringLiteral("disk5s1"),
                                                QStringLiteral("disk5s1")),
                            reconnecting));
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_EQ(row.statusTexts(), QStringList{QStringLiteral("Reconnecting…")});
}

TEST(VolumeRowView, TheButtonRunsThePrimaryActionUnlessBusyOrVerifying)
{
    Recorder recorder;
    VolumeRowView row(rowInputsFor(mountedRowVolume()), recorder.services());
    row.show();
    EXPECT_EQ(row.mountButton()->text(), QStringLiteral("Unmount"));
    EXPECT_EQ(row.mountButton()->toolTip(), QStringLiteral("Unmount"));
    QTest::mouseClick(row.mountButton(), Qt::LeftButton);
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("unmount Data")});

    VolumeRowView::Inputs busy = rowInputsFor(mountedRowVolume());
    busy.isLoading = true;
    // Taken before the row becomes busy, because the label is then emptied and the button would
    // otherwise shrink to fit nothing.
    const QSize idleSize = row.mountButton()->size();
    row.setInputs(busy);
    EXPECT_FALSE(row.mountButton()->isEnabled());
    EXPECT_TRUE(row.mountButton()->text().isEmpty());
    // The idle width is kept as a minimum so the row does not shift while busy; one pixel is
    // allowed for rounding.
    EXPECT_GE(row.mountButton()->minimumWidth(), idleSize.width() - 1);
    // With no text left on the button, this value is what tells a screen reader why it cannot be
    // pressed.
    EXPECT_EQ(AccessibleControl::value(row.mountButton()), QStringLiteral("Busy"));
    // A disabled button does not stop the other routes to the action. The direct call and the
    // Return key must each check the busy state, so the log stays at one entry.
    row.runPrimaryAction();
    QTest::keyClick(row.clickArea(), Qt::Key_Return);
    EXPECT_EQ(recorder.calls.size(), 1);

    VolumeRowState verifying;
    verifying.isVerifying = true;
    row.setInputs(rowInputsFor(mountedRowVolume(), verifying));
    // Verifying blocks the action without disabling the button. The click does arrive here and
    // must be ignored by the action itself.
    EXPECT_TRUE(row.mountButton()->isEnabled());
    QTest::mouseClick(row.mountButton(), Qt::LeftButton);
    QTest::keyClick(row.clickArea(), Qt::Key_Space);
    EXPECT_EQ(recorder.calls.size(), 1);
    EXPECT_EQ(row.statusTexts().first(), QStringLiteral("Verifying…"));

    row.setInputs(rowInputsFor(makeUnmountedVolume(QStringLiteral("Data"), kRowData, QStringLiteral("disk4s1"))));
    EXPECT_EQ(row.mountButton()->text(), QStringLiteral("Mount"));
    // The busy value must be cleared with the next inputs, or the idle button would still be
    // announced as busy.
    EXPECT_TRUE(AccessibleControl::value(row.mountButton()).isEmpty());
    // Space on the row runs the same action as the button. It works again once verifying is over,
    // and now mounts because the volume is unmounted.
    QTest::keyClick(row.clickArea(), Qt::Key_Space);
    EXPECT_EQ(recorder.calls.last(), QStringLiteral("mount Data"));
}

TEST(VolumeRowView, WithoutTheOperationTheButtonIsDisabled)
{
    // Without services there is no unmount operation to call, so the button must not look usable.
    VolumeRowView row(rowInputsFor(mountedRowVolume()), nullptr);
    EXPECT_FALSE(row.mountButton()->isEnabled());
}

TEST(VolumeRowView, AClickRevealsAMountedVolumeOnly)
{
    Recorder recorder;
    VolumeRowView row(rowInputsFor(mountedRowVolume()), recorder.services());
    // The simulated click lands in the middle of the click area, so the row is given a definite
    // size first.
    row.resize(350, 60);
    row.show();
    QTest::mouseClick(row.clickArea(), Qt::LeftButton);
    // A mouse click on the row opens the mount path, whereas the Return and Space keys run the
    // primary action.
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("reveal /Volumes/Data")});

    row.setInputs(rowInputsFor(makeUnmountedVolume(QStringLiteral("Data"), kRowData, QStringLiteral("disk4s1"))));
    QTest::mouseClick(row.clickArea(), Qt::LeftButton);
    // An unmounted volume has no folder to reveal; the click does nothing and does not mount it
    // either.
    EXPECT_EQ(recorder.calls.size(), 1);
}

TEST(VolumeRowView, AccessibilityActionsAreThoseThisBuildCanRun)
{
    Recorder recorder;
    VolumeRowView row(rowInputsFor(mountedRowVolume()), recorder.services());
    QStringList names;
    // The primary action comes first, followed by the path actions that have an operation behind
    // them.
    for (const AccessibleControl::Action &action : AccessibleControl::actions(row.clickArea()))
        names << action.name;
    // No terminal, verify or rename operation is wired in this test.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Unmount"), QStringLiteral("Open in File Manager"), QStringLiteral("Copy Path")}));
    // Actions are found by their displayed name, so these strings must match the names listed
    // above.
    EXPECT_TRUE(AccessibleControl::trigger(row.clickArea(), QStringLiteral("Copy Path")));
    EXPECT_TRUE(AccessibleControl::trigger(row.clickArea(), QStringLiteral("Unmount")));
    EXPECT_EQ(recorder.calls, (QStringList{QStringLiteral("copy /Volumes/Data"), QStringLiteral("unmount Data")}));

    // Goes through Qt's own accessibility interface, the way assistive tools do, and not only
    // through the helper. Qt owns the returned object, so it is not deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(row.clickArea());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Data"));
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QStringLiteral("Open in File Manager")));
}

TEST(VolumeRowView, SnapshotsAreListedCollapsedUnderTheRow)
{
    Volume v = mountedRowVolume();
    // The second name holds markup, to check that snapshot names are shown as plain text too.
    v.snapshots = {{QStringLiteral("s1"), QStringLiteral("com.apple.TimeMachine.2024-05-01")},
                   {QStringLiteral("s2"), QStringLiteral("<b>manual</b>")}};
    VolumeRowView row(rowInputsFor(v), nullptr);
    row.show();
    EXPECT_TRUE(row.snapshotToggle()->isVisible());
    EXPECT_EQ(row.snapshotToggle()->text(), QStringLiteral("Snapshots"));
    EXPECT_FALSE(row.snapshotList()->isVisible());
    // Its lines are made when it first opens: most lists stay closed.
    EXPECT_TRUE(row.findChildren<SnapshotRowView *>().isEmpty());
    // The first opening is what creates the lines, so the search for them has to come after this
    // click.
    row.snapshotToggle()->click();
    EXPECT_TRUE(row.snapshotList()->isVisible());
    const QList<SnapshotRowView *> lines = row.snapshotList()->findChildren<SnapshotRowView *>();
    // Asserted, not just expected, because the next line reads index 1.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1]->nameLabel()->text(), QStringLiteral("<b>manual</b>"));

    // The list is open at this point. Inputs without snapshots must hide both the toggle and the
    // list.
    row.setInputs(rowInputsFor(mountedRowVolume()));
    EXPECT_FALSE(row.snapshotToggle()->isVisible());
    EXPECT_FALSE(row.snapshotList()->isVisible());
}

TEST(VolumeRowView, EveryBadgeIsDrawnWholeAtTheDefaultFont)
{
    Volume v = mountedRowVolume();
    v.isReadOnly = true;
    VolumeRowState state;
    state.lowSpace = LowSpaceRules::Warning{93, QStringLiteral("140 GB")};
    state.customMountPoint = QStringLiteral("/Volumes/B");
    QWidget window;
    // A fixed, narrow width puts the badges under the pressure in which they would be cut if the
    // layout squeezed them.
    window.setFixedWidth(350);
    auto *layout = new QVBoxLayout(&window);
    auto *row = new VolumeRowView(rowInputsFor(v, state), nullptr, &window);
    layout->addWidget(row);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QList<StatusBadge *> badges = row->findChildren<StatusBadge *>();
    // One badge each for read-only, low space and the custom mount point. The exact count keeps
    // the loop from passing with a badge missing.
    ASSERT_EQ(badges.size(), 3);
    for (StatusBadge *badge : badges) {
        ASSERT_TRUE(badge->isVisible()) << badge->objectName().toStdString();
        // Compares what is painted with the full text; the two differ when the badge has to
        // shorten it.
        EXPECT_EQ(badge->displayedText(), badge->text()) << badge->objectName().toStdString();
        EXPECT_GE(badge->width(), badge->sizeHint().width()) << badge->objectName().toStdString();
    }
}

TEST(StatusBadge, AtItsOwnSizeNoTextIsShortened)
{
    // Whole-pixel metrics round some widths down; the badge must not then cut its own text.
    const QStringList texts = {QStringLiteral("Read-only"), QStringLiteral("Almost Full"), QStringLiteral("Mounts at /x"),
                               QStringLiteral("Fast"),      QStringLiteral("Schreibgeschützt"), QStringLiteral("Presque plein"),
                               QStringLiteral("iiiiiiiiiiii"), QStringLiteral("WWWWWW"), QStringLiteral("Lecture seule")};
    // The fractional size makes rounding of text widths more likely to matter, and the texts mix
    // very narrow and very wide letters for the same reason.
    for (const qreal size : {8.0, 9.5, 10.0, 11.0, 13.0}) {
        StatusBadge badge(SystemColors::orange(), 0.15);
        QFont font = badge.font();
        font.setPointSizeF(size);
        badge.setFont(font);
        for (const QString &text : texts) {
            badge.setText(text);
            // The hint depends on both font and text, so it is asked for only after both are set.
            // The badge then gets exactly that width with nothing to spare.
            badge.resize(badge.sizeHint());
            EXPECT_EQ(badge.displayedText(), text) << size << " " << text.toStdString();
        }
    }
}

TEST(VolumeRowView, ALongNameTakesTwoLinesEndingInAnEllipsisAndStaysWholeForAccessibility)
{
    Volume v = mountedRowVolume();
    v.name = QString(300, u'x');
    // Puts a space at 7, 15, 23 and so on up to 295, giving words of seven letters. The name can
    // then wrap between words, unlike the unbroken one further down.
    for (int i = 7; i < 300; i += 8)
        v.name[i] = u' ';
    QWidget window;
    window.setFixedWidth(350);
    auto *layout = new QVBoxLayout(&window);
    auto *row = new VolumeRowView(rowInputsFor(v), nullptr, &window);
    layout->addWidget(row);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // As tall as its content at its width, as the popover's list makes it.
    window.setFixedHeight(window.heightForWidth(350));
    // Applies the new height to the row and its label before the displayed lines are read.
    QApplication::processEvents();

    const QStringList lines = row->nameLabel()->displayedLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(u'…'));
    // The label must get the full height it asks for at its width, or its second line would be
    // clipped.
    EXPECT_EQ(row->nameLabel()->height(), row->nameLabel()->heightForWidth(row->nameLabel()->width()));
    EXPECT_EQ(row->clickArea()->accessibleName(), v.name);
    // Only the painted text is shortened; the accessible name keeps all 300 characters.
    EXPECT_EQ(row->clickArea()->accessibleName().size(), 300);
    EXPECT_EQ(row->nameLabel()->accessibleName(), v.name);

    // A word longer than a line is not broken inside: it is shortened on its line.
    v.name = QString(300, u'W');
    row->setInputs(rowInputsFor(v));
    QApplication::processEvents();
    const QStringList unbroken = row->nameLabel()->linesForWidth(row->nameLabel()->width());
    // A single word offers no place to wrap, so the second line stays unused even though two are
    // allowed.
    ASSERT_EQ(unbroken.size(), 1);
    EXPECT_TRUE(unbroken.last().endsWith(u'…'));
    // Once the name is cut, the tool tip is where a pointer user can read it whole.
    EXPECT_EQ(row->nameLabel()->toolTip(), v.name);

    // A short name is one line, as it is.
    v.name = QStringLiteral("Data");
    row->setInputs(rowInputsFor(v));
    EXPECT_EQ(row->nameLabel()->linesForWidth(200), QStringList{QStringLiteral("Data")});
}

TEST(VolumeRowView, TheHoverPlateGoesOnLeaveOnHideAndWithNewContent)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *row = new VolumeRowView(rowInputsFor(mountedRowVolume()), nullptr, &window);
    layout->addWidget(row);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HoverRow *plate = row->mainRow();
    const QPointF inside(plate->rect().center());
    // Sends the events straight to the plate, so the test does not depend on where the real
    // pointer is. They are handled before the call returns, and the state can be checked at once.
    auto hover = [&](QEvent::Type type) {
        QHoverEvent event(type, inside, plate->mapToGlobal(inside), inside);
        QApplication::sendEvent(plate, &event);
    };

    hover(QEvent::HoverEnter);
    // Asserted so that the check after leaving proves a change; a plate that never lit up would
    // pass it for nothing.
    ASSERT_TRUE(plate->isHovering());
    hover(QEvent::HoverLeave);
    EXPECT_FALSE(plate->isHovering());

    // Closing the popover (an alert took the pointer, no leave came) clears it.
    hover(QEvent::HoverEnter);
    // No leave event is sent between hiding and showing, so the hide alone must clear the state.
    window.hide();
    window.show();
    EXPECT_FALSE(plate->isHovering());

    // New content under a pointer that did not move clears it; the next move brings it back.
    hover(QEvent::HoverEnter);
    Volume changed = mountedRowVolume();
    // Changes a value the row displays, so the inputs really differ from the previous ones.
    changed.usedSpace = QStringLiteral("1.5 TB");
    row->setInputs(rowInputsFor(changed));
    EXPECT_FALSE(plate->isHovering());
    // No enter event comes first: a move alone must be enough, since the pointer never left the
    // row.
    hover(QEvent::HoverMove);
    EXPECT_TRUE(plate->isHovering());
}
