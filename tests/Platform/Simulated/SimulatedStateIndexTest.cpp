// The simulated Mac's disk index: a tool that asks about one medium reads the
// index and that disk only, and must find exactly what the whole state finds.

#include "support/SimulatedMac.h"

#include "state/Media.h"
#include "state/StateIndex.h"
#include "state/StateStore.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace larkspire;
using namespace larkspire::simmac;

namespace {

/// What an identifier names: nothing, or a medium's kind, device and disk.
std::string resolved(const State &s, const QString &identifier)
{
    // The text holds kind, device name and disk label but no list position, because a state read
    // for one disk has that disk at another position than the whole state may have.
    const auto media = Media::byIdentifier(s, identifier);
    // A miss gives text as well, so an identifier that names nothing can be compared between two
    // states like any other.
    if (!media)
        return "not found";
    return std::to_string(int(media->kind)) + ' ' + media->bsdName(s).toStdString() + " on " +
           media->diskIn(s).label.toStdString();
}

// forgetParsedStates is static, so what it clears belongs to the process and not to one test.
// Clearing it before and after each test keeps a state parsed for one simulated Mac from reaching
// the next test.
class SimulatedStateIndex : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mac.isValid()) << mac.error().toStdString();
        StateStore::forgetParsedStates();
    }
    void TearDown() override { StateStore::forgetParsedStates(); }

    /// The whole state, read afresh (which also writes the index).
    std::shared_ptr<const StateView> whole()
    {
        // The first call makes view() go back to the files. The second one, after the read, makes
        // a later viewFor() do the same instead of finding the whole state in memory. The caller's
        // shared pointer keeps the returned view alive.
        StateStore::forgetParsedStates();
        auto view = store.view();
        StateStore::forgetParsedStates();
        return view;
    }

    /// Every name a call can give a medium of `s`, in the spellings diskutil accepts.
    static QStringList identifiersOf(const State &s)
    {
        // These name no medium: a miss has to come out the same from the index as from the whole
        // state.
        QStringList ids{QStringLiteral("nothing"), QString(), QStringLiteral("/Volumes/Nothing")};
        for (int d = 0; d < s.disks.size(); ++d) {
            for (const MediaRef &m : Media::mediaOf(s, d)) {
                const QString bsd = m.bsdName(s);
                // For disk2s1 this adds disk2s1, /dev/disk2s1, /dev/rdisk2s1 and the plain name
                // with blanks around it.
                ids << bsd << QStringLiteral("/dev/") + bsd << QStringLiteral("/dev/r") + bsd
                    << QStringLiteral("  ") + bsd + QStringLiteral(" ");
                if (const Snapshot *snap = m.snapshotIn(s))
                    ids << snap->mountPoint;
                else if (const Volume *v = m.volumeIn(s))
                    ids << v->mountPoint << v->mountPoint + QStringLiteral("//") << v->mountPoint + QStringLiteral("/ /")
                        << v->uuid << v->uuid.toLower();
                if (m.kind == MediaKind::Partition)
                    ids << m.partitionIn(s)->diskUUID.toLower();
                if (m.kind == MediaKind::Container)
                    ids << m.containerIn(s)->uuid;
            }
        }
        // A volume with an empty mount point turns into "//" above, which spells the root and not
        // that volume. A volume mounted at "/" gives "///" and stays in the list.
        ids.removeAll(QStringLiteral("//"));
        return ids;
    }

    SimulatedMac mac;
    // Declared after mac, since its initializer needs mac.root() and members are initialized in
    // the order of declaration.
    StateStore store{Folder(mac.root())};
};

} // namespace

TEST_F(SimulatedStateIndex, EveryIdentifierNamesWhatTheWholeStateNames)
{
    // Text that a scan for the disks' bounds could trip over.
    ASSERT_TRUE(mac.editState([](QJsonObject &s) {
        QJsonArray disks = s.value("disks").toArray();
        // Two disks are needed because the last part of the test copies a UUID from disk 1 to disk
        // 0.
        ASSERT_GE(disks.size(), 2);
        QJsonObject first = disks[0].toObject();
        // The brackets do not balance, and in JSON the quote and the backslash are escaped. A scan
        // that counted brackets inside strings, or ended the string at the escaped quote, would
        // get the bounds of this disk and the following ones wrong.
        first.insert("mediaName", "Brackets ] } \" \\ [ {");
        disks[0] = first;
        s.insert("disks", disks);
    }));
    // Read only after the edit, so that the index written along with it belongs to the edited
    // state.
    auto full = whole();
    ASSERT_TRUE(full);
    // The index has to match the identity of state.json as it is on disk now; otherwise the
    // lookups below would not test the index at all.
    ASSERT_TRUE(StateIndex::describes(mac.path("/run/state.index"), [&] {
        struct stat st {};
        ::stat(QFile::encodeName(mac.path("/state.json")).constData(), &st);
        return FileIdentity::of(st);
    }()));
    QStringList ids = identifiersOf(full->state());
    // Guards the loop against passing on a list with hardly anything in it.
    ASSERT_GT(ids.size(), 40);
    int fromOneDisk = 0;
    for (const QString &id : ids) {
        const auto partial = store.viewFor(id);
        ASSERT_TRUE(partial) << id.toStdString();
        EXPECT_EQ(resolved(partial->state(), id), resolved(full->state(), id)) << '"' << id.toStdString() << '"';
        // Only the disks may be cut down in a partial state; faults and servers must be there in
        // full.
        EXPECT_EQ(partial->state().faults.size(), full->state().faults.size());
        EXPECT_EQ(partial->state().servers.size(), full->state().servers.size());
        // At most one disk, not exactly one, because an identifier that names nothing needs none.
        fromOneDisk += partial->state().disks.size() <= 1 ? 1 : 0;
    }
    // The index was used, not the whole state each time.
    EXPECT_EQ(fromOneDisk, ids.size());

    // A UUID on two disks: resolved on the whole state.
    const QString shared = full->state().disks[1].partitions.value(0).diskUUID;
    // value(0) gives a default partition when disk 1 has none, and its empty UUID would make the
    // rest meaningless.
    ASSERT_FALSE(shared.isEmpty());
    ASSERT_TRUE(mac.editState([&](QJsonObject &s) {
        QJsonArray disks = s.value("disks").toArray();
        QJsonObject first = disks[0].toObject();
        QJsonArray parts = first.value("partitions").toArray();
        ASSERT_FALSE(parts.isEmpty());
        QJsonObject part = parts[0].toObject();
        // Lower case here, while disk 1 keeps its own spelling: the duplicate has to be noticed
        // whatever the case of the letters.
        part.insert("diskUUID", shared.toLower());
        parts[0] = part;
        first.insert("partitions", parts);
        disks[0] = first;
        s.insert("disks", disks);
    }));
    full = whole();
    const auto partial = store.viewFor(shared);
    // The full number of disks shows that the ambiguous UUID was not settled from one disk alone.
    EXPECT_EQ(partial->state().disks.size(), full->state().disks.size());
    EXPECT_EQ(resolved(partial->state(), shared), resolved(full->state(), shared));
}

