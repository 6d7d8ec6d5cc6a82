/*
 * Runs the feedback message panel through its life: shown, replaced, faded, hidden, and called
 * from another thread. The panel and its scheduler are reached through static functions, so each
 * test first installs a scheduler of its own, whose clock moves only when told, and only then
 * shows a message. Hiding is therefore tested to the millisecond without waiting. Fades still run
 * in real time, so the test that turns them on waits in the event loop as well, while the others
 * override Reduce Motion to skip them.
 */
#include "Views/Components/FeedbackHUD.h"

#include "Views/Components/ReduceMotion.h"
#include "Views/Components/SystemColors.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace larkspire;

namespace {

// Stands in for the main-queue timer: work runs only when the test moves the
// clock past its due time.
class FakeScheduler {
public:
    // From here on, delayed work lands in `m_items` instead of a real timer. The function holds
    // `this`, so it must not outlast the object; the destructor takes it out again.
    FakeScheduler()
    {
        FeedbackHUD::setScheduler([this](int milliseconds, std::function<void()> work) {
            m_items.push_back({m_now + milliseconds, std::move(work)});
        });
    }
    // An empty function takes the place of the one holding `this`. Work still waiting is dropped
    // without being run.
    ~FakeScheduler() { FeedbackHUD::setScheduler({}); }

    qint64 now() const { return m_now; }
    // Moves the clock to an absolute time, not by a step, and runs what falls due on the way,
    // earliest first and in order of arrival when due together. Times passed must not go
    // backwards.
    void advanceTo(qint64 time)
    {
        for (;;) {
            // Searched afresh each round, because the work just run may have added items, even
            // ones due before `time`.
            auto next = m_items.end();
            for (auto it = m_items.begin(); it != m_items.end(); ++it)
                if (it->due <= time && (next == m_items.end() || it->due < next->due))
                    next = it;
            if (next == m_items.end())
                break;
            // The clock stands at the item's own due time while it runs, so a delay it asks for
            // counts from there and not from `time`.
            m_now = next->due;
            // Moved out and erased before it is called: work that schedules more can make the
            // vector reallocate, which would leave `next` and the function being run dangling.
            auto work = std::move(next->work);
            m_items.erase(next);
            work();
        }
        // Reached even when nothing was due, so the next message counts its delay from here.
        m_now = time;
    }

private:
    struct Item {
        qint64 due;
        std::function<void()> work;
    };
    qint64 m_now = 0;
    std::vector<Item> m_items;
};

// Null until the panel exists. The label is found by its object name, which the panel has to keep.
QLabel *messageLabel()
{
    return FeedbackHUD::panel() ? FeedbackHUD::panel()->findChild<QLabel *>(QStringLiteral("message")) : nullptr;
}

// Empty when there is no label, so a comparison with a message fails instead of crashing.
QString shownMessage()
{
    QLabel *label = messageLabel();
    return label ? label->text() : QString();
}

bool panelVisible()
{
    return FeedbackHUD::panel() && FeedbackHUD::panel()->isVisible();
}

} // namespace

TEST(FeedbackHUD, ANewerMessageReplacesTheOldOneAndRestartsTheThreeSeconds)
{
    ReduceMotion::ScopedOverride instant(true);
    FakeScheduler clock;
    FeedbackHUD::show(QStringLiteral("A"), QStringLiteral("checkmark.circle.fill"), HUDTint::success);
    EXPECT_TRUE(panelVisible());
    EXPECT_EQ(shownMessage(), QStringLiteral("A"));

    clock.advanceTo(1000);
    // A was shown at 0 and is due to go at 3000; B, shown at 1000, is due at 4000.
    FeedbackHUD::show(QStringLiteral("B"), QStringLiteral("keyboard"), HUDTint::neutral);
    EXPECT_EQ(shownMessage(), QStringLiteral("B")); // at once
    // The text is replaced in the one label, not stacked in a second.
    EXPECT_EQ(FeedbackHUD::panel()->findChildren<QLabel *>(QStringLiteral("message")).size(), 1);

    clock.advanceTo(3000); // when A would have gone
    EXPECT_TRUE(panelVisible());
    clock.advanceTo(3999);
    EXPECT_TRUE(panelVisible());
    clock.advanceTo(4000); // 3 s after B
    EXPECT_FALSE(panelVisible());
}

