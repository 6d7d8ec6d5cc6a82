/*
 * Drives the sheet that lists file servers found on the local network, using a scripted browser
 * and a clock moved by hand. The fixture makes and shows a sheet, and showing it is what starts
 * browsing. Tests then announce services, answer their address lookups or report errors, and read
 * the status text or the rows. A clicked row goes to the picks list and closes the sheet. However
 * the sheet is closed, no browse or lookup may be left running.
 */
#include "Views/Settings/NetworkServicePickerSheet.h"
#include "support/ManualScheduler.h"
#include "support/ScriptedServiceBrowser.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

const QString kSMB = QStringLiteral("_smb._tcp");
const QString kNFS = QStringLiteral("_nfs._tcp");
// The status texts are compared in full, so a change of wording in the sheet has to be made here
// as well.
const QString kSearching = QStringLiteral("Looking for shared servers…");
const QString kNothing = QStringLiteral("No shared servers found. Type the server address by hand.");
const QString kDenied =
    QStringLiteral("Local network access was denied, so no servers can be listed. Type the server address by hand.");

class PickerSheet : public ::testing::Test {
protected:
    // Returns a sheet that is already shown and browsing. It holds pointers to the fixture's
    // browser and scheduler, so it has to be destroyed before them; the tests keep it as a local
    // for that reason.
    std::unique_ptr<NetworkServicePickerSheet> make()
    {
        auto sheet = std::make_unique<NetworkServicePickerSheet>(
            [this](const BrowsedShareService &service) { picks.append(service); },
            NetworkServicePickerSheet::Services{&platform, &scheduler});
        sheet->show();
        return sheet;
    }

    // The part is the object name of a label inside the row. It has to exist, because the search
    // result is used without a null check.
    static QString rowText(QPushButton *row, const char *part)
    {
        return row->findChild<QLabel *>(QString::fromLatin1(part))->text();
    }

    test::ScriptedServiceBrowser platform;
    ManualScheduler scheduler;
    QList<BrowsedShareService> picks;
};

} // namespace

