#include "App/PopoverWindow.h"

#include "App/PopupPlacement.h"
#include "Views/Components/ErrorBannerView.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Main/DiskAndVolumesView.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/MainViewRules.h"
#include "Views/Main/VolumeRowView.h"
#include "support/DiskFixtures.h"
#include "support/PopoverTestManagers.h"
#include "support/TestWaiting.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

const QString kError = QStringLiteral(
    "Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, or permissions "
    "may be incorrect.");

QString uuid(int i)
{
    return QStringLiteral("%1-1111-4111-8111-111111111111").arg(i, 8, 10, QLatin1Char('0'));
}

/// `count` external disks of three volumes each.
QList<PhysicalDisk> disks(int count)
{
    QList<PhysicalDisk> list;
    for (int d = 0; d < count; ++d) {
        QList<Volume> volumes;
        for (int v = 0; v < 3; ++v) {
            const int n = d * 3 + v;
            volumes.append(makeVolume(QStringLiteral("Volume %1").arg(n), uuid(n),
                                      QStringLiteral("disk%1s%2").arg(d + 4).arg(v + 1)));
        }
        list.append(makeDisk(QStringLiteral("disk%1").arg(d + 4), PhysicalDiskType::physical, volumes));
    }
    return list;
}

class PopoverWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MainView::Environment env;
        env.driveManager = &m.drives;
        env.persistence = &m.persistence;
        env.defaults = &m.defaults();
        env.services = services;
        window = std::make_unique<PopoverWindow>(env);
    }

    void open()
    {
        window->openAt(kIcon, kAvailable);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    DriveListView *list() const { return window->mainView()->driveList(); }
    int cap() const { return MainViewRules::maximumListHeight(kAvailable); }

    /// The height the list wants: all its rows, or the cap.
    int wantedListHeight() const { return std::min(list()->contentHeight(), cap()); }

    /// Waits until the window has taken its content's size, and says whether it did.
    bool fitsItsContent() const
    {
        // The layouts first take in the change (their requests are posted), then the window follows.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        return spinUntil([&] {
            return window->height() == window->sizeHint().height() && list()->height() == wantedListHeight();
        });
    }

    static inline const QRect kIcon{1000, 2, 24, 24};
    static inline const QRect kAvailable{0, 28, 1280, 772};

    PopoverTestManagers m;
    PopoverServices services;
    std::unique_ptr<PopoverWindow> window;
};

} // namespace

TEST_F(PopoverWindowTest, TheHeightFollowsTheContentAfterEveryChangeAndTheTopStaysUnderTheIcon)
{
    open();
    m.drives.setPhysicalDisks(disks(2));
    const int top = kIcon.bottom() + 1 + PopupPlacement::gap;

    auto check = [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(fitsItsContent()) << "window " << window->height() << " wants " << window->sizeHint().height()
                                      << ", list " << list()->height() << " wants " << wantedListHeight();
        EXPECT_EQ(window->y(), top);
        // What fits is shown whole, without a scroll bar.
        if (list()->contentHeight() <= cap()) {
            EXPECT_FALSE(list()->verticalScrollBar()->isVisible());
        }
    };
    check("start");
    const int expanded = window->height();

    m.drives.broadcastDriveExpansion(false);
    check("collapse all");
    EXPECT_LT(window->height(), expanded);

    m.drives.broadcastDriveExpansion(true);
    check("expand all");
    EXPECT_EQ(window->height(), expanded);

    m.drives.setPhysicalDisks(disks(3));
    check("a disk attached");
    EXPECT_GT(window->height(), expanded);

    m.drives.setPhysicalDisks(disks(2));
    check("a disk ejected");
    EXPECT_EQ(window->height(), expanded);

    m.drives.setRefreshError(kError);
    check("error banner shown");
    EXPECT_GT(window->height(), expanded);

    m.drives.setRefreshError(std::nullopt);
    check("error banner hidden");
    EXPECT_EQ(window->height(), expanded);

    // Beyond the cap the list scrolls and the window still fits the screen.
    m.drives.setPhysicalDisks(disks(30));
    check("many disks");
    EXPECT_EQ(list()->height(), cap());
    EXPECT_TRUE(kAvailable.contains(window->geometry()));
}

