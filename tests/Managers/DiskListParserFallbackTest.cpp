/*
 * Sorts disks by kind from DiskArbitration descriptions, with a list of external disks as the
 * second source. The tests fill a fake DiskArbitration by BSD name and pass it, or null, to
 * `classifyWithSystem` with a callback that stands for the external list. The descriptions are
 * used first, and the callback runs once for whatever they leave undecided. Counters for sessions
 * and callback runs show how often the two sources were asked, beside the kinds that came out. The
 * last test checks the step that turns a description into diskutil-style keys.
 */
#include "Managers/DiskListParser.h"

#include "Platform/DiskArbitration.h"
#include "Platform/Platform.h"
#include "Utilities/Log.h"

#include <gtest/gtest.h>

using namespace larkspire;
using FallbackKind = DiskListParser::FallbackDiskKind;

namespace {

/// DiskArbitration that knows a fixed set of descriptions by BSD name.
class FakeDiskArbitration : public DiskArbitration {
public:
    QHash<QString, QVariantMap> descriptions;
    // Raised by `createSession`, so a test can show that a whole batch of disks shares one
    // session.
    int sessions = 0;

    std::unique_ptr<DASession> createSession() override
    {
        ++sessions;
        // The session keeps a plain pointer to this object and reads `descriptions` through it, so
        // the fake must outlive the session.
        return std::make_unique<Session>(this);
    }

private:
    class Session : public DASession {
    public:
        explicit Session(FakeDiskArbitration *owner) : m_owner(owner) {}
        std::optional<DADisk> diskFromBSDName(const QString &bsdName) override
        {
            // A name without an entry gives no disk at all, which differs from a disk whose
            // description lacks the internal flag.
            if (!m_owner->descriptions.contains(bsdName))
                return std::nullopt;
            return DADisk{bsdName};
        }
        std::optional<QVariantMap> copyDescription(const DADisk &disk) override
        {
            // `value` gives an empty map, not nullopt, for a name without an entry;
            // `diskFromBSDName` has already turned such names away.
            return m_owner->descriptions.value(disk.bsdName);
        }
        std::optional<DADisk> copyWholeDisk(const DADisk &disk) override { return disk; }
        void registerDiskAppearedCallback(const QVariantMap &, DiskCallback) override {}
        void registerDiskDisappearedCallback(const QVariantMap &, DiskCallback) override {}
        void registerDiskMountApprovalCallback(const QVariantMap &, MountApprovalCallback) override {}
        void setScheduledOnMainQueue(bool) override {}

