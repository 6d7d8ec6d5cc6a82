/*
 * Pins down how log lines are formatted and stored, how stale results are refused, how work is put
 * off until the event loop runs and how property lists are decoded. The log's entry list is shared
 * by the whole process, so a test that counts entries empties it first and then expects exactly
 * one. The decoding tests lean on that list too: a rejected input shows up both as an absent
 * result and as a single logged line.
 */
#include "Utilities/LatestResultGate.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/PlistDecoding.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(LogFormat, SpecifiersAndPrivacy)
{
    struct Case {
        const char *format;
        std::initializer_list<LogArg> args;
        bool reveal;
        const char *expected;
    };
    // Without a privacy word a string is hidden but an integer is shown: with reveal off, "plain
    // %s" gives <private> while d=%d prints 7. A doubled percent sign takes no argument, so 1.5
    // still reaches %.2f and prints as 1.50.
    const Case cases[] = {
        {"a %{public}s b", {"x"}, false, "a x b"},
        {"a %{private}s b", {"secret"}, false, "a <private> b"},
        {"a %{private}s b", {"secret"}, true, "a secret b"},
        {"plain %s", {"secret"}, false, "plain <private>"},
        {"n=%{public}ld d=%d", {42L, 7}, false, "n=42 d=7"},
        {"b=%{bool,public}d", {true}, false, "b=true"},
        {"100%% %{public}.2f", {1.5}, false, "100% 1.50"},
        {"missing %{public}s", {}, false, "missing <missing>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Log::format(c.format, c.args, c.reveal), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Log, SubsystemFallsBackAndEntriesAreKept)
{
    Log::setBundleIdentifier({});
    EXPECT_EQ(Log::subsystem(), QStringLiteral("com.tarnwick.larkspire"));
    Log::clearEntries();
    Log::shell().error("hello %{public}s", {"world"});
    const auto entries = Log::entries();
    // Stops the test here, because entries[0] below would be out of range on an empty list.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].category, QStringLiteral("shell"));
    EXPECT_EQ(entries[0].message, QStringLiteral("hello world"));
    EXPECT_EQ(entries[0].level, LogLevel::Error);
}

TEST(LatestResultGate, OnlyNewerResultsApply)
{
    LatestResultGate gate;
    const auto t1 = gate.issue();
    const auto t2 = gate.issue();
    // Applying t2 first makes t1 stale, even though t1 itself was never applied.
    EXPECT_TRUE(gate.tryApply(t2));
    EXPECT_FALSE(gate.tryApply(t1));

    LatestResultGate inOrder;
    const auto a = inOrder.issue();
    const auto b = inOrder.issue();
    EXPECT_TRUE(inOrder.tryApply(a));
    EXPECT_TRUE(inOrder.tryApply(b));
}

TEST(MainQueue, PerformRunsAfterCallerReturns)
{
    bool ran = false;
    MainQueue::perform([&] { ran = true; });
    EXPECT_FALSE(ran);
    QElapsedTimer t;
    t.start();
    // The queued task runs only while events are processed. The limit of two seconds turns a lost
    // task into a failed expectation instead of an endless loop.
    while (!ran && t.elapsed() < 2000)
        QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(PlistDecoding, RejectsBadInputWithOneLine)
{
    struct Case {
        QByteArray bytes;
        const char *expectedLine;
    };
    // The first two inputs fail to parse; the third parses, but its root is an array, which has
    // its own message.
    const Case cases[] = {
        {QByteArray(), "Could not parse the property list for ctx:"},
        {QByteArray("not a plist"), "Could not parse the property list for ctx:"},
        {QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>"),
         "Property list for ctx is not a dictionary"},
    };
    for (const Case &c : cases) {
        Log::clearEntries();
        EXPECT_FALSE(PlistDecoding::decode(c.bytes, QStringLiteral("ctx")).has_value());
        const auto entries = Log::entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].category, QStringLiteral("mounter"));
        EXPECT_TRUE(entries[0].message.startsWith(QString::fromUtf8(c.expectedLine))) << entries[0].message.toStdString();
    }
}

TEST(PlistDecoding, ReadsTypedValues)
{
    const QByteArray xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                           "<key>s</key><string>x</string><key>b</key><true/>"
                           "<key>i</key><integer>-5</integer><key>r</key><real>1.5</real>"
                           "</dict></plist>";
    const auto dict = PlistDecoding::decode(xml, QStringLiteral("t"));
    ASSERT_TRUE(dict.has_value());
    EXPECT_EQ(dict->value("s").toString(), QStringLiteral("x"));
    // The stored type is checked, since a number or a string could also convert to true.
    EXPECT_EQ(dict->value("b").typeId(), QMetaType::Bool);
    EXPECT_EQ(dict->value("i").toLongLong(), -5);
    EXPECT_EQ(dict->value("r").toDouble(), 1.5);
}