TEST_F(PopoverWindowTest, DownRightAfterOpeningFocusesTheFirstRowAndReturnRunsItsActionOnce)
{
    QStringList mounts;
    services.mountVolume = [&](const Volume &v) { mounts << v.name; };
    SetUp(); // again, with the service
    Volume pinned = makeUnmountedVolume(QStringLiteral("Pinned"), uuid(0), QStringLiteral("disk4s1"));
    m.persistence.setPinnedVolumeIDs({compositeOf(uuid(0))});
    m.drives.setPhysicalDisks(QList<PhysicalDisk>{makeDisk(QStringLiteral("disk4"), PhysicalDiskType::physical, {pinned})});
    open();

    // No control shows a focus ring at first.
    QWidget *first = list()->focusChain().first();
    EXPECT_FALSE(first->hasFocus());
    QTest::keyClick(window.get(), Qt::Key_Down);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_EQ(first, list()->pinnedRows().first()->clickArea());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(mounts, QStringList{QStringLiteral("Pinned")});

    // The focus does not survive closing; Up then starts from the last row.
    window->close();
    open();
    EXPECT_FALSE(first->hasFocus());
    QTest::keyClick(window.get(), Qt::Key_Up);
    EXPECT_TRUE(list()->focusChain().last()->hasFocus());
}

TEST_F(PopoverWindowTest, ScreenReadersListItAndItStillClosesAsAPopupDoes)
{
    open();
    // Popups are left out of the application's accessible children.
    QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    auto listed = [&] {
        for (int i = 0; i < application->childCount(); ++i)
            if (QAccessibleInterface *child = application->child(i); child && child->object() == window.get())
                return true;
        return false;
    };
    EXPECT_NE(window->windowType(), Qt::Popup);
    EXPECT_TRUE(listed());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));

    // Escape closes it. Every way of closing keeps its native window for the
    // next opening: making one walks every widget, and so does destroying it.
    const WId native = window->winId();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->testAttribute(Qt::WA_WState_Created));

    // A press in another window of the application closes it, and does nothing more there.
    open();
    QWidget other;
    other.resize(200, 100);
    auto *button = new QPushButton(QStringLiteral("Beneath"), &other);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    other.show();
    window->activateWindow();
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(clicks, 0);

    // Losing the focus closes it.
    open();
    window->activateWindow();
    ASSERT_TRUE(spinUntil([&] { return window->isActiveWindow(); }));
    other.activateWindow();
    EXPECT_TRUE(spinUntil([&] { return !window->isVisible(); }));
    open();
    EXPECT_EQ(window->winId(), native);
    EXPECT_EQ(window->windowHandle()->winId(), native);
}

TEST_F(PopoverWindowTest, ItsFirstOpeningIsRehearsedOffScreenWhileClosedAndThatIsNoOpening)
{
    QSignalSpy closed(window.get(), &PopoverWindow::closed);
    // The first disks listed while closed: the app is idle, the popover never opened.
    m.drives.setPhysicalDisks(disks(30));
    const int refreshes = m.drives.refreshes;
    // Until then no opening said which screen it is on: the list takes the primary screen's height.
    const int height = MainViewRules::maximumListHeight(QGuiApplication::primaryScreen()->availableGeometry());
    ASSERT_TRUE(spinUntil([&] { return list()->height() == height; }))
        << "the closed list was never laid out at its opening height: " << list()->height() << " for " << height;
    // Shown off screen and hidden again, as no opening: nothing refreshed, no close announced.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->testAttribute(Qt::WA_DontShowOnScreen));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(m.drives.refreshes, refreshes);
    EXPECT_FALSE(window->justClosed());

    // The sections the opening shows wait shown in their place, none parked
    // while the list was still growing to its height.
    const QRect sight(0, 0, list()->viewport()->width(), list()->viewport()->height());
    int inSight = 0;
    for (const DiskAndVolumesView *section : list()->diskSections()) {
        if (!section->geometry().intersects(sight))
            continue;
        ++inSight;
        EXPECT_FALSE(section->isHidden()) << "a section in sight at y " << section->y() << " is parked";
    }
    EXPECT_GE(inSight, 2);

    // The real opening is one, in the same native window, and closes as one.
    const WId native = window->winId();
    open();
    EXPECT_EQ(m.drives.refreshes, refreshes + 1);
    EXPECT_EQ(window->winId(), native);
    EXPECT_TRUE(fitsItsContent());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(closed.count(), 1);
}
