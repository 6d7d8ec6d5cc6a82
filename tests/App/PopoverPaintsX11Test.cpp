#include "App/PopoverWindow.h"

#include "support/DiskFixtures.h"
#include "support/PopoverTestManagers.h"
#include "support/TestWaiting.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

/// Counts the paints of one widget that cover the whole of it.
class WholeWindowPaints : public QObject {
public:
    explicit WholeWindowPaints(QWidget *widget) : m_widget(widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint
            && static_cast<QPaintEvent *>(event)->rect().contains(m_widget->rect()))
            ++count;
        return false;
    }

private:
    QWidget *m_widget;
};

} // namespace

// On a real display the window system's first paint request reaches the
// window before the requests that showing its widgets posts; the whole list
// was painted twice at every opening, and a long list holds the main thread
// for each paint.
TEST(PopoverPaints, EachOpeningPaintsTheWindowOnce)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display (scripts/with-xvfb)";
    PopoverTestManagers m;
    QList<PhysicalDisk> disks;
    for (int d = 0; d < 6; ++d) {
        const QString id = QStringLiteral("disk%1").arg(d + 4);
        disks.append(makeDisk(id, PhysicalDiskType::physical,
                              {makeVolume(QStringLiteral("Volume %1").arg(d),
                                          QStringLiteral("%1-2222-4222-8222-222222222222").arg(d, 8, 10, QLatin1Char('0')),
                                          id + QStringLiteral("s1"))}));
    }
    m.drives.setPhysicalDisks(disks);
    MainView::Environment env;
    env.driveManager = &m.drives;
    env.persistence = &m.persistence;
    env.defaults = &m.defaults();
    env.services = PopoverServices{};
    PopoverWindow window(env);
    WholeWindowPaints paints(&window);
    for (int opening = 1; opening <= 3; ++opening) {
        paints.count = 0;
        // As the app opens it: from a request taken among the posted events.
        QMetaObject::invokeMethod(
            &window, [&] { window.openAt(QRect(1000, 2, 24, 24), QRect(0, 28, 1280, 772)); }, Qt::QueuedConnection);
        ASSERT_TRUE(spinUntil([&] { return window.isVisible(); })) << "opening " << opening;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << "opening " << opening;
        // Taking the focus paints nothing more either.
        spinUntil([&] { return window.isActiveWindow(); }, 500);
        QTest::qWait(100);
        EXPECT_EQ(paints.count, 1) << "opening " << opening;
        window.dismiss();
        QTest::qWait(50);
    }
}