TEST_F(SimulatedStateIndex, AStaleOrDamagedIndexIsNotBelieved)
{
    // This read also writes the index that is copied below and put back once the state has moved
    // on.
    const auto before = whole();
    const QString device = mac.deviceOf(QStringLiteral("Photos"));
    ASSERT_FALSE(device.isEmpty());
    const QString indexFile = mac.path("/run/state.index");
    QFile::copy(indexFile, indexFile + ".old");

    // A newer state: the old index describes another version.
    ASSERT_TRUE(store.update([&](State &s) {
        const auto m = Media::byIdentifier(s, device);
        m->volumeIn(s)->name = QStringLiteral("Renamed");
        return true;
    }));
    StateStore::forgetParsedStates();
    // QFile::copy does not overwrite an existing file, so the current index has to go first.
    QFile::remove(indexFile);
    QFile::copy(indexFile + ".old", indexFile);
    auto partial = store.viewFor(device);
    ASSERT_TRUE(partial);
    // The new name is only in the current state.json, so finding it shows that the old index did
    // not decide what was read.
    EXPECT_EQ(Media::byIdentifier(partial->state(), device)->volumeIn(partial->state())->name, "Renamed");

    // Damaged: garbage after a valid header, and a file cut short.
    whole();
    QFile file(indexFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Taken from the index just rewritten for the renamed state, so both damaged versions begin
    // with the bytes of a matching one and cannot be turned down as merely outdated.
    const QByteArray good = file.readAll();
    file.close();
    for (const QByteArray &bad : {good.left(good.size() / 2), good.left(64) + QByteArray(400, '\xff')}) {
        QFile::remove(indexFile);
        QFile out(indexFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bad);
        out.close();
        // Without this, a state already in memory could answer and the damaged file would not be
        // opened.
        StateStore::forgetParsedStates();
        partial = store.viewFor(device);
        ASSERT_TRUE(partial);
        EXPECT_EQ(Media::byIdentifier(partial->state(), device)->volumeIn(partial->state())->name, "Renamed");
        // Only a name has changed since the first read, so an equal count means that the whole
        // state was read in place of one disk.
        EXPECT_EQ(partial->state().disks.size(), before->state().disks.size());
    }
}

TEST(SimulatedStateIndexSpans, FindsEachDiskOfTheTopLevelArrayOnly)
{
    // No value means that the text is refused; an empty list means a valid disks array without
    // elements.
    struct Case {
        const char *text;
        std::optional<QList<std::pair<qint64, qint64>>> spans;
    };
    // Spans are byte offset and length. In the first text the array opens at 10, the first object
    // runs from 12 for 10 bytes and the second from 25 for 24, with the brackets inside strings
    // not counted. A nested "disks" is passed over, while a missing, repeated or escaped key, an
    // array at the top and trailing text are refused.
    const Case cases[] = {
        {R"({"disks": [ {"a": "]"} , {"b": [1, {"c": "\"}"}]} ]})", QList<std::pair<qint64, qint64>>{{12, 10}, {25, 24}}},
        {R"({"x": {"disks": [1]}, "disks": []})", QList<std::pair<qint64, qint64>>{}},
        {R"({"version": 1})", std::nullopt},
        {R"({"disks": [{}], "disks": [{}]})", std::nullopt},
        {R"({"d\u0069sks": [{}]})", std::nullopt},
        {R"([{"disks": []}])", std::nullopt},
        {R"({"disks": [{}]} trailing)", std::nullopt},
    };
    for (const Case &c : cases) {
        const QByteArray text(c.text);
        EXPECT_EQ(StateIndex::diskSpans(text), c.spans) << c.text;
        if (!c.spans)
            continue;
        for (const auto &[offset, length] : *c.spans)
            EXPECT_TRUE(text.mid(offset, length).startsWith('{') && text.mid(offset, length).endsWith('}')) << c.text;
    }
}
