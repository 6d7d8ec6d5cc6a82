/*
 * Checks that settings survive in a property list on disk, even when the file is damaged, readable
 * by others or rewritten by another program, and that notifications arrive at once. The settings
 * tests work on a path in a temporary directory. They change the file through the object or behind
 * its back, then judge the outcome by a second object, by the parsed file or by its raw bytes, as
 * the first object could answer from memory. Where the name of a set-aside copy matters, a fixed
 * clock is passed in. Observers are connected after the set-up writes, so they record later
 * changes alone.
 */
#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Utilities/PropertyList.h"
#include "support/TestWaiting.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <cstdio>
#include <limits>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(UserDefaults, RoundTripsTypedValuesThroughTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    {
        // The inner scope ends this object before the file is read again, so the values below can
        // come from the file alone.
        UserDefaults d(path);
        d.setValue("b", true);
        d.setValue("i", 30);
        d.setValue("s", QStringLiteral("x"));
        d.setValue("l", QStringList{"a", "b"});
        // The length is given because the first byte is NUL: without it the array would be built
        // as a C string and end up empty.
        d.setValue("data", QByteArray("\x00\x01", 2));
    }
    UserDefaults d(path);
    EXPECT_TRUE(d.boolValue("b"));
    EXPECT_EQ(d.integerValue("i"), 30);
    EXPECT_EQ(d.stringValue("s"), QStringLiteral("x"));
    EXPECT_EQ(d.stringListValue("l"), (QStringList{"a", "b"}));
    EXPECT_EQ(d.dataValue("data"), QByteArray("\x00\x01", 2));
    // A value of another type reads as absent; the string "x" is not handed out as bytes.
    EXPECT_FALSE(d.dataValue("s").has_value());
}

TEST(UserDefaults, TheSettingsFileIsTheOwnersAlone)
{
    // Testing permissions against this mask is true as soon as one of the four bits is set.
    // EXPECT_FALSE below therefore demands that all four are clear, while the ASSERT_TRUE in the
    // set-up needs just one of them.
    constexpr QFileDevice::Permissions othersMayRead =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    QTemporaryDir dir;
    struct Case {
        const char *what;
        /// The file as it was before this build touched it; none: no file yet.
        std::optional<QFileDevice::Permissions> before;
        bool writes;
    };
    const Case cases[] = {
        {"a new file", std::nullopt, true},
        {"an older file written to", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ReadOther,
         true},
        {"an older file only read", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::WriteGroup | QFileDevice::ReadOther,
         false},
    };
    // Numbers the files prefs-1.plist to prefs-3.plist, so no case inherits the permissions that
    // an earlier one left.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("prefs-%1.plist").arg(++n));
        if (c.before) {
            // The temporary object writes the file and is gone at the end of the statement. The
            // file has to exist before its permissions can be loosened, and they must be loosened
            // before the object under test opens it.
            UserDefaults(path).setValue("seed", true);
            ASSERT_TRUE(QFile::setPermissions(path, *c.before));
            ASSERT_TRUE(QFile::permissions(path) & othersMayRead);
        }
        // For the case that does not write, this constructor is the only step that can tighten the
        // permissions.
        UserDefaults d(path);
        if (c.writes)
            d.setValue("b", true);
        EXPECT_FALSE(QFile::permissions(path) & othersMayRead);
        EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOwner);
        EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    }
}

// Opening a file that does not parse gives empty settings, not a failure, and moves the old bytes
// to a copy whose path the object reports. The original path is then free for new settings.
TEST(UserDefaults, DamagedFileIsSetAsideNotLost)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<plist><dict><key>x</key>");
    // Closing flushes the buffered bytes; f is still in scope, so without this the constructor
    // below might find an empty file.
    f.close();
    UserDefaults d(path);
    EXPECT_TRUE(d.keys().isEmpty());
    ASSERT_TRUE(d.damagedCopy().has_value());
    QFile kept(*d.damagedCopy());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("<plist><dict><key>x</key>"));
    d.setValue("a", 1);
    // A second object shows that the new value reached the file and that the file parses again.
    UserDefaults again(path);
    EXPECT_EQ(again.integerValue("a"), 1);
}

