// Every text the managed-entry rules write, read back by an independent fstab
// reader, util-linux's libmount: it finds exactly the entries the rules meant to
// add or remove, and every line it took for a comment is still a comment.
#include "Managers/FstabRules.h"
#include "support/FstabRecords.h"

#include <gtest/gtest.h>
#include <libmount.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

using namespace larkspire;

namespace {

using Entry = std::tuple<std::string, std::string, std::string, std::string>; // source, target, type, options

/// What libmount makes of a text.
struct Reading {
    std::vector<Entry> entries;
    /// Lines libmount took for comments, without white space (CR included) around them.
    std::vector<std::string> comments;
    /// Lines libmount could not parse.
    std::vector<std::string> refused;
};

struct LibmountTable {
    libmnt_table *table = mnt_new_table();
    int errors = 0;

    ~LibmountTable() { mnt_unref_table(table); }

    static int onError(libmnt_table *table, const char *, int)
    {
        static_cast<LibmountTable *>(mnt_table_get_userdata(table))->errors++;
        return 1; // skip the line and go on, as mount(8) does
    }

    /// Parses `bytes`; false when libmount gave up on the text as a whole.
    bool parse(const QByteArray &bytes)
    {
        mnt_table_enable_comments(table, 1);
        mnt_table_set_userdata(table, this);
        mnt_table_set_parser_errcb(table, onError);
        QByteArray copy = bytes;
        FILE *stream = fmemopen(copy.data(), size_t(copy.size()), "r");
        if (!stream)
            return copy.isEmpty();
        const int rc = mnt_table_parse_stream(table, stream, "fstab");
        std::fclose(stream);
        return rc == 0;
    }

    std::vector<Entry> entries() const
    {
        std::vector<Entry> out;
        libmnt_iter *iterator = mnt_new_iter(MNT_ITER_FORWARD);
        libmnt_fs *fs = nullptr;
        const auto text = [](const char *value) { return std::string(value ? value : ""); };
        while (mnt_table_next_fs(table, iterator, &fs) == 0) {
            out.emplace_back(text(mnt_fs_get_source(fs)), text(mnt_fs_get_target(fs)), text(mnt_fs_get_fstype(fs)),
                             text(mnt_fs_get_options(fs)));
        }
        mnt_free_iter(iterator);
        return out;
    }
};

Reading read(const QString &text)
{
    Reading reading;
    LibmountTable whole;
    EXPECT_TRUE(whole.parse(text.toUtf8())) << text.toStdString();
    reading.entries = whole.entries();
    std::sort(reading.entries.begin(), reading.entries.end());

    // libmount reads line by line, split at line feeds; alone, each line shows
    // what libmount takes it for.
    const QByteArray bytes = text.toUtf8();
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        LibmountTable one;
        one.parse(line + '\n');
        if (one.errors > 0)
            reading.refused.push_back(line.toStdString());
        else if (one.entries().empty())
            reading.comments.push_back(line.trimmed().toStdString()); // a CR that ended a last line may now be doubled
    }
    std::sort(reading.comments.begin(), reading.comments.end());
    std::sort(reading.refused.begin(), reading.refused.end());
    return reading;
}

std::vector<Entry> plus(std::vector<Entry> entries, const std::vector<Entry> &added)
{
    entries.insert(entries.end(), added.begin(), added.end());
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool includes(const std::vector<std::string> &all, const std::vector<std::string> &some)
{
    return std::includes(all.begin(), all.end(), some.begin(), some.end());
}

const QString mountA = QStringLiteral("AAAAAAAA-0000-0000-0000-000000000001");
const QString mountB = QStringLiteral("BBBBBBBB-0000-0000-0000-000000000002");
const std::string mountedA = mountA.toStdString();

} // namespace

TEST(FstabLibmount, EveryRewriteAddsOrRemovesExactlyItsOwnEntries)
{
    // Texts as users leave them: each line ending, odd breaks inside comments
    // and entries, blank lines, entries of other volumes, managed entries.
    const QString sep[] = {"\v", "\f", "\r", QStringLiteral("\u0085"), QStringLiteral("\u2028"), QStringLiteral("\u2029")};
    QStringList texts{
        "",
        "# just a comment",
        "LABEL=Data /Volumes/Data hfs rw\n\n\n  \n",
        "UUID=" + mountB + " /Volumes/mountB apfs rw\r\n# crlf comment\r\n",
        "# mixed\nLABEL=x /a hfs rw\r\nLABEL=y /b hfs rw\n# last\r",
        "\t# indented\nUUID=" + mountB + " none apfs rw,noauto 0 0\n",
    };
    for (const QString &s : sep) {
        texts << "# note" + s + "UUID=" + mountA + " /etc apfs rw\nLABEL=x /a hfs rw\n";
        texts << "LABEL=x /a hfs rw" + s + "UUID=" + mountA + " /etc apfs rw\n# after\n";
        texts << "  #" + s + "\n" + s + "# starts with it\n";
    }

    const std::string folder = "/Volumes/My Disk\tTwo";
    const Entry custom{"UUID=" + mountedA, folder, "apfs", "rw"};
    const Entry block{"UUID=" + mountedA, "none", "apfs", "rw,noauto"};
    const FstabRules::StartupBlockAddition addition{mountA, QStringLiteral("apfs"),
                                                   ManagedVolumeInfo{mountA, QStringLiteral("NONE"), QStringLiteral("M")}};

    for (const QString &before : texts) {
        SCOPED_TRACE(before.toStdString());
        const Reading old = read(before);

        const FstabResult<QString> withCustom = FstabRules::updatedFstabContents(
            before, mountA, "disk4s1-" + mountA, QString::fromStdString(folder), QStringLiteral("apfs"), {});
        ASSERT_TRUE(withCustom.ok()) << withCustom.error().localizedDescription.toStdString();
        const QString withBlock = FstabRules::applyingStartupBlockChanges(before, {}, {addition}, {}).contents;

        struct Rewrite {
            const char *name;
            QString after;
            std::vector<Entry> entries; // what libmount must find afterwards
        };
        const Rewrite rewrites[] = {
            {"custom mount point added", withCustom.value(), plus(old.entries, {custom})},
            {"startup block added", withBlock, plus(old.entries, {block})},
            {"custom mount point removed",
             FstabRules::removingManagedFstabEntries(mountA, {FstabRules::customMountMarker}, withCustom.value(),
                                                     test::recordOf(withCustom.value(), true)),
             old.entries},
            {"startup block removed",
             FstabRules::removingManagedFstabEntries(mountA, {FstabRules::blockMarker}, withBlock, test::recordOf(withBlock)),
             old.entries},
        };
        for (const Rewrite &rewrite : rewrites) {
            const Reading now = read(rewrite.after);
            EXPECT_EQ(now.entries, rewrite.entries) << rewrite.name;
            EXPECT_TRUE(includes(now.comments, old.comments))
                << rewrite.name << ": " << ::testing::PrintToString(old.comments) << " became "
                << ::testing::PrintToString(now.comments);
            EXPECT_EQ(now.refused, old.refused) << rewrite.name;
        }
        // The managed rules see in the text what libmount sees.
        EXPECT_EQ(FstabRules::customMountRules(withCustom.value()).size(), 1);
        EXPECT_EQ(FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, withBlock), QSet<QString>{mountA});
    }
}
