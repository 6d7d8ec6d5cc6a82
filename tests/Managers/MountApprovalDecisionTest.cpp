/*
 * Feeds the mount decision plain facts and checks both its verdict and which questions it asked to
 * reach it. A test fills a Facts value, decide() turns it into an Input whose callbacks bump a
 * Calls counter, and the table rows compare verdict and counters. The counters pin the order of
 * the rules: awake, a disk image passes first, then an announced mount, then the USB and list
 * rules apply, and a late requested mount can lift their refusal. While sleep is held, the
 * approval alone is asked for.
 */
#include "Managers/MountApprovalDecision.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace larkspire;
using Reason = MountApprovalDecision::AllowReason;

namespace {

const QString kVolume = QStringLiteral("6F0A1B2C-3D4E-5F60-7182-93A4B5C6D7E8");
const QString kDisk = QStringLiteral("11111111-2222-3333-4444-555555555555");
// Disk UUID first, then a hyphen, then the volume UUID: a blocked key is compared as one whole
// string, so the same parts joined the other way round would not match.
const QString kListedKey = kDisk + u'-' + kVolume;

// The facts of one question; each function counts its calls.
struct Facts {
    bool sleepHeld = false;
    bool isDiskImage = false;
    bool approval = false;
    bool blockUSB = false;
    std::optional<QString> protocol;
    std::optional<QString> volumeUUID = kVolume;
    std::optional<QString> diskUUID = kDisk;
    QSet<QString> listed;
    bool duplicate = false;
    bool allowRequested = false;
    // Automatic by default, so setting allowRequested alone still leaves a refusal in place; a
    // case that should pass as a requested mount has to clear this as well.
    bool automatic = true;
};

// A counter left at zero proves that its callback was not run, which a verdict alone cannot show.
struct Calls {
    int consume = 0;
    int protocol = 0;
    int listed = 0;
    int duplicate = 0;
    int automatic = 0;
};

// The callbacks capture the facts and the counters by reference. That holds because the decision
// is taken before this function returns, while both still exist.
MountApprovalDecision decide(const Facts &f, Calls &calls)
{
    MountApprovalDecision::Input in;
    in.isSleepHeld = f.sleepHeld;
    in.isDiskImage = f.isDiskImage;
    in.consumeApproval = [&] { ++calls.consume; return f.approval; };
    in.blockUSBAutoMount = f.blockUSB;
    in.busProtocol = [&] { ++calls.protocol; return f.protocol; };
    in.volumeUUID = f.volumeUUID;
    in.diskUUID = f.diskUUID;
    in.isBlockedVolumeID = [&](const QString &key) { ++calls.listed; return f.listed.contains(key); };
    in.isDuplicateUUID = [&] { ++calls.duplicate; return f.duplicate; };
    in.allowRequestedMounts = f.allowRequested;
    in.isAutomaticMount = [&] { ++calls.automatic; return f.automatic; };
    return MountApprovalDecision::decide(in);
}

// Sets the rule and the protocol together because either alone refuses nothing. Facts come in and
// go out by value, so the helpers nest: listed(usb()) is a USB volume that is also on the list.
Facts usb(Facts f = {})
{
    f.blockUSB = true;
    f.protocol = QStringLiteral("USB");
    return f;
}

// Replaces the whole set with the one key made of the default UUIDs. A case that changes either
// UUID afterwards therefore no longer matches the list.
Facts listed(Facts f = {})
{
    f.listed = {kListedKey};
    return f;
}

} // namespace

