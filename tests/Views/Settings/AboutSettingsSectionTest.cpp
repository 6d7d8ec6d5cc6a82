/*
 * Tests the About section with an updater and a desktop that act only in memory. Clicks on the
 * section travel through a real UpdaterController to FakeUpdater, and links go to
 * RecordingDesktop, which notes each URL and answers as the test chose. In the other direction,
 * FakeUpdater announces a change and the section's button has to follow. The updater, controller
 * and desktop are declared before the section that points to them, so they outlive it.
 */
#include "Managers/UpdaterController.h"
#include "Platform/DesktopServices.h"
#include "Platform/SystemInfo.h"
#include "Platform/Updater.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Settings/AboutSettingsSection.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Keeps the updater's state in plain fields that a test sets before building the section or reads
// after a click.
class FakeUpdater : public Updater {
public:
    bool hasFeed() const override { return feed; }
    bool canCheckForUpdates() const override { return canCheck; }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool enabled) override { automatic = enabled; }
    void checkForUpdates() override { ++checks; }
    void setUserDriverDelegate(UpdaterUserDriverDelegate *) override {}

    // The field is set before the signal goes out, so a slot that asks canCheckForUpdates() again
    // gets the new value.
    void publishCanCheck(bool value)
    {
        canCheck = value;
        Q_EMIT canCheckForUpdatesChanged(value);
    }

    bool feed = true;
    bool canCheck = false;
    bool automatic = true;
    int checks = 0;
};

class RecordingDesktop : public DesktopServices {
public:
    bool openURL(const QUrl &url) override
    {
        // The URL is recorded even when opening is set to fail, so `opened` counts attempts, not
        // successes.
        opened.append(url);
        return opens;
    }
    QString terminalEmulator() const override { return {}; }
    bool startTerminal(const QString &, const QString &, QString *) override { return false; }
    QString applicationIcon(const QString &) const override { return {}; }
    QString runningApplicationIcon(qint64, const QString &) const override { return {}; }
    QList<QUrl> opened;
    bool opens = true;
};

SystemInfo bundle(const QString &version, const QString &build)
{
    SystemInfo info;
    info.shortVersion = version;
    info.buildVersion = build;
    return info;
}

} // namespace