// Gives an empty array when the fixture cannot be opened. A test that needs the damage should
// assert that the result is not empty, or it would run on an empty settings file.
QByteArray hostileFixture(const char *name)
{
    QFile file(QStringLiteral(LARKSPIRE_FIXTURES_DIR "/hostile/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file. The bytes are flushed when f goes out of scope, so a caller can read
// them as soon as this returns. ASSERT_TRUE leaves only this helper, not the calling test, and
// needs the void return type.
void writeDefaultsFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(UserDefaults, ANulDocumentIsSetAsideUnderATimeStampAndFoundOnlyOnce)
{
    // The same rule holds for both encodings, XML and binary, and for a NUL in a value as well as
    // in a key.
    for (const char *name : {"nul-in-string.xml", "nul-in-key.bplist"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString path = dir.filePath("prefs.plist");
        const QByteArray damaged = hostileFixture(name);
        ASSERT_FALSE(damaged.isEmpty());
        writeDefaultsFile(path, damaged);
        // The copy is named after this clock in UTC: 4 March 2026, 05:06:07 becomes
        // 20260304T050607Z.
        const auto now = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc()); };
        UserDefaults d(path, now);
        EXPECT_TRUE(d.keys().isEmpty());
        EXPECT_EQ(d.damagedCopy(), dir.filePath("prefs.plist.damaged-20260304T050607Z"));
        QFile kept(dir.filePath("prefs.plist.damaged-20260304T050607Z"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), damaged);
        // The damaged file was moved, so the next start has nothing to report.
        EXPECT_FALSE(QFile::exists(path));
        UserDefaults next(path, now);
        EXPECT_FALSE(next.damagedCopy().has_value());
    }
}

// The static read has no side effects: it does not create a missing file, move a damaged one or
// tighten permissions, all of which would show in the checks below. Whatever cannot be read comes
// back as an invalid QVariant.
TEST(UserDefaults, ReadingOneValueOnlyLeavesTheFileAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    {
        UserDefaults d(path);
        d.setValue("AppleLanguages", QStringList{"fr"});
    }
    EXPECT_EQ(UserDefaults::readValueOnly(path, "AppleLanguages").toStringList(), QStringList{"fr"});
    EXPECT_FALSE(UserDefaults::readValueOnly(path, "missing").isValid());
    EXPECT_FALSE(UserDefaults::readValueOnly(dir.filePath("none.plist"), "AppleLanguages").isValid());

    // Damaged and readable by others: not set aside, not made private.
    writeDefaultsFile(path, "<plist><dict><key>AppleLanguages</key>");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    EXPECT_FALSE(UserDefaults::readValueOnly(path, "AppleLanguages").isValid());
    // The listing proves two things: no damaged copy was made, and asking for none.plist did not
    // create it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"prefs.plist"});
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOther);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("<plist><dict><key>AppleLanguages</key>"));
}

TEST(UserDefaults, EachDamageKeepsItsOwnCopyAndTheNewestFiveStay)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    // Seven damages: two in the same second, so one copy carries a suffix.
    const QList<QTime> times = {QTime(1, 0, 0), QTime(2, 0, 0), QTime(3, 0, 0), QTime(4, 0, 0),
                                QTime(5, 0, 0), QTime(5, 0, 0), QTime(6, 0, 0)};
    // Each round damages the file anew and opens it once. The round number in the bytes tells
    // later which damage a copy holds.
    for (qsizetype i = 0; i < times.size(); ++i) {
        writeDefaultsFile(path, "damaged " + QByteArray::number(i));
        const QDateTime at(QDate(2026, 1, 2), times[i], QTimeZone::utc());
        // The clock captures its time by value, so it does not depend on the loop's variable.
        UserDefaults d(path, [at] { return at; });
        ASSERT_TRUE(d.damagedCopy().has_value());
    }
    // Sorted by name, the copies also stand in order of time, and the bare name comes before the
    // same name with "-2". Of the seven, those of 01:00 and 02:00 have been dropped.
    const QStringList copies = QDir(dir.path()).entryList({"prefs.plist.damaged-*"}, QDir::Files, QDir::Name);
    EXPECT_EQ(copies, (QStringList{"prefs.plist.damaged-20260102T030000Z", "prefs.plist.damaged-20260102T040000Z",
                                   "prefs.plist.damaged-20260102T050000Z", "prefs.plist.damaged-20260102T050000Z-2",
                                   "prefs.plist.damaged-20260102T060000Z"}));
    // Rounds 4 and 5 share 05:00:00. Round 4 took the plain name, so the suffixed copy must hold
    // "damaged 5"; anything else would mean that one copy overwrote the other.
    QFile last(dir.filePath("prefs.plist.damaged-20260102T050000Z-2"));
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    EXPECT_EQ(last.readAll(), QByteArray("damaged 5"));
}