TEST(FeedbackHUD, AFadeOutUnderWayNeverHidesANewerMessage)
{
    ReduceMotion::ScopedOverride animated(false);
    FakeScheduler clock;
    FeedbackHUD::show(QStringLiteral("A"), QStringLiteral("checkmark.circle.fill"), HUDTint::success);
    QWidget *panel = FeedbackHUD::panel();
    // The fade-in takes real time, but the fake clock still stands at 0, so A cannot start to
    // leave meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->windowOpacity() == 1.0; }, 2000));

    clock.advanceTo(3000); // A starts fading out
    // Waits only until the fade has begun, so B arrives while A is still going. The clock stands
    // at 3000 then, which makes B due at 6000.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->windowOpacity() < 1.0; }, 2000));
    FeedbackHUD::show(QStringLiteral("B"), QStringLiteral("checkmark.circle.fill"), HUDTint::success);
    EXPECT_EQ(shownMessage(), QStringLiteral("B"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->windowOpacity() == 1.0; }, 2000));
    // Longer than A's fade-out would have taken.
    QTest::qWait(FeedbackHUD::fadeOutMilliseconds + 100);
    EXPECT_TRUE(panelVisible());
    EXPECT_EQ(panel->windowOpacity(), 1.0);

    clock.advanceTo(6000); // 3 s after B
    // The clock only starts B's fade-out; the panel is hidden when the fade ends, in real time.
    EXPECT_TRUE(QTest::qWaitFor([] { return !panelVisible(); }, 2000));
}

TEST(FeedbackHUD, WithReduceMotionItAppearsAndGoesWithoutFading)
{
    ReduceMotion::ScopedOverride instant(true);
    FakeScheduler clock;
    FeedbackHUD::show(QStringLiteral("Saved"), QStringLiteral("checkmark.circle.fill"), HUDTint::success);
    // Read with no turn of the event loop in between, so even a very short fade-in would show
    // here.
    EXPECT_EQ(FeedbackHUD::panel()->windowOpacity(), 1.0);
    clock.advanceTo(2999);
    EXPECT_TRUE(panelVisible());
    clock.advanceTo(3000);
    EXPECT_FALSE(panelVisible());
}

TEST(FeedbackHUD, CentredBelowTheTopAndWrappingLongMessages)
{
    ReduceMotion::ScopedOverride instant(true);
    FakeScheduler clock;
    // The part of the screen left free by docks and panels, so 24 pixels are counted below a top
    // bar if there is one.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();

    FeedbackHUD::show(QStringLiteral("Short"), QStringLiteral("checkmark.circle.fill"), HUDTint::success);
    QWidget *panel = FeedbackHUD::panel();
    // Copied, as the same panel is resized for the long message.
    const QSize shortSize = panel->size();
    EXPECT_EQ(panel->y(), available.y() + 24);
    // `QRect::center()` rounds down to a whole pixel: on a screen 1920 wide from 0 it gives 959,
    // so 959.5 is compared with a true middle of 960. The tolerance of 1 covers this and a panel
    // of odd width.
    EXPECT_NEAR(panel->x() + panel->width() / 2.0, available.center().x() + 0.5, 1.0);

    const QString longMessage = QStringLiteral(
        "Custom mount point saved. The volume will be mounted at its new folder the next time it is "
        "connected, and Larkspire remounts it there now because it is currently mounted.");
    FeedbackHUD::show(longMessage, QStringLiteral("checkmark.circle.fill"), HUDTint::success);
    EXPECT_EQ(shownMessage(), longMessage);
    EXPECT_LE(messageLabel()->width(), FeedbackHUD::maximumTextWidth);
    EXPECT_GE(messageLabel()->height(), 2 * messageLabel()->fontMetrics().lineSpacing());
    EXPECT_GT(panel->height(), shortSize.height());
    EXPECT_LE(panel->width(), FeedbackHUD::maximumTextWidth + 2 * 16 + 20 + 10);
    // The taller panel has grown downwards and is centred again for its new width.
    EXPECT_EQ(panel->y(), available.y() + 24);
    EXPECT_NEAR(panel->x() + panel->width() / 2.0, available.center().x() + 0.5, 1.0);
}