TEST(AboutSettingsSection, VersionCaption)
{
    // Empty parts become N/A independently of each other. The last case holds placeholders as
    // data: filling "Version %1 (%2)" one argument at a time would turn the version "%2" into a
    // place for the build and give "Version %1 (%1)".
    const struct {
        const char *version;
        const char *build;
        const char *text;
    } cases[] = {
        {"2.1", "57", "Version 2.1 (57)"},
        {"2.1", "", "Version 2.1 (N/A)"},
        {"", "", "Version N/A (N/A)"},
        {"%2", "%1", "Version %2 (%1)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AboutSettingsSection::appVersion(bundle(QString::fromUtf8(c.version), QString::fromUtf8(c.build))),
                  QString::fromUtf8(c.text));
}

TEST(AboutSettingsSection, CheckFollowsTheControllerAndLinksOpenThroughTheDesktop)
{
    FakeUpdater updater;
    UpdaterController controller(updater);
    RecordingDesktop desktop;
    AboutSettingsSection section({&controller, &desktop}, bundle(QStringLiteral("2.1"), QString()));
    EXPECT_EQ(section.section()->title(), QStringLiteral("About & Updates"));
    EXPECT_EQ(section.versionLabel()->text(), QStringLiteral("Version 2.1 (N/A)"));
    EXPECT_EQ(section.versionLabel()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

    QPushButton *check = section.checkForUpdatesButton();
    EXPECT_EQ(check->text(), QStringLiteral("Check for Updates…"));
    // FakeUpdater starts with canCheck false, and the button has to show that before any signal
    // has come.
    EXPECT_FALSE(check->isEnabled());
    updater.publishCanCheck(true);
    EXPECT_TRUE(check->isEnabled());
    // click() does nothing on a disabled button, so the count of 1 also depends on the button
    // having been enabled by the signal.
    check->click();
    EXPECT_EQ(updater.checks, 1);
    updater.publishCanCheck(false);
    EXPECT_FALSE(check->isEnabled());

    EXPECT_TRUE(section.automaticChecksToggle()->isChecked());
    section.automaticChecksToggle()->click();
    // The switch starts on because the updater's `automatic` is true; one click has to pass
    // through the controller and reach the updater itself.
    EXPECT_FALSE(controller.automaticallyChecksForUpdates());
    EXPECT_FALSE(updater.automatic);

    section.homepageLink()->click();
    section.supportLink()->click();
    section.donationLink()->click();
    // A fatal check, because the lines below index the list.
    ASSERT_EQ(desktop.opened.size(), 3);
    EXPECT_EQ(desktop.opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(desktop.opened[1].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(desktop.opened[2].scheme(), QStringLiteral("https"));
    for (const QUrl &url : desktop.opened)
        EXPECT_TRUE(url.isValid());
    EXPECT_EQ(desktop.opened[1], AboutSettingsSection::Links::supportEmail());
}

// The links stand one under the other with their icons on one left edge, short
// titles (as Chinese ones are) included: each link's ink starts where the others' does.
TEST(AboutSettingsSection, LinksLineUpAtTheLeft)
{
    FakeUpdater updater;
    UpdaterController controller(updater);
    RecordingDesktop desktop;
    AboutSettingsSection section({&controller, &desktop}, bundle(QStringLiteral("2.1"), QString()));
    // Texts of very different length make a centred icon and title visible as a shifted start;
    // left-aligned ones start at the same place whatever their width.
    section.homepageLink()->setText(QStringLiteral("主页"));
    section.supportLink()->setText(QStringLiteral("Support Email"));
    section.donationLink()->setText(QStringLiteral("捐"));
    section.resize(420, section.sizeHint().height());
    section.show();
    // Changing texts and size posts layout requests. They are delivered here, so that the
    // positions measured below belong to the new texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    // Finds the leftmost drawn column by scanning columns from the left for a pixel unlike the
    // bottom left corner, which is taken as background. The column is mapped into the section, so
    // links can be compared: a link at x = 12 with ink in its column 8 gives 20.
    const auto inkStart = [&](QPushButton *link) {
        const QImage image = link->grab().toImage();
        const QRgb background = image.pixel(0, image.height() - 1);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != background)
                    return link->mapTo(&section, QPoint(x, 0)).x();
        // The whole button is background. The check on the homepage link rules this out for the
        // value the others are compared with.
        return -1;
    };
    const int homepage = inkStart(section.homepageLink());
    ASSERT_GE(homepage, 0);
    // One pixel of tolerance leaves room for icons and glyphs whose edges are drawn slightly
    // apart.
    EXPECT_NEAR(inkStart(section.supportLink()), homepage, 1);
    EXPECT_NEAR(inkStart(section.donationLink()), homepage, 1);
}

// Without a browser or mail program a link says so, naming the address to copy;
// a later link that opens takes the message away.
TEST(AboutSettingsSection, ALinkNothingOpensSaysSoAndNamesTheAddress)
{
    FakeUpdater updater;
    UpdaterController controller(updater);
    RecordingDesktop desktop;
    desktop.opens = false;
    AboutSettingsSection section({&controller, &desktop}, bundle(QStringLiteral("1.0"), QStringLiteral("1")));
    // isVisible() is false for a child of a window that is not shown, so without this the checks
    // for a visible message could not pass.
    section.show();
    EXPECT_FALSE(section.linkFailureText()->isVisible());
    // A web page is opened; an e-mail address is written to.
    const QString webPage = QStringLiteral("Nothing on this computer opens %1. Copy the address and open it yourself.");
    const QString mail =
        QStringLiteral("No mail program on this computer writes to %1. Copy the address into the e-mail service you use.");
    const struct {
        QPushButton *link;
        QString text;
    } cases[] = {
        {section.homepageLink(), webPage.arg(QStringLiteral("https://larkspire.app"))},
        {section.supportLink(), mail.arg(QStringLiteral("support@larkspire.app"))},
        {section.donationLink(), webPage.arg(QStringLiteral("https://larkspire.app/donate"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        c.link->click();
        EXPECT_TRUE(section.linkFailureText()->isVisible());
        EXPECT_EQ(section.linkFailureText()->text(), c.text);
        // Plain text keeps the label from reading the message or the address in it as markup.
        EXPECT_EQ(section.linkFailureText()->textFormat(), Qt::PlainText);
    }
    desktop.opens = true;
    section.homepageLink()->click();
    EXPECT_FALSE(section.linkFailureText()->isVisible());
    // Three attempts that failed and one that succeeded; a failed link is not tried a second time
    // by itself.
    EXPECT_EQ(desktop.opened.size(), 4);
}

// A build without an update feed offers no switch and no button that would do
// nothing: one line says why. With a feed, that line stays away.
TEST(AboutSettingsSection, WithoutAFeedTheChecksAreHiddenAndALineSaysWhy)
{
    // Both cases run the same checks, so the three widgets are shown to change together: the
    // switch and button with the feed, the line against it.
    for (const bool feed : {false, true}) {
        SCOPED_TRACE(feed ? "a feed" : "no feed");
        FakeUpdater updater;
        updater.feed = feed;
        UpdaterController controller(updater);
        // The desktop may be null here because no link is clicked.
        AboutSettingsSection section({&controller, nullptr}, bundle(QStringLiteral("1.0"), QStringLiteral("1")));
        section.show();
        EXPECT_EQ(section.automaticChecksToggle()->isVisible(), feed);
        EXPECT_EQ(section.checkForUpdatesButton()->isVisible(), feed);
        EXPECT_EQ(section.noUpdateFeedText()->isVisible(), !feed);
        EXPECT_EQ(section.noUpdateFeedText()->text(),
                  QStringLiteral("This build has no update feed, so Larkspire does not check for updates. Updates "
                                 "come from where you installed it, such as your package manager or its source code."));
    }
}
