/*
 * Shows the update banner in a real window and checks the sentence it builds around a version, the
 * click on its button, and how text and button share the width. A version too long for the banner
 * is shortened inside the label while the button stays whole, and text() keeps the full sentence.
 * Markup in a version is shown as written.
 */
#include "Views/Components/UpdateAvailableBanner.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(UpdateAvailableBanner, AnnouncesTheVersionAndOffersView)
{
    UpdateAvailableBanner banner(QStringLiteral("2.1"));
    banner.resize(360, banner.sizeHint().height());
    banner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&banner));
    EXPECT_EQ(banner.text(), QStringLiteral("Larkspire 2.1 is available"));
    EXPECT_EQ(banner.textLabel()->text(), QStringLiteral("Larkspire 2.1 is available"));
    EXPECT_EQ(banner.viewButton()->text(), QStringLiteral("View…"));

    // The spy records only signals sent after it was made, so it has to exist before the click.
    QSignalSpy view(&banner, &UpdateAvailableBanner::viewRequested);
    QTest::mouseClick(banner.viewButton(), Qt::LeftButton);
    EXPECT_EQ(view.count(), 1);
}

TEST(UpdateAvailableBanner, ALongVersionIsShortenedInTheMiddle)
{
    const QString version = QStringLiteral("3.0.0-beta.4+build.20240101.abcdef0123456789-very-long-tail");
    UpdateAvailableBanner banner(version);
    banner.resize(300, banner.sizeHint().height());
    banner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&banner));

    const QString shown = banner.textLabel()->text();
    EXPECT_NE(shown, banner.text());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Larkspire 3."))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("is available"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_EQ(banner.textLabel()->toolTip(), banner.text());
    // The button keeps its place at the right, whole.
    QPushButton *view = banner.viewButton();
    EXPECT_EQ(view->size(), view->sizeHint());
    // QRect::right() is left + width - 1, so at a width of 300 a margin of 14 puts the button's
    // last column at 285.
    EXPECT_EQ(view->geometry().right(), banner.width() - 14 - 1);
    EXPECT_LE(banner.textLabel()->geometry().right(), view->geometry().left());

    // Growing the banner shows the whole text again.
    banner.resize(900, banner.height());
    // The wait gives the event loop up to a second to bring the label up to date after the resize.
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner.textLabel()->text() == banner.text(); }, 1000));
}

TEST(UpdateAvailableBanner, VersionTextIsPlain)
{
    UpdateAvailableBanner banner(QStringLiteral("<i>9</i>"));
    banner.resize(600, 40);
    // QLabel's default format would take the tags for markup and hide them.
    EXPECT_EQ(banner.textLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(banner.text(), QStringLiteral("Larkspire <i>9</i> is available"));
}