TEST(MountApprovalDecision, DecidesInTheFixedOrder)
{
    // The counters come last and default to -1, so a row may leave them out and check the verdict
    // alone, as the row for another disk does.
    struct Case {
        const char *name;
        Facts facts;
        MountApprovalDecision expected;
        // -1: not checked
        int consume = -1, protocol = -1, listedCalls = -1, automatic = -1;
    };
    // Listed, on USB and approved at once: four zero counts then show that the image rule comes
    // before all of these, and that an image does not use up a waiting approval.
    Facts image = listed(usb());
    image.isDiskImage = true;
    image.approval = true;
    // Both blocking rules would refuse this volume, so passing with no protocol read and no
    // look-up shows that the approval ends the decision.
    Facts approvedListed = listed(usb());
    approvedListed.approval = true;
    // The protocol says USB but the rule is off. The refusal comes from the list, hence
    // dissent(true), and the protocol counter stays at 0.
    Facts usbOff = listed();
    usbOff.protocol = QStringLiteral("USB");
    Facts otherBus = usb();
    otherBus.protocol = QStringLiteral("PCI-Express");
    // The protocol is asked for once and has no answer; an unknown bus counts as not USB, so the
    // mount passes.
    Facts noBus = usb();
    noBus.protocol = std::nullopt;
    // Without a volume UUID no key can be built, so the list is not consulted although it holds an
    // entry. The USB rule still refuses, and dissent(false) says the list was not the reason.
    Facts noUUID = listed(usb());
    noUUID.volumeUUID = std::nullopt;
    Facts noUUIDNotUSB = listed();
    noUUIDNotUSB.volumeUUID = std::nullopt;
    // The key would match, but a UUID shared by several volumes cannot tell which one was meant,
    // so the look-up is skipped and the mount passes.
    Facts shared = listed();
    shared.duplicate = true;
    Facts sharedUSB = listed(usb());
    sharedUSB.duplicate = true;
    // Only the first block differs from kDisk, which is enough to give another key: blocking a
    // volume on one disk does not block a copy of it on another.
    Facts otherDisk = listed();
    otherDisk.diskUUID = QStringLiteral("99999999-2222-3333-4444-555555555555");
    // Starts from plain facts rather than listed(), because the entry must carry NONE in place of
    // the missing disk UUID.
    Facts noDiskUUID;
    noDiskUUID.diskUUID = std::nullopt;
    noDiskUUID.listed = {QStringLiteral("NONE-") + kVolume};
    // The key built from the facts keeps the capital letters of kVolume, so it is not found among
    // lower-cased entries.
    Facts lowerCaseKey;
    lowerCaseKey.listed = {kListedKey.toLower()};
    // This and the next two cases vary two switches on a listed volume. Allowed and late passes,
    // allowed but early is refused, and late but not allowed is refused without asking whether the
    // mount was automatic.
    Facts requestedLate = listed();
    requestedLate.allowRequested = true;
    requestedLate.automatic = false;
    Facts requestedEarly = listed();
    requestedEarly.allowRequested = true;
    requestedEarly.automatic = true;
    Facts requestedOff = listed();
    requestedOff.automatic = false;
    // The exemption for late requests covers the USB rule as well as the list.
    Facts usbRequestedLate = usb();
    usbRequestedLate.allowRequested = true;
    usbRequestedLate.automatic = false;

    const Case cases[] = {
        {"a disk image is never blocked and nothing else is asked", image, MountApprovalDecision::allow(Reason::diskImage),
         0, 0, 0, 0},
        {"an announced mount passes with requested mounts off", approvedListed,
         MountApprovalDecision::allow(Reason::approvedByLarkspire), 1, 0, 0, 0},
        {"USB blocking off never reads the protocol", usbOff, MountApprovalDecision::dissent(true), 1, 0, 1, -1},
        {"nothing blocks", {}, MountApprovalDecision::allow(Reason::notBlocked), 1, 0, 1, 0},
        {"a USB volume is refused as USB", usb(), MountApprovalDecision::dissent(false), 1, 1, 1, 0},
        {"another bus passes", otherBus, MountApprovalDecision::allow(Reason::notBlocked), 1, 1, -1, 0},
        {"an unknown bus passes", noBus, MountApprovalDecision::allow(Reason::notBlocked), 1, 1, -1, 0},
        {"listed and USB: refused as listed", listed(usb()), MountApprovalDecision::dissent(true), 1, 1, 1, 0},
        {"no UUID: only the USB rule", noUUID, MountApprovalDecision::dissent(false), -1, 1, 0, -1},
        {"no UUID and not USB passes", noUUIDNotUSB, MountApprovalDecision::allow(Reason::notBlocked), -1, -1, 0, -1},
        {"a shared UUID is not looked up", shared, MountApprovalDecision::allow(Reason::notBlocked), -1, -1, 0, -1},
        {"a shared UUID on USB is refused as USB", sharedUSB, MountApprovalDecision::dissent(false), -1, 1, 0, -1},
        {"the same volume on another disk passes", otherDisk, MountApprovalDecision::allow(Reason::notBlocked)},
        {"a disk without UUID is keyed NONE", noDiskUUID, MountApprovalDecision::dissent(true)},
        {"keys compare with letter case", lowerCaseKey, MountApprovalDecision::allow(Reason::notBlocked)},
        {"requested late passes", requestedLate, MountApprovalDecision::allow(Reason::requestedMount), -1, -1, -1, 1},
        {"requested early is refused", requestedEarly, MountApprovalDecision::dissent(true), -1, -1, -1, 1},
        {"requested mounts off never asks whether automatic", requestedOff, MountApprovalDecision::dissent(true), -1,
         -1, -1, 0},
        {"a late request of a USB volume passes", usbRequestedLate, MountApprovalDecision::allow(Reason::requestedMount)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        const MountApprovalDecision got = decide(c.facts, calls);
        EXPECT_EQ(got, c.expected) << qPrintable(got.description());
        // A negative expectation means the row makes no claim about this counter, so the
        // comparison is skipped.
        if (c.consume >= 0) {
            EXPECT_EQ(calls.consume, c.consume);
        }
        if (c.protocol >= 0) {
            EXPECT_EQ(calls.protocol, c.protocol);
        }
        if (c.listedCalls >= 0) {
            EXPECT_EQ(calls.listed, c.listedCalls);
        }
        if (c.automatic >= 0) {
            EXPECT_EQ(calls.automatic, c.automatic);
        }
    }
}

// With sleep held, the approval is the single question asked, and without one the answer is a
// refusal whatever the other facts say.
TEST(MountApprovalDecision, FromWillSleepToWakeOnlyAnAnnouncedMountPasses)
{
    struct Case {
        const char *name;
        Facts facts;
        MountApprovalDecision expected;
        int consume;
    };
    // Works on a copy, so the facts declared below stay awake and can be put to the ordinary rules
    // at the end of the test.
    auto held = [](Facts f) {
        f.sleepHeld = true;
        return f;
    };
    Facts image;
    image.isDiskImage = true;
    Facts announced = listed(usb());
    announced.approval = true;
    Facts requestedLate = listed();
    requestedLate.allowRequested = true;
    requestedLate.automatic = false;
    // Awake, an image passes before the approval is looked at. Here the approval is consumed once,
    // because being an image no longer helps.
    Facts imageAnnounced = image;
    imageAnnounced.approval = true;
    const Case cases[] = {
        {"a stick nothing blocks", held({}), MountApprovalDecision::dissentForSleep(), 1},
        {"a disk image", held(image), MountApprovalDecision::dissentForSleep(), 1},
        {"a USB stick with USB blocking on", held(usb()), MountApprovalDecision::dissentForSleep(), 1},
        {"a listed volume", held(listed()), MountApprovalDecision::dissentForSleep(), 1},
        {"another program's late request", held(requestedLate), MountApprovalDecision::dissentForSleep(), 1},
        {"the application's own mount, announced", held(announced),
         MountApprovalDecision::allow(Reason::approvedByLarkspire), 1},
        {"an announced disk image", held(imageAnnounced), MountApprovalDecision::allow(Reason::approvedByLarkspire),
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        const MountApprovalDecision got = decide(c.facts, calls);
        EXPECT_EQ(got, c.expected) << qPrintable(got.description());
        EXPECT_EQ(calls.consume, c.consume);
        // Nothing else is worth a registry read or a list look-up then.
        EXPECT_EQ(calls.protocol + calls.listed + calls.duplicate + calls.automatic, 0);
        // Holds for the listed volume too: a refusal for the sleep must not be reported as one
        // caused by the list.
        EXPECT_FALSE(got.blockedByList());
    }
    // A refusal for the sleep is told apart from the blocking rules' own.
    EXPECT_NE(MountApprovalDecision::dissentForSleep(), MountApprovalDecision::dissent(false));
    EXPECT_TRUE(MountApprovalDecision::dissentForSleep().heldForSleep());
    EXPECT_FALSE(MountApprovalDecision::dissent(true).heldForSleep());
    EXPECT_EQ(MountApprovalDecision::dissentForSleep().description(), QStringLiteral("dissent(heldForSleep)"));

    // Awake again, the same facts meet the ordinary rules.
    Calls calls;
    EXPECT_EQ(decide(usb(), calls), MountApprovalDecision::dissent(false));
    // The image refused above now passes, so the earlier refusal came from the sleep flag and
    // nothing else.
    EXPECT_EQ(decide(image, calls), MountApprovalDecision::allow(Reason::diskImage));
}

// Counters cannot show sequence, so here each callback appends its name to one list. SATA passes
// the USB rule and no key is blocked, which lets the decision run through all its checks.
TEST(MountApprovalDecision, ReadsTheProtocolBeforeTheList)
{
    QStringList order;
    MountApprovalDecision::Input in;
    in.consumeApproval = [&] { order << "consume"; return false; };
    in.blockUSBAutoMount = true;
    in.busProtocol = [&] { order << "protocol"; return std::optional<QString>(QStringLiteral("SATA")); };
    in.volumeUUID = kVolume;
    in.isDuplicateUUID = [&] { order << "duplicate"; return false; };
    in.isBlockedVolumeID = [&](const QString &) { order << "listed"; return false; };
    in.isAutomaticMount = [&] { order << "automatic"; return true; };
    EXPECT_EQ(MountApprovalDecision::decide(in), MountApprovalDecision::allow(Reason::notBlocked));
    // The duplicate question precedes the look-up because its answer decides whether there is a
    // key to look up. The automatic question is absent, since this mount passes without it.
    EXPECT_EQ(order, QStringList({"consume", "protocol", "duplicate", "listed"}));
}

// Spaces and tabs around the text are ignored, as is letter case, but then the whole text must
// match: "USB 3" and "SecureDigital" fail. A trailing line feed is not trimmed, so "USB\n" fails
// too.
TEST(MountApprovalDecision, RecognisesUSBAndSDProtocols)
{
    const struct {
        QString text;
        bool expected;
    } cases[] = {
        {QStringLiteral("USB"), true},
        {QStringLiteral(" usb "), true},
        {QStringLiteral("\tUsb\t"), true},
        {QStringLiteral("SD"), true},
        {QStringLiteral("sd"), true},
        {QStringLiteral("Secure Digital"), true},
        {QStringLiteral("secure digital "), true},
        {QStringLiteral("USB\n"), false},
        {QStringLiteral("SATA"), false},
        {QStringLiteral("Thunderbolt"), false},
        {QStringLiteral("USB 3"), false},
        {QStringLiteral("SecureDigital"), false},
        {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MountApprovalDecision::isUSBOrSDProtocol(c.text), c.expected) << qPrintable(c.text);
}

// The last argument says whether the volume UUID is shared. A shared or missing volume UUID gives
// no key at all, while a missing disk UUID still gives one, with NONE in its place.
TEST(MountApprovalDecision, BlockedVolumeID)
{
    EXPECT_EQ(MountApprovalDecision::blockedVolumeID(kVolume, kDisk, false), kListedKey);
    EXPECT_EQ(MountApprovalDecision::blockedVolumeID(kVolume, std::nullopt, false), QStringLiteral("NONE-") + kVolume);
    EXPECT_EQ(MountApprovalDecision::blockedVolumeID(kVolume, kDisk, true), std::nullopt);
    EXPECT_EQ(MountApprovalDecision::blockedVolumeID(std::nullopt, kDisk, false), std::nullopt);
}