TEST(UserDefaults, AnIntegerSettingOutOfRangeReadsAsAbsent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    // A number too large for an integer is no damage: the file still parses and nothing is set
    // aside, only the caller's default of 90 is returned.
    writeDefaultsFile(path, hostileFixture("huge-real-setting.xml"));
    UserDefaults fromFile(path);
    EXPECT_FALSE(fromFile.damagedCopy().has_value());
    EXPECT_EQ(fromFile.integerValue("lowSpaceWarningPercent", 90), 90);

    UserDefaults d;
    // The edges a range check can miss: NaN compares false with both limits, 9.3e18 lies just
    // above the largest signed 64-bit value of about 9.22e18, and the largest quint64 would turn
    // into -1 in a plain signed cast.
    const QList<QVariant> outOfRange = {1e300, -1e300, std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity(), 9.3e18,
                                        QVariant::fromValue(std::numeric_limits<quint64>::max())};
    for (const QVariant &value : outOfRange) {
        SCOPED_TRACE(qPrintable(value.toString()));
        d.setValue("n", value);
        EXPECT_EQ(d.integerValue("n", 42), 42);
    }
    // A fraction within range is cut towards zero: -3.9 gives -3, where rounding or flooring would
    // give -4.
    d.setValue("n", -3.9);
    EXPECT_EQ(d.integerValue("n", 42), -3);
}

namespace {

/// Writes the settings file as another program does (`defaults write`, an
/// editor): a new file renamed over the old one.
void writeFromOutside(const QString &path, const QByteArray &bytes)
{
    // The new file lies beside the old one, so the rename stays within one file system and swaps
    // the file in a single step.
    const QString fresh = path + QStringLiteral(".outside");
    writeDefaultsFile(fresh, bytes);
    // std::rename replaces an existing target, which QFile::rename refuses to do.
    ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()), 0);
}