    private:
        FakeDiskArbitration *m_owner;
    };
};

// Takes `internal` as a QVariant so that a test can give a Boolean, a value of another type, or an
// invalid one, which leaves the key out.
QVariantMap description(QVariant internal, QVariantMap extra = {})
{
    QVariantMap d;
    if (internal.isValid())
        d.insert(DADescriptionKey::DeviceInternal, internal);
    // Goes in last, so a key that is also in `extra` takes its value from there.
    d.insert(extra);
    return d;
}

class DiskListParserFallbackTest : public ::testing::Test {
protected:
    PlatformScope scope;
};

TEST_F(DiskListParserFallbackTest, KindsFromDiskArbitrationDescriptions)
{
    FakeDiskArbitration da;
    // Most entries say internal, yet the model, the protocol or a true ejectable or removable flag
    // outweighs that. For disk7 the ejectable value is a string, so it doesn't count and the
    // internal flag decides.
    da.descriptions = {
        {QStringLiteral("disk1"), description(true)},
        {QStringLiteral("disk2"), description(true, {{DADescriptionKey::DeviceModel, QStringLiteral("Disk Image")}})},
        {QStringLiteral("disk3"), description(true, {{DADescriptionKey::MediaEjectable, true}})},
        {QStringLiteral("disk4"), description(true, {{DADescriptionKey::DeviceProtocol, QStringLiteral("Secure Digital")}})},
        {QStringLiteral("disk5"), description(false, {{DADescriptionKey::DeviceProtocol, QStringLiteral("USB")}})},
        {QStringLiteral("disk6"), description(true, {{DADescriptionKey::MediaRemovable, true}})},
        {QStringLiteral("disk7"), description(true, {{DADescriptionKey::MediaEjectable, QStringLiteral("yes")}})},
    };
    int externalListRuns = 0;
    const auto kinds = DiskListParser::classifyWithSystem(
        {QStringLiteral("disk1"), QStringLiteral("disk2"), QStringLiteral("disk3"), QStringLiteral("disk4"),
         QStringLiteral("disk5"), QStringLiteral("disk6"), QStringLiteral("disk7")},
        &da, [&] {
            ++externalListRuns;
            // An empty set is a list that was read and names no disk, unlike nullopt, which is a
            // list that could not be read.
            return std::optional<QSet<QString>>(QSet<QString>{});
        });
    EXPECT_EQ(kinds.value(QStringLiteral("disk1")), FallbackKind::internalDisk);
    EXPECT_EQ(kinds.value(QStringLiteral("disk2")), FallbackKind::diskImage) << "an image even when it says internal";
    EXPECT_EQ(kinds.value(QStringLiteral("disk3")), FallbackKind::external);
    EXPECT_EQ(kinds.value(QStringLiteral("disk4")), FallbackKind::external);
    EXPECT_EQ(kinds.value(QStringLiteral("disk5")), FallbackKind::external);
    EXPECT_EQ(kinds.value(QStringLiteral("disk6")), FallbackKind::external);
    EXPECT_EQ(kinds.value(QStringLiteral("disk7")), FallbackKind::internalDisk) << "a mistyped flag is left out";
    EXPECT_EQ(externalListRuns, 0) << "DiskArbitration decided every disk";
    EXPECT_EQ(da.sessions, 1);
}

TEST_F(DiskListParserFallbackTest, UndecidedDisksAskTheExternalListOnce)
{
    FakeDiskArbitration da;
    // Only disk8 has a description, and its internal flag is the string "Yes". So disk7 and disk9
    // fail at the lookup, disk8 at the type check, and all three go to the list.
    da.descriptions = {{QStringLiteral("disk8"), description(QStringLiteral("Yes"))}};
    int externalListRuns = 0;
    // Drops earlier entries, so the line looked for below can only come from this call.
    Log::clearEntries();
    const auto kinds = DiskListParser::classifyWithSystem(
        {QStringLiteral("disk7"), QStringLiteral("disk8"), QStringLiteral("disk9")}, &da, [&] {
            ++externalListRuns;
            return std::optional<QSet<QString>>(QSet<QString>{QStringLiteral("disk7"), QStringLiteral("disk8")});
        });
    EXPECT_EQ(externalListRuns, 1);
    EXPECT_EQ(kinds.value(QStringLiteral("disk7")), FallbackKind::external) << "unknown to DiskArbitration";
    EXPECT_EQ(kinds.value(QStringLiteral("disk8")), FallbackKind::external) << "no Boolean internal flag";
    // Being absent from the external list does not make a disk internal: it stays unknown.
    EXPECT_EQ(kinds.value(QStringLiteral("disk9")), FallbackKind::unknown);
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.message == QStringLiteral("Classified disk9 without diskutil info as unknown.");
    EXPECT_TRUE(logged);
}

TEST_F(DiskListParserFallbackTest, WithoutSessionOrExternalListDisksStayUnknown)
{
    int externalListRuns = 0;
    const auto kinds = DiskListParser::classifyWithSystem({QStringLiteral("disk4"), QStringLiteral("disk5")}, nullptr, [&] {
        ++externalListRuns;
        return std::optional<QSet<QString>>();
    });
    EXPECT_EQ(externalListRuns, 1) << "a failed list is not asked for again";
    // The default differs from the expected kind on purpose. If the result had no entry for disk4,
    // `value` would give internalDisk and the check would fail, so this also proves that the entry
    // exists.
    EXPECT_EQ(kinds.value(QStringLiteral("disk4"), FallbackKind::internalDisk), FallbackKind::unknown);
    EXPECT_EQ(kinds.value(QStringLiteral("disk5"), FallbackKind::internalDisk), FallbackKind::unknown);

    // With no disks there is nothing undecided, so the counter stays at 1 from the call above.
    const auto none = DiskListParser::classifyWithSystem({}, nullptr, [&] {
        ++externalListRuns;
        return std::optional<QSet<QString>>();
    });
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(externalListRuns, 1);
}

TEST_F(DiskListParserFallbackTest, DiskutilStyleInformationKeepsOnlyTypedValues)
{
    // Without a Boolean internal flag there is no result at all, whether the key is missing, as
    // here, or holds the integer 1, as in the next line.
    EXPECT_FALSE(DiskListParser::diskutilStyleInfo(description(QVariant())).has_value());
    EXPECT_FALSE(DiskListParser::diskutilStyleInfo(description(1)).has_value());
    // The ejectable value is the integer 1, so it is dropped while the rest is kept under
    // diskutil's key names. An internal flag of false is a value like true and stays in.
    const auto info = DiskListParser::diskutilStyleInfo(
        description(false, {{DADescriptionKey::MediaRemovable, true},
                            {DADescriptionKey::MediaEjectable, 1},
                            {DADescriptionKey::DeviceProtocol, QStringLiteral("USB")}}));
    ASSERT_TRUE(info);
    EXPECT_EQ(*info, (QVariantMap{{QStringLiteral("Internal"), false},
                                  {QStringLiteral("RemovableMedia"), true},
                                  {QStringLiteral("BusProtocol"), QStringLiteral("USB")}}));
}

} // namespace