TEST(FeedbackHUD, MessagesArePlainText)
{
    ReduceMotion::ScopedOverride instant(true);
    FakeScheduler clock;
    FeedbackHUD::show(QStringLiteral("<b>x</b> renamed"), QStringLiteral("info.circle.fill"), HUDTint::neutral);
    ASSERT_NE(messageLabel(), nullptr);
    EXPECT_EQ(messageLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(messageLabel()->text(), QStringLiteral("<b>x</b> renamed"));
}

TEST(FeedbackHUD, NeverTakesFocusOrClicks)
{
    ReduceMotion::ScopedOverride instant(true);
    FakeScheduler clock;
    QWidget window;
    auto *field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    window.show();
    window.activateWindow();
    // The window must really be active first, or there would be no focus for the panel to take.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();

    FeedbackHUD::show(QStringLiteral("Done"), QStringLiteral("checkmark.circle.fill"), HUDTint::success);
    // Changes of activation arrive as events, so they are let in before looking.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(QApplication::focusWidget(), field);

    const Qt::WindowFlags flags = FeedbackHUD::panel()->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(FeedbackHUD::panel()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(FeedbackHUD::panel()->isWindow());
}

TEST(FeedbackHUD, ACallFromAnotherThreadIsShownByTheMainThread)
{
    ReduceMotion::ScopedOverride instant(true);
    FakeScheduler clock;
    // Shown from the main thread, so there is a known text to compare with while the worker's
    // calls wait.
    FeedbackHUD::show(QStringLiteral("first"), QStringLiteral("checkmark.circle.fill"), HUDTint::success);

    std::thread worker([] {
        FeedbackHUD::show(QStringLiteral("from a worker"), QStringLiteral("moon.zzz.fill"), HUDTint::neutral);
        FeedbackHUD::show(QStringLiteral("from a worker, later"), QStringLiteral("moon.zzz.fill"), HUDTint::neutral);
    });
    // The main thread handles no events while it waits here. If `show` waited for it, the join
    // would never end.
    worker.join();
    EXPECT_EQ(shownMessage(), QStringLiteral("first")); // the calls returned before showing
    // Running the event loop delivers both calls, and the later one has to be the one left
    // showing.
    EXPECT_TRUE(QTest::qWaitFor([] { return shownMessage() == QStringLiteral("from a worker, later"); }, 2000));
    EXPECT_TRUE(panelVisible());
}

TEST(FeedbackHUD, TheSymbolTakesTheTint)
{
    ReduceMotion::ScopedOverride instant(true);
    FakeScheduler clock;
    FeedbackHUD::show(QStringLiteral("Careful"), QStringLiteral("exclamationmark.triangle.fill"), HUDTint::warning);
    auto *symbol = FeedbackHUD::panel()->findChild<QLabel *>(QStringLiteral("symbol"));
    ASSERT_NE(symbol, nullptr);
    const QImage image = symbol->pixmap().toImage();
    // Low in the triangle, left of the exclamation mark: solid orange.
    const QColor sample = image.pixelColor(image.width() / 4, image.height() * 3 / 4);
    // An exact match is possible because the sample lies in the solid fill, away from smoothed
    // edges. `rgb()` leaves out alpha, so only the colour is compared.
    EXPECT_EQ(sample.rgb(), SystemColors::orange().rgb());
}
