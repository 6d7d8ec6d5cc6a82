/*
 * Runs NetworkShareBrowser against a scripted service browser and a hand-driven clock, so
 * discovery, look-ups and time-outs are tested without a network or real waiting. Each test starts
 * a browser, feeds it announcements, withdrawals, states or look-up replies through the fake
 * platform, moves the scheduler forward, and reads back the published services and the browsing
 * and failed flags. Nothing expires until a test advances the scheduler, so the steps between two
 * advances happen at the same instant.
 */
#include "Managers/NetworkShareBrowser.h"
#include "support/ManualScheduler.h"
#include "support/ScriptedServiceBrowser.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

const QString kSMB = QStringLiteral("_smb._tcp");
const QString kNFS = QStringLiteral("_nfs._tcp");

class ShareBrowser : public ::testing::Test {
protected:
    std::unique_ptr<NetworkShareBrowser> make(bool browsesNetwork = true)
    {
        // The grace period is given in seconds and the scheduler counts milliseconds, so 5'999 is
        // the last tick before it runs out.
        return std::make_unique<NetworkShareBrowser>(6.0, browsesNetwork, &platform, &scheduler);
    }

    // Reduces the published list to "address label" texts in list order, so a comparison checks
    // the sorting as well as the content.
    static QStringList hosts(const NetworkShareBrowser &browser)
    {
        QStringList list;
        for (const BrowsedShareService &service : browser.services())
            list.append(service.address() + QLatin1Char(' ') + ShareProtocols::label(service.shareProtocol));
        return list;
    }

    // Browsers from make() hold plain pointers to these two. They are locals of the test bodies
    // and so are destroyed before the fixture.
    test::ScriptedServiceBrowser platform;
    ManualScheduler scheduler;
};

} // namespace

