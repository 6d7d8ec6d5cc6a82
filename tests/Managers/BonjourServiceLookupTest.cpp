/*
 * Drives the lookup of a Bonjour service's host and port with a scripted browser and a hand-moved
 * clock, so there is no network and no waiting. A lookup starts one resolve and one timer, and
 * whichever of reply, failure or time-out comes first ends it, reports once and releases both.
 * Cancelling ends it without a report. The tests read the completion calls from one shared list,
 * where an empty value means that no address was found.
 */
#include "Managers/BonjourServiceLookup.h"
#include "support/ManualScheduler.h"
#include "support/ScriptedServiceBrowser.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

class BonjourLookup : public ::testing::Test {
protected:
    /// Starts a lookup of "NAS" that records every call of its completion, and
    /// lets the caller drop its own reference (the lookup holds itself while it runs).
    std::weak_ptr<BonjourServiceLookup> startLookup(double timeout = 5)
    {
        // Returning a weak pointer drops the last outside reference at the end of this function.
        // Afterwards expired() shows exactly whether the lookup has let go of itself.
        auto lookup = std::make_shared<BonjourServiceLookup>(browser, scheduler);
        lookup->start(service, timeout, [this](const std::optional<ResolvedServiceAddress> &address) {
            calls.push_back(address);
        });
        return lookup;
    }

    ServiceBrowser::ResolveReply reply(const QString &host, int port) const
    {
        ServiceBrowser::ResolveReply r;
        r.hostTarget = host;
        r.port = port;
        return r;
    }

    test::ScriptedServiceBrowser browser;
    ManualScheduler scheduler;
    DiscoveredShareService service{QStringLiteral("NAS"), QStringLiteral("_smb._tcp"), QStringLiteral("local.")};
    // Its size is the number of completion calls, so a double report shows up as one entry too
    // many.
    std::vector<std::optional<ResolvedServiceAddress>> calls;
};

} // namespace

TEST_F(BonjourLookup, ReportsTheFirstReplyOnceAndReleasesEverything)
{
    const auto weak = startLookup();
    ASSERT_EQ(browser.resolves.size(), 1u);
    EXPECT_EQ(browser.resolves[0]->service,
              (ServiceBrowser::Service{QStringLiteral("NAS"), QStringLiteral("_smb._tcp"), QStringLiteral("local.")}));
    ASSERT_FALSE(weak.expired()) << "a running lookup keeps itself alive";

    // Copied before use, since finishing releases the resolve. The copy is also needed below to
    // deliver a second reply to a lookup that no longer exists.
    const auto handler = browser.resolves[0]->reply;
    handler(reply(QStringLiteral("nas.local."), 139));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (ResolvedServiceAddress{QStringLiteral("nas.local."), 139}));
    EXPECT_TRUE(browser.resolves[0]->cancelled) << "the reference is released on finishing";
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_TRUE(weak.expired());

    // A second reply, the time-out and cancel() after finishing change nothing.
    handler(reply(QStringLiteral("other.local."), 445));
    // The clock counts in milliseconds: 10'000 is well past the 5-second time-out.
    scheduler.advance(10'000);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BonjourLookup, LateCallsOnAFinishedLookupChangeNothing)
{
    // Held by the test itself, because methods are to be called on the lookup after it has
    // finished.
    auto lookup = std::make_shared<BonjourServiceLookup>(browser, scheduler);
    lookup->start(service, 5, [this](const std::optional<ResolvedServiceAddress> &a) { calls.push_back(a); });
    ASSERT_TRUE(browser.answer(QStringLiteral("NAS"), QStringLiteral("nas.local."), 445));
    lookup->cancel();
    scheduler.advance(5'000);
    // A lookup is good for one use: starting it again neither opens a resolve nor calls the new
    // completion.
    lookup->start(service, 5, [this](const std::optional<ResolvedServiceAddress> &a) { calls.push_back(a); });
    EXPECT_EQ(browser.resolves.size(), 1u) << "a finished lookup starts nothing";
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(lookup->isFinished());
}

TEST_F(BonjourLookup, CancelBeforeAReplyCallsNothingAndReleasesTheReference)
{
    auto lookup = std::make_shared<BonjourServiceLookup>(browser, scheduler);
    lookup->start(service, 5, [this](const std::optional<ResolvedServiceAddress> &a) { calls.push_back(a); });
    lookup->cancel();
    EXPECT_TRUE(browser.resolves[0]->cancelled);
    // Cancelling takes effect at once, with no need to advance the scheduler.
    EXPECT_FALSE(lookup->isResolving());
    // A reply already on its way, and the time-out, find nothing to report to.
    browser.resolves[0]->reply(reply(QStringLiteral("nas.local."), 445));
    scheduler.advance(10'000);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BonjourLookup, NoReplyWithinTheTimeOutReportsNothing)
{
    const auto weak = startLookup(5);
    // One millisecond short of the 5 seconds nothing may be reported. The single step below
    // reaches exactly 5'000 and must trigger the time-out.
    scheduler.advance(4'999);
    EXPECT_TRUE(calls.empty());
    scheduler.advance(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::nullopt);
    EXPECT_TRUE(browser.resolves[0]->cancelled);
    EXPECT_TRUE(weak.expired());
    // A reply after the time-out is dropped.
    browser.resolves[0]->reply(reply(QStringLiteral("nas.local."), 445));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BonjourLookup, FailuresReportNothing)
{
    // A reply with an error, or one without a host.
    ServiceBrowser::ResolveReply failed;
    failed.error = ServiceBrowser::UnknownError;
    // Each start appends a resolve, so back() is the one belonging to the lookup just started.
    startLookup();
    browser.resolves.back()->reply(failed);
    startLookup();
    browser.resolves.back()->reply(ServiceBrowser::ResolveReply{});
    // A resolve that cannot start.
    browser.refuseResolves = true;
    // A refused resolve is reported during start itself: the clock is not advanced and no reply is
    // given, yet the third call is already there.
    const auto weak = startLookup();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto &call : calls)
        EXPECT_EQ(call, std::nullopt);
    EXPECT_EQ(browser.openResolves(), 0);
    // A timer left behind by any of the three failures would show up here.
    EXPECT_EQ(scheduler.pendingCount(), 0);
    EXPECT_TRUE(weak.expired());
}
