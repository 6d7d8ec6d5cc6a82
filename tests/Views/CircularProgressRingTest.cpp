#include "Views/Components/CircularProgressRing.h"

#include "Platform/MotionPreference.h"
#include "Platform/Platform.h"
#include "Views/Components/ReduceMotion.h"
#include "support/WidgetImage.h"

#include <QImage>
#include <QTest>
#include <QtMath>
#include <cmath>
#include <gtest/gtest.h>

using namespace larkspire;
using larkspire::test::paintedAlone;

namespace {

// Alpha at a point of the ring's circle, `degrees` clockwise from the top.
int alphaAt(const QImage &image, double degrees, double radius)
{
    const double a = qDegreesToRadians(degrees);
    const int x = qRound(image.width() / 2.0 + radius * std::sin(a));
    const int y = qRound(image.height() / 2.0 - radius * std::cos(a));
    return qAlpha(image.pixel(x, y));
}

} // namespace

TEST(CircularProgressRing, UsedLabel)
{
    struct Case {
        double progress;
        const char *label;
    };
    const Case cases[] = {
        {1.2, "100% used"}, {1.0, "100% used"}, {0.995, "100% used"}, {0.125, "13% used"}, {0.5, "50% used"},
        {0.004, "0% used"}, {0.0, "0% used"},   {-0.1, "0% used"},    {std::nan(""), "0% used"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CircularProgressRing::usedLabel(c.progress), QString::fromUtf8(c.label)) << c.progress;
}

TEST(CircularProgressRing, DrawsTheArcFromTheTopClockwise)
{
    CircularProgressRing ring(0.25, Qt::black, 4);
    ring.setFixedSize(64, 64);
    const QImage image = paintedAlone(ring);
    const double r = 30; // mid-line of the stroke
    const int track = alphaAt(image, 180, r);
    EXPECT_GT(track, 40);   // the faint track
    EXPECT_LT(track, 120);
    EXPECT_GT(alphaAt(image, 45, r), 200); // inside the first quarter: the arc
    EXPECT_LT(alphaAt(image, 315, r), 120); // before the top, counter-clockwise: track only
    EXPECT_EQ(ring.accessibleName(), QStringLiteral("25% used"));
}

TEST(CircularProgressRing, ClampsWhatItDraws)
{
    const double r = 30;
    CircularProgressRing over(1.2, Qt::black, 4);
    over.setFixedSize(64, 64);
    EXPECT_DOUBLE_EQ(over.drawnProgress(), 1.0);
    const QImage full = paintedAlone(over);
    for (double deg : {10.0, 100.0, 190.0, 280.0, 350.0})
        EXPECT_GT(alphaAt(full, deg, r), 200) << deg;
    EXPECT_EQ(over.accessibleName(), QStringLiteral("100% used"));

    CircularProgressRing under(-0.1, Qt::black, 4);
    under.setFixedSize(64, 64);
    EXPECT_DOUBLE_EQ(under.drawnProgress(), 0.0);
    const QImage empty = paintedAlone(under);
    for (double deg : {10.0, 100.0, 190.0, 280.0, 350.0})
        EXPECT_LT(alphaAt(empty, deg, r), 120) << deg;
}

TEST(CircularProgressRing, AnimatesChangesUnlessReduceMotionIsOn)
{
    CircularProgressRing ring(0.1, Qt::black, 3);
    ring.setReduceMotion(false);
    ring.setFixedSize(32, 32);
    ring.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ring));
    ring.setProgress(0.9);
    EXPECT_LT(ring.drawnProgress(), 0.9); // on its way
    EXPECT_EQ(ring.accessibleName(), QStringLiteral("90% used")); // the label is at once
    EXPECT_TRUE(QTest::qWaitFor([&] { return ring.drawnProgress() == 0.9; }, 2000));

    ring.setReduceMotion(true);
    ring.setProgress(0.3);
    EXPECT_DOUBLE_EQ(ring.drawnProgress(), 0.3);
}

namespace {

/// The desktop's Reduce Motion, turned on and off by hand.
class DesktopMotion : public MotionPreference {
public:
    bool prefersReducedMotion() const override { return reduced; }
    void set(bool value)
    {
        reduced = value;
        Q_EMIT changed(value);
    }
    bool reduced = false;
};

} // namespace

TEST(CircularProgressRing, FollowsTheReduceMotionSetting)
{
    PlatformScope scope;
    DesktopMotion desktop;
    scope.platform().motion = &desktop;
    CircularProgressRing ring(0.1, Qt::black, 3);
    ring.setFixedSize(32, 32);
    ring.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ring));
    EXPECT_FALSE(ring.reduceMotion());
    ring.setProgress(0.9);
    ASSERT_LT(ring.drawnProgress(), 0.9) << "on its way";

    // The desktop turns animations off mid-way: the ring is at its end at once.
    desktop.set(true);
    EXPECT_TRUE(ring.reduceMotion());
    EXPECT_DOUBLE_EQ(ring.drawnProgress(), 0.9);
    ring.setProgress(0.4);
    EXPECT_DOUBLE_EQ(ring.drawnProgress(), 0.4);

    // The override wins while set, and the desktop's answer comes back after it.
    {
        const ReduceMotion::ScopedOverride animated(false);
        EXPECT_FALSE(ring.reduceMotion());
        ring.setProgress(0.8);
        EXPECT_LT(ring.drawnProgress(), 0.8);
    }
    EXPECT_TRUE(ring.reduceMotion());
    EXPECT_DOUBLE_EQ(ring.drawnProgress(), 0.8);

    // A ring made while it is on does not animate.
    CircularProgressRing later(0.1, Qt::black, 3);
    later.show();
    later.setProgress(0.7);
    EXPECT_DOUBLE_EQ(later.drawnProgress(), 0.7);
}

// Rings are drawn once per look and copied after: a change of any part of the
// look draws anew, and two rings of one look draw alike.
TEST(CircularProgressRing, EveryChangeOfItsLookIsDrawnAnew)
{
    CircularProgressRing ring(0.25, Qt::black, 4);
    ring.setReduceMotion(true);
    ring.setFixedSize(48, 48);
    const QImage quarter = paintedAlone(ring);

    CircularProgressRing twin(0.25, Qt::black, 4);
    twin.setFixedSize(48, 48);
    EXPECT_EQ(paintedAlone(twin), quarter);

    const double r = 22;
    ring.setProgress(0.75);
    EXPECT_GT(alphaAt(paintedAlone(ring), 225, r), 200);
    ring.setColor(Qt::red);
    EXPECT_EQ(qRed(paintedAlone(ring).pixel(24, 2)), 255);
    ring.setLineWidth(8);
    EXPECT_GT(alphaAt(paintedAlone(ring), 225, 19), 200);
    ring.setFixedSize(24, 24);
    EXPECT_EQ(paintedAlone(ring).size(), QSize(24, 24));
    ring.setFixedSize(48, 48);
    ring.setLineWidth(4);
    ring.setColor(Qt::black);
    ring.setProgress(0.25);
    EXPECT_EQ(paintedAlone(ring), quarter);
}