TEST_F(ShareBrowser, StartBrowsesBothTypesOnceAndStopEndsEverything)
{
    auto browser = make();
    browser->start();
    // Fatal, because the next lines index both browses.
    ASSERT_EQ(platform.browses.size(), 2u);
    EXPECT_EQ(platform.browses[0]->type, kSMB);
    EXPECT_EQ(platform.browses[1]->type, kNFS);
    EXPECT_TRUE(browser->isBrowsing());
    const int session = browser->session();

    browser->start();
    EXPECT_EQ(platform.browses.size(), 2u) << "a second start makes no new browsers";
    EXPECT_EQ(browser->session(), session);

    // This look-up is left unanswered on purpose, so that stop() has one to cancel.
    platform.announce(kSMB, QStringLiteral("NAS"));
    EXPECT_EQ(platform.openResolves(), 1);
    browser->stop();
    EXPECT_EQ(platform.runningBrowses(), 0);
    EXPECT_EQ(platform.openResolves(), 0);
    EXPECT_TRUE(browser->services().isEmpty());
    EXPECT_FALSE(browser->isBrowsing());
    EXPECT_FALSE(browser->failed());
    // Neither the grace period nor the look-up's time-out may outlive stop().
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(ShareBrowser, LateResultsAndResolutionsOfAnEarlierSessionAreDropped)
{
    auto browser = make();
    browser->start();
    platform.announce(kSMB, QStringLiteral("Old"));
    // Taken before stop() so that the first session's handlers can still be called by hand later.
    const auto oldBrowse = platform.browses[0];
    const auto oldResolve = platform.resolves[0];
    browser->stop();
    browser->start();
    // Two browses for each session; the stopped ones stay in the record, so the new ones are at 2
    // and 3.
    ASSERT_EQ(platform.browses.size(), 4u);

    // Whatever the first session's browser and lookup still deliver.
    oldBrowse->handlers.resultsChanged(
        {{QStringLiteral("Old"), kSMB, QStringLiteral("local.")}, {QStringLiteral("Ghost"), kSMB, QStringLiteral("local.")}});
    ServiceBrowser::ResolveReply reply;
    // If this reply were accepted, the service would show up under old.example instead of the host
    // derived from its name.
    reply.hostTarget = QStringLiteral("old.example.");
    reply.port = 139;
    oldResolve->reply(reply);
    oldBrowse->handlers.stateChanged(ServiceBrowser::State::failed, ServiceBrowser::UnknownError);
    EXPECT_TRUE(browser->services().isEmpty());
    EXPECT_TRUE(browser->isBrowsing());
    EXPECT_FALSE(browser->failed());

    // The old grace period does not end the new session's wait either.
    scheduler.advance(5'999);
    EXPECT_TRUE(browser->isBrowsing());

    platform.announce(kSMB, QStringLiteral("Old"));
    EXPECT_EQ(hosts(*browser), QStringList{QStringLiteral("old.local SMB")}) << "resolved anew in this session";
}

TEST_F(ShareBrowser, GracePeriodEndsAnEmptySearchAndAFirstListEndsItAtOnce)
{
    auto browser = make();
    browser->start();
    scheduler.advance(5'999);
    EXPECT_TRUE(browser->isBrowsing());
    // 5'999 + 1 = 6'000 ms, exactly the grace period.
    scheduler.advance(1);
    EXPECT_FALSE(browser->isBrowsing());
    EXPECT_TRUE(browser->services().isEmpty());

    // A server found later is still listed.
    platform.announce(kNFS, QStringLiteral("Late"));
    EXPECT_EQ(hosts(*browser), QStringList{QStringLiteral("late.local NFS")});
    EXPECT_FALSE(browser->isBrowsing());

    // The clock is not advanced for this browser, so its search can only have been ended by the
    // list.
    auto other = make();
    other->start();
    platform.announce(kSMB, QStringLiteral("Quick"));
    EXPECT_FALSE(other->isBrowsing()) << "the first list ends the search";
}

TEST_F(ShareBrowser, OneServerOfferingBothProtocolsIsListedTwiceWithItsResolvedAddress)
{
    auto browser = make();
    browser->start();
    platform.announce(kSMB, QStringLiteral("Studio NAS"));
    platform.announce(kNFS, QStringLiteral("Studio NAS"));
    // Until a look-up answers, the host comes from the service name: lower case, the space turned
    // into a hyphen, ".local" added. NFS is listed first although SMB was announced first, so
    // arrival order does not decide.
    EXPECT_EQ(hosts(*browser), QStringList({QStringLiteral("studio-nas.local NFS"), QStringLiteral("studio-nas.local SMB")}));

    ASSERT_TRUE(platform.answer(QStringLiteral("Studio NAS"), QStringLiteral("nas.example."), 139, kSMB));
    ASSERT_TRUE(platform.answer(QStringLiteral("Studio NAS"), QStringLiteral("nas.example."), 2049, kNFS));
    // The target's trailing dot is dropped. Port 139 is shown for SMB, while 2049 is left out for
    // NFS.
    EXPECT_EQ(hosts(*browser), QStringList({QStringLiteral("nas.example NFS"), QStringLiteral("nas.example:139 SMB")}));
}

TEST_F(ShareBrowser, AnUnresolvedServiceKeepsItsNameDerivedHostAndIsLookedUpOnce)
{
    auto browser = make();
    browser->start();
    platform.announce(kSMB, QStringLiteral("Bob’s MacBook Pro"));
    scheduler.advance(5'000); // the lookup's time-out
    EXPECT_EQ(platform.openResolves(), 0);
    // The typographic apostrophe is dropped and the spaces become hyphens.
    EXPECT_EQ(hosts(*browser), QStringList{QStringLiteral("bobs-macbook-pro.local SMB")});
    EXPECT_EQ(browser->services()[0].port, std::nullopt);

    // Seen again (another interface, another service beside it): no second lookup.
    platform.announce(kSMB, QStringLiteral("Bob’s MacBook Pro"));
    platform.announce(kSMB, QStringLiteral("Other"));
    // The record keeps finished look-ups too, so this counts over the whole test.
    int lookupsOfBob = 0;
    for (const auto &resolve : platform.resolves)
        lookupsOfBob += resolve->service.name == QStringLiteral("Bob’s MacBook Pro");
    EXPECT_EQ(lookupsOfBob, 1);
}

TEST_F(ShareBrowser, AServiceSeenOnTwoInterfacesLeavesOnlyWhenGoneFromBoth)
{
    auto browser = make();
    browser->start();
    platform.announce(kSMB, QStringLiteral("NAS")); // first interface
    platform.announce(kSMB, QStringLiteral("NAS")); // second interface
    platform.announce(kSMB, QStringLiteral("Other"));
    // Three announcements make two services: the second sighting of the same name is counted, not
    // listed.
    EXPECT_EQ(browser->services().size(), 2);
    platform.withdraw(kSMB, QStringLiteral("NAS"));
    EXPECT_EQ(hosts(*browser), QStringList({QStringLiteral("nas.local SMB"), QStringLiteral("other.local SMB")}));
    platform.withdraw(kSMB, QStringLiteral("NAS"));
    EXPECT_EQ(hosts(*browser), QStringList{QStringLiteral("other.local SMB")});
    // A stray removal changes nothing.
    platform.withdraw(kSMB, QStringLiteral("NAS"));
    EXPECT_EQ(hosts(*browser), QStringList{QStringLiteral("other.local SMB")});
}

TEST_F(ShareBrowser, RefusedAccessAndBrowseFailuresSetFailed)
{
    struct Case {
        const char *label;
        ServiceBrowser::State state;
        int error;
        bool fails;
    };
    // A waiting state is a failure or not depending on its error code; the failed state counts as
    // one by itself.
    const Case cases[] = {
        {"policy denied", ServiceBrowser::State::waiting, ServiceBrowser::PolicyDeniedError, true},
        {"no auth", ServiceBrowser::State::waiting, ServiceBrowser::NoAuthError, true},
        {"failed", ServiceBrowser::State::failed, ServiceBrowser::UnknownError, true},
        {"other wait", ServiceBrowser::State::waiting, -65563, false},
        {"ready", ServiceBrowser::State::ready, 0, false},
    };
    for (const Case &c : cases) {
        auto browser = make();
        browser->start();
        // One of the two browses is enough to set the failure.
        platform.setState(c.state, c.error, kNFS);
        EXPECT_EQ(browser->failed(), c.fails) << c.label;
        EXPECT_EQ(browser->isBrowsing(), !c.fails) << c.label;
        if (c.fails) {
            EXPECT_EQ(platform.runningBrowses(), 2) << "browsers are not stopped: " << c.label;
            // Results that still arrive are published.
            platform.announce(kSMB, QStringLiteral("Still"));
            EXPECT_EQ(browser->services().size(), 1) << c.label;
        }
        // Ends this case's browses, so that the next case counts its own two.
        browser->stop();
    }
}

TEST_F(ShareBrowser, NoServiceBrowserFailsAtOnce)
{
    // Built directly because make() passes the fake platform. The clock stays still, so the
    // failure cannot come from the grace period.
    NetworkShareBrowser browser(6.0, true, nullptr, &scheduler);
    browser.start();
    EXPECT_TRUE(browser.failed());
    EXPECT_FALSE(browser.isBrowsing());
}

TEST_F(ShareBrowser, WithoutNetworkBrowsingOnlyTheGracePeriodRuns)
{
    auto browser = make(false);
    browser->start();
    EXPECT_TRUE(platform.browses.empty());
    EXPECT_TRUE(browser->services().isEmpty());
    EXPECT_TRUE(browser->isBrowsing());
    scheduler.advance(6'000);
    EXPECT_FALSE(browser->isBrowsing());
    // Having network browsing switched off is an empty search, not a failure.
    EXPECT_FALSE(browser->failed());
}
