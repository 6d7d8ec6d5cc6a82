/*
 * Checks the two functions behind the section headers: savedButtons turns shares, mounted ids and
 * two busy flags into button states, and ejectReport turns failed ejects into an alert text with
 * force targets. Values go in and come back, with no manager or widget created. share() supplies
 * the fresh ids that the button test matches on, while failure() builds the entries for the report
 * test.
 */
#include "Views/Main/ShareSectionHeaderRules.h"

#include <gtest/gtest.h>

using namespace larkspire;
using Failure = NetworkMountManager::ShareUnmountFailure;

namespace {

NetworkShare share(const QString &name)
{
    NetworkShare made;
    made.id = QUuid::createUuid();
    made.name = name;
    return made;
}

Failure failure(const QString &name, const QString &message, bool canForce)
{
    Failure made;
    made.target.name = name;
    made.target.mountPoint = QStringLiteral("/Volumes/") + name;
    made.failure.message = message;
    made.failure.canForce = canForce;
    return made;
}

} // namespace

TEST(ShareSectionHeaderRules, SavedButtonsFollowTheMountedSharesAndTheBusyFlags)
{
    const QList<NetworkShare> shares{share(QStringLiteral("A")), share(QStringLiteral("B"))};
    using Buttons = ShareSectionHeaderRules::SavedButtons;
    // Each inner pair reads {shown, busy}, Mount All first and Unmount All second.
    EXPECT_EQ(ShareSectionHeaderRules::savedButtons(shares, {}, false, false), (Buttons{{true, false}, {false, false}}));
    EXPECT_EQ(ShareSectionHeaderRules::savedButtons(shares, {shares[0].id, shares[1].id}, false, false),
              (Buttons{{false, false}, {true, false}}));
    // A mount-all started elsewhere keeps its button, busy, with nothing left to mount.
    EXPECT_EQ(ShareSectionHeaderRules::savedButtons(shares, {shares[0].id, shares[1].id}, true, false),
              (Buttons{{true, true}, {true, false}}));
}

TEST(ShareSectionHeaderRules, EjectReportNamesEveryShareAndOffersForceOnlyWhereAllowed)
{
    // Only A may be forced, so the text must cover both failures while forceTargets keeps one.
    const QList<Failure> failures{failure(QStringLiteral("A"), QStringLiteral("A is busy"), true),
                                  failure(QStringLiteral("B"), QStringLiteral("B is gone"), false)};
    auto report = ShareSectionHeaderRules::ejectReport(failures, true);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->title, QStringLiteral("Eject Failed"));
    EXPECT_EQ(report->message, QStringLiteral("Could not eject: A, B\n\nA is busy\nB is gone"));
    ASSERT_EQ(report->forceTargets.size(), 1);
    EXPECT_EQ(report->forceTargets.first().name, QStringLiteral("A"));

    // False withholds the force offer even from A.
    report = ShareSectionHeaderRules::ejectReport(failures, false);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->forceTargets.isEmpty());
    // No failures means no report.
    EXPECT_FALSE(ShareSectionHeaderRules::ejectReport({}, true).has_value());
}
