/*
 * Checks the error banner from its text to its drawn pixels: the message is shown literally, a
 * click on retry hides the banner and then signals, a long message wraps beside the button, and
 * the colours keep enough contrast. Clicks, positions and pixels mean something only once the
 * banner is laid out, so those checks place it in a window's layout and wait until the window is
 * exposed. The banner then belongs to that window, which deletes it at the end of the test.
 */
#include "Views/Components/ErrorBannerView.h"

#include "Views/Components/SystemColors.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace larkspire;

// Left to its default format, a label would take the tags for markup and show a bold x. The
// button's tool tip and accessible name are checked here too.
TEST(ErrorBannerView, ShowsTheMessageAsPlainText)
{
    ErrorBannerView banner(QStringLiteral("<b>x</b> could not be read"));
    EXPECT_EQ(banner.messageLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(banner.messageLabel()->text(), QStringLiteral("<b>x</b> could not be read"));
    EXPECT_EQ(banner.retryButton()->toolTip(), QStringLiteral("Retry"));
    EXPECT_EQ(banner.retryButton()->accessibleName(), QStringLiteral("Retry"));
}

TEST(ErrorBannerView, RetryHidesTheBannerAtOnceAndAsksForARefresh)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *banner = new ErrorBannerView(QStringLiteral("Larkspire could not get disk information."), &window);
    layout->addWidget(banner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy retry(banner, &ErrorBannerView::retryRequested);
    bool hiddenWhenAsked = false;
    // Notes the banner's state at the moment of the signal. Looking only after the click could not
    // tell hiding before the signal from hiding after it.
    QObject::connect(banner, &ErrorBannerView::retryRequested, [&] { hiddenWhenAsked = banner->isHidden(); });

    QTest::mouseClick(banner->retryButton(), Qt::LeftButton);
    EXPECT_EQ(retry.count(), 1);
    EXPECT_TRUE(hiddenWhenAsked);
    EXPECT_TRUE(banner->isHidden());
}

TEST(ErrorBannerView, ALongMessageWrapsAndRetryStaysTopRight)
{
    const QString longMessage = QStringLiteral(
        "Larkspire could not get disk information. The system may be busy, a disk may be unresponsive, "
        "or permissions may be incorrect.");
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Without margins the banner gets the window's full 360 pixels, which the position checks
    // below build on.
    layout->setContentsMargins(0, 0, 0, 0);
    auto *banner = new ErrorBannerView(longMessage, &window);
    layout->addWidget(banner);
    window.setFixedWidth(360);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QLabel *message = banner->messageLabel();
    const int lineHeight = message->fontMetrics().lineSpacing();
    EXPECT_GE(message->height(), 2 * lineHeight); // several lines
    EXPECT_EQ(message->text(), longMessage);      // nothing cut
    QToolButton *retry = banner->retryButton();
    // Both areas are mapped into the banner's coordinates, as the label and the button may have
    // different parents.
    const QRect retryArea(retry->mapTo(banner, QPoint(0, 0)), retry->size());
    const QRect messageArea(message->mapTo(banner, QPoint(0, 0)), message->size());
    EXPECT_LE(retryArea.top(), messageArea.top() + 4);
    EXPECT_GE(retryArea.left(), messageArea.right());
    // With the banner 360 pixels wide, the button's last column must be at 336 or further right.
    EXPECT_GE(retryArea.right(), banner->width() - 12 - 10 - 2); // against the right padding
}

TEST(ErrorBannerView, TextAndSymbolsReadWellOnThePlateAndRetryStaysVisibleInEveryState)
{
    EXPECT_GE(SystemColors::contrastRatio(ErrorBannerView::textColor(), ErrorBannerView::plateColor()), 4.5);
    // The plain warning orange would not do: the ratio is measured, not assumed.
    EXPECT_LT(SystemColors::contrastRatio(Qt::white, SystemColors::orange()), 4.5);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *banner = new ErrorBannerView(QStringLiteral("Larkspire could not get disk information."), &window);
    layout->addWidget(banner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QToolButton *retry = banner->retryButton();

    // The symbol's brightest pixel against the button's own corner, as drawn.
    auto symbolContrast = [&] {
        // Grabbed through the banner, not the button, so the plate shows behind whatever the
        // button leaves unpainted.
        const QImage image = banner->grab(QRect(retry->mapTo(banner, QPoint(0, 0)), retry->size())).toImage();
        // The reference is the pixel one in from the left edge at half height, beside the symbol.
        const QColor corner = image.pixelColor(1, image.height() / 2);
        // 1 is the ratio of a colour to itself, the lowest there is.
        qreal best = 1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                best = std::max(best, SystemColors::contrastRatio(image.pixelColor(x, y), corner));
        return best;
    };
    EXPECT_GE(symbolContrast(), 3.0) << "normal";
    // Sets the hover state by hand, so the result does not depend on where the real pointer is. It
    // stays set for the pressed and focused checks.
    retry->setAttribute(Qt::WA_UnderMouse, true);
    retry->update();
    EXPECT_GE(symbolContrast(), 3.0) << "under the pointer";
    // Only the look of a press: a full click would hide the banner before it could be grabbed.
    retry->setDown(true);
    EXPECT_GE(symbolContrast(), 3.0) << "pressed";
    retry->setDown(false);
    retry->setFocus();
    EXPECT_GE(symbolContrast(), 3.0) << "focused";
}