TEST_F(PickerSheet, SearchingThenNothingFoundThenTheListWhenAServerComesLater)
{
    auto sheet = make();
    // Two browses run side by side, and the tests announce services of two types, SMB and NFS.
    EXPECT_EQ(platform.runningBrowses(), 2) << "showing the sheet starts browsing";
    EXPECT_FALSE(sheet->isShowingList());
    EXPECT_EQ(sheet->statusText()->text(), kSearching);
    EXPECT_EQ(sheet->statusSymbol(), QStringLiteral("magnifyingglass"));

    // Moves the scripted clock by six seconds without real waiting, far enough for the search to
    // give up on an empty list.
    scheduler.advance(6'000);
    EXPECT_EQ(sheet->statusText()->text(), kNothing);

    // The text above is not final: browsing goes on after it, and a late server still turns the
    // sheet into a list.
    platform.announce(kSMB, QStringLiteral("<b>Studio</b>"));
    ASSERT_TRUE(sheet->isShowingList());
    ASSERT_EQ(sheet->rows().size(), 1);
    // An announced name is shown as it is, brackets and all.
    EXPECT_EQ(rowText(sheet->rows()[0], "displayName"), QStringLiteral("<b>Studio</b>"));
    EXPECT_EQ(sheet->rows()[0]->findChild<QLabel *>(QStringLiteral("displayName"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(rowText(sheet->rows()[0], "detail"), QStringLiteral("b-studio-b.local · SMB"));
}

TEST_F(PickerSheet, FailureShowsThePermissionTextEvenOverListedServices)
{
    auto sheet = make();
    platform.announce(kSMB, QStringLiteral("NAS"));
    ASSERT_TRUE(sheet->isShowingList());
    // Only the NFS browse is refused while SMB has already found a server. One refusal is enough
    // to replace the list, and the waiting state counts as well as a failed one.
    platform.setState(ServiceBrowser::State::waiting, ServiceBrowser::PolicyDeniedError, kNFS);
    EXPECT_FALSE(sheet->isShowingList());
    EXPECT_EQ(sheet->statusText()->text(), kDenied);
    EXPECT_EQ(sheet->statusSymbol(), QStringLiteral("exclamationmark.triangle"));
}

TEST_F(PickerSheet, AFailureThatIsNoRefusalSaysTheDiscoveryServiceIsNotRunning)
{
    // What the discovery library reports without avahi-daemon: the end of
    // browsing, with no refusal of access anywhere.
    constexpr int serviceNotRunning = -65563;
    auto sheet = make();
    platform.setState(ServiceBrowser::State::failed, serviceNotRunning);
    EXPECT_FALSE(sheet->isShowingList());
    // Sending the user to the permission settings would be wrong for this error, so the two texts
    // must differ.
    EXPECT_NE(sheet->statusText()->text(), kDenied);
    EXPECT_TRUE(sheet->statusText()->text().contains(QStringLiteral("not running")));
    EXPECT_EQ(sheet->statusSymbol(), QStringLiteral("exclamationmark.triangle"));

    // A refusal seen afterwards still names itself.
    sheet.reset();
    auto again = make();
    // A second error code that also means refusal, next to the one used in the test before.
    platform.setState(ServiceBrowser::State::waiting, ServiceBrowser::NoAuthError, kSMB);
    EXPECT_EQ(again->statusText()->text(), kDenied);
}

TEST_F(PickerSheet, TheSecondLineShowsAPortOnlyWhenItIsNotTheUsualOne)
{
    auto sheet = make();
    platform.announce(kSMB, QStringLiteral("Usual"));
    platform.announce(kSMB, QStringLiteral("Unusual"));
    platform.announce(kNFS, QStringLiteral("Exports"));
    // The answers give host names with the closing dot of a full DNS name; the rows and the pick
    // leave it out.
    ASSERT_TRUE(platform.answer(QStringLiteral("Usual"), QStringLiteral("usual.local."), 445));
    ASSERT_TRUE(platform.answer(QStringLiteral("Unusual"), QStringLiteral("unusual.local."), 139));
    ASSERT_TRUE(platform.answer(QStringLiteral("Exports"), QStringLiteral("files.local."), 2049));
    ASSERT_EQ(sheet->rows().size(), 3);
    QStringList lines;
    for (QPushButton *row : sheet->rows())
        lines.append(rowText(row, "displayName") + QStringLiteral(": ") + rowText(row, "detail"));
    // Rows are sorted by name, not by arrival: Exports was announced last and stands first. The
    // ports 445 for SMB and 2049 for NFS are left out as usual, while 139 is shown.
    EXPECT_EQ(lines, QStringList({QStringLiteral("Exports: files.local · NFS"),
                                  QStringLiteral("Unusual: unusual.local:139 · SMB"),
                                  QStringLiteral("Usual: usual.local · SMB")}));

    // A click hands that very service back, then closes the sheet and stops browsing.
    QTest::mouseClick(sheet->rows()[1], Qt::LeftButton);
    // Row 1 is Unusual, so a mix-up between sorted and announced order would hand back another
    // service.
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks[0], (BrowsedShareService{QStringLiteral("unusual.local"), 139, ShareProtocol::smb,
                                             QStringLiteral("Unusual")}));
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(platform.runningBrowses(), 0);
    EXPECT_EQ(platform.openResolves(), 0);
}

TEST_F(PickerSheet, CancelEscapeAndClosingStopBrowsingWithoutAPick)
{
    for (const char *how : {"cancel", "escape", "hide", "destroy"}) {
        auto sheet = make();
        platform.announce(kSMB, QStringLiteral("NAS"));
        // Makes sure there is something to stop, or the zero counts below would pass without
        // proof.
        ASSERT_EQ(platform.runningBrowses(), 2) << how;
        const QString way = QString::fromLatin1(how);
        if (way == QStringLiteral("cancel"))
            sheet->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
        else if (way == QStringLiteral("escape"))
            QTest::keyClick(sheet.get(), Qt::Key_Escape);
        else if (way == QStringLiteral("hide"))
            sheet->hide();
        else
            sheet.reset();
        EXPECT_EQ(platform.runningBrowses(), 0) << how;
        EXPECT_EQ(platform.openResolves(), 0) << how;
        // The destroy case has already reset the pointer, so only the other three ways can be
        // asked about the sheet itself.
        if (sheet) {
            EXPECT_FALSE(sheet->isVisible()) << how;
            EXPECT_TRUE(sheet->browser().services().isEmpty()) << how;
        }
    }
    // Checked once after the loop, as picks collects over all four ways of closing.
    EXPECT_TRUE(picks.isEmpty());
}

TEST_F(PickerSheet, ReopeningStartsAFreshBrowse)
{
    auto sheet = make();
    platform.announce(kSMB, QStringLiteral("NAS"));
    sheet->reject();
    sheet->show();
    EXPECT_EQ(platform.runningBrowses(), 2);
    // The record keeps ended browses too: two from the first showing and two from the second make
    // four.
    EXPECT_EQ(platform.browses.size(), 4u);
    // The server found before closing is forgotten, so the sheet starts with the searching text
    // instead of an old list.
    EXPECT_EQ(sheet->statusText()->text(), kSearching);
    EXPECT_FALSE(sheet->isShowingList());
}