// Reads the file without going through UserDefaults, so it shows what is on disk and not what an
// object remembers. A missing or unreadable file and an empty one look alike here: all give an
// empty map.
QVariantMap fileValues(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const auto parsed = PropertyList::parse(file.readAll());
    return parsed ? parsed->toMap() : QVariantMap();
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(UserDefaults, AChangeWrittenFromOutsideReachesTheObserversOfTheKeysItChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    UserDefaults d(path);
    d.setValue("a", 1);
    d.setValue("b", QStringLiteral("x"));
    d.setValue("gone", true);
    QStringList seen;
    QObject::connect(&d, &UserDefaults::changed, [&](const QString &key) { seen.append(key); });

    // Starting from the current contents keeps "b" equal, so the outside write changes one key,
    // adds one and removes one.
    QVariantMap outside = fileValues(path);
    outside.insert("a", 2);
    outside.insert("c", true);
    outside.remove("gone");
    writeFromOutside(path, PropertyList::toXml(outside));
    // The change is noticed only while events are processed, hence the wait. It ends at three or
    // more keys; the exact comparison below catches a surplus one.
    ASSERT_TRUE(test::spinUntil([&] { return seen.size() >= 3; }, 1000)) << qPrintable(seen.join(u','));
    // Sorted because the order among keys changed together is not part of what is tested.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{"a", "c", "gone"})); // "b" stayed as it was
    EXPECT_EQ(d.integerValue("a"), 2);
    EXPECT_TRUE(d.boolValue("c"));
    EXPECT_FALSE(d.contains("gone"));

    // Our own writes are no change from outside: they tell their own key alone.
    seen.clear();
    // The signal comes from within setValue: the list is checked right after, with no events
    // processed in between.
    d.setValue("b", QStringLiteral("y"));
    EXPECT_EQ(seen, QStringList{"b"});
    // A second change from outside is followed as well (the watch moved to the new file).
    outside = fileValues(path);
    outside.insert("a", 3);
    writeFromOutside(path, PropertyList::toXml(outside));
    // "b" from our own write is already in the list, so a size of two means that one more key has
    // arrived.
    ASSERT_TRUE(test::spinUntil([&] { return seen.size() >= 2; }, 1000));
    EXPECT_EQ(seen, (QStringList{"b", "a"}));
    EXPECT_EQ(d.integerValue("a"), 3);
}

TEST(UserDefaults, AWriteMergesIntoTheFileAsItIsThen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    UserDefaults d(path);
    d.setValue("mine", 1);
    d.setValue("both", QStringLiteral("ours"));
    QStringList seen;
    QObject::connect(&d, &UserDefaults::changed, [&](const QString &key) { seen.append(key); });

    // Written from outside and not yet noticed (no event loop ran): our next
    // write keeps it, takes it in and tells its observers; the key we write is ours.
    QVariantMap outside = fileValues(path);
    outside.insert("theirs", true);
    outside.insert("both", QStringLiteral("theirs"));
    writeFromOutside(path, PropertyList::toXml(outside));
    // Both sides changed "both", yet it is told once, after "theirs": changes taken in from the
    // file come first, then the key being written.
    d.setValue("both", QStringLiteral("ours again"));
    EXPECT_EQ(seen, (QStringList{"theirs", "both"}));
    EXPECT_TRUE(d.boolValue("theirs"));
    EXPECT_EQ(fileValues(path),
              (QVariantMap{{"mine", qint64(1)}, {"both", QStringLiteral("ours again")}, {"theirs", true}}));

    // A key removed from outside stays removed when we write another.
    outside = fileValues(path);
    outside.remove("theirs");
    writeFromOutside(path, PropertyList::toXml(outside));
    // Removing merges just as writing does. Were the whole remembered map written back instead,
    // "theirs" would return to the file.
    d.remove("mine");
    EXPECT_FALSE(d.contains("theirs"));
    EXPECT_EQ(fileValues(path), (QVariantMap{{"both", QStringLiteral("ours again")}}));
}

TEST(UserDefaults, ADamagedFileFromOutsideKeepsTheSettingsAndItsBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    const auto now = [] { return QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9), QTimeZone::utc()); };
    UserDefaults d(path, now);
    d.setValue("a", 1);
    QStringList seen;
    QObject::connect(&d, &UserDefaults::changed, [&](const QString &key) { seen.append(key); });
    // The log is shared by the whole process; clearing it keeps earlier entries from satisfying
    // the search below.
    Log::clearEntries();

    const QByteArray damaged("<plist><dict><key>a</key>");
    writeFromOutside(path, damaged);
    // Called directly, so the test need not wait for the change to be noticed.
    d.reload();
    EXPECT_EQ(d.integerValue("a"), 1);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(fileBytes(path), damaged); // neither wiped nor moved
    bool logged = false;
    for (const LogEntry &entry : Log::entries())
        logged |= entry.level == LogLevel::Error && entry.message.contains("cannot be read")
            && entry.message.contains("settings in use are kept");
    EXPECT_TRUE(logged);

    // Our next write keeps the damaged bytes aside and writes the settings in use.
    d.setValue("b", 2);
    // "a" can come only from memory here, as the damaged file yielded no values.
    EXPECT_EQ(fileValues(path), (QVariantMap{{"a", qint64(1)}, {"b", qint64(2)}}));
    // An assertion, because the next line dereferences the optional.
    ASSERT_EQ(d.damagedCopy(), dir.filePath("prefs.plist.damaged-20260506T070809Z"));
    EXPECT_EQ(fileBytes(*d.damagedCopy()), damaged);
}

TEST(NotificationCenter, DeliversSynchronouslyAndStopsWithContext)
{
    PlatformScope scope;
    auto &center = NotificationCenter::defaultCenter();
    int calls = 0;
    QString seen;
    // Owned by the test and deleted by hand below, since the end of this object is what ends the
    // observation.
    auto *context = new QObject;
    center.addObserver("n", context, [&](const Notification &n) {
        ++calls;
        seen = n.userInfo.value("deviceIdentifier").toString();
    });
    center.post("n", {{"deviceIdentifier", "disk4s1"}});
    // No event loop runs between posting and this check, so the observer must have been called
    // inside post.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, QStringLiteral("disk4s1"));
    center.post("other");
    delete context;
    center.post("n");
    // Still one call: this covers both the post under another name and the one after the context
    // was deleted.
    EXPECT_EQ(calls, 1);
}
