// Parsing a 64-disk `diskutil list -plist`, as a simulated Mac with 64
// external disks prints it: each disk has an EFI partition, an APFS container
// with three volumes (one with a mounted snapshot) and an exFAT partition that
// needs a free-space read.

#include "BenchMachines.h"
#include "Managers/DiskListParser.h"
#include "Managers/WholeDiskInfoCache.h"
#include "Utilities/PropertyList.h"
#include "Utilities/XmlPropertyListReader.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <plist/plist.h>


using namespace larkspire;

namespace {

constexpr int kDisks = 64;

struct Input {
    QByteArray listXml;
    QHash<QString, QVariantMap> rootInfo;
};

/// The listing and whole-disk answers of a freshly made simulated Mac.
const Input &input()
{
    static const Input in = [] {
        QTemporaryDir dir;
        const QString machineFile = dir.filePath(QStringLiteral("bench64.json"));
        const QString root = dir.filePath(QStringLiteral("mac"));
        bench::initSimulatedMac(root, machineFile, bench::externalDisksMachine(kDisks));
        const QString diskutil = root + QStringLiteral("/usr/sbin/diskutil");
        Input result;
        result.listXml = bench::run(diskutil, {QStringLiteral("list"), QStringLiteral("-plist")});
        const QVariantMap list = PropertyList::parse(result.listXml).value_or(QVariant()).toMap();
        for (const QVariant &disk : list.value(QStringLiteral("WholeDisks")).toList()) {
            const QString id = disk.toString();
            const QByteArray info = bench::run(diskutil, {QStringLiteral("info"), QStringLiteral("-plist"), id});
            result.rootInfo.insert(id, PropertyList::parse(info).value_or(QVariant()).toMap());
        }
        return result;
    }();
    return in;
}

QList<QVariantMap> entriesOf(const QByteArray &xml)
{
    const QVariantMap top = PropertyList::parse(xml).value_or(QVariant()).toMap();
    QList<QVariantMap> entries;
    for (const QVariant &entry : top.value(QStringLiteral("AllDisksAndPartitions")).toList())
        entries.append(entry.toMap());
    return entries;
}

/// Both passes of one build as the inventory makes them, the free-space reads
/// answered at once.
template <typename Entries>
DiskListParser::Result build(const DiskListParser &parser, const Entries &entries,
                             const QHash<QString, QVariantMap> &rootInfo)
{
    DiskListParser::UsagePass usage;
    usage.dropsFirstResultWhenPending = true;
    DiskListParser::Result result = parser.buildDisks(entries, rootInfo, {}, {}, usage);
    if (!usage.pendingMountPoints.isEmpty()) {
        QHash<QString, FileSystemUsage::Outcome> outcomes;
        for (const QString &path : std::as_const(usage.pendingMountPoints))
            outcomes.insert(path, FileSystemUsage::Outcome::usage(299995054080, 199995054080));
        usage.outcomes = outcomes;
        result = parser.buildDisks(entries, rootInfo, {}, {}, usage);
    }
    return result;
}

QList<DiskListParser::ListedEntry> listedEntriesOf(const QByteArray &xml)
{
    const auto listing = DiskListParser::Listing::decode(xml);
    return listing && listing->entries ? *listing->entries : QList<DiskListParser::ListedEntry>{};
}

/// The listing read into a QVariant tree, as any property list is read.
void BM_DecodeListing(benchmark::State &state)
{
    const QByteArray &xml = input().listXml;
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertyList::parse(xml));
    state.counters["bytes"] = double(xml.size());
}
BENCHMARK(BM_DecodeListing)->Unit(benchmark::kMillisecond);

/// The listing read straight into what the parser builds from, as a refresh reads it.
void BM_DecodeListed(benchmark::State &state)
{
    const QByteArray &xml = input().listXml;
    for (auto _ : state)
        benchmark::DoNotOptimize(DiskListParser::Listing::decode(xml));
}
BENCHMARK(BM_DecodeListed)->Unit(benchmark::kMillisecond);

/// libplist's own reading of the XML into its tree, with no QVariant made:
/// what any decoder built on libplist pays at least.
void BM_LibplistTreeOnly(benchmark::State &state)
{
    const QByteArray &xml = input().listXml;
    if (PropertyList::unreadableReason(xml)) {
        state.SkipWithError("the listing holds a NUL");
        return;
    }
    for (auto _ : state) {
        plist_t root = nullptr;
        plist_from_xml(xml.constData(), uint32_t(xml.size()), &root);
        benchmark::DoNotOptimize(root);
        plist_free(root);
    }
}
BENCHMARK(BM_LibplistTreeOnly)->Unit(benchmark::kMillisecond);

/// The own XML reader going through the listing with nothing kept: what
/// decoding it in one pass costs at least.
void BM_ScanOnly(benchmark::State &state)
{
    struct Nothing final : XmlPropertyListReader::Handler {
        void key(const XmlPropertyListReader::Text &) override {}
        void beginDictionary() override {}
        void beginArray() override {}
        void end() override {}
        void string(const XmlPropertyListReader::Text &) override {}
        void integer(qint64) override {}
        void real(double) override {}
        void boolean(bool) override {}
        void data(QByteArrayView) override {}
        void date(qint64) override {}
    };
    const QByteArray &xml = input().listXml;
    for (auto _ : state) {
        Nothing nothing;
        benchmark::DoNotOptimize(XmlPropertyListReader::scan(xml, nothing));
    }
}
BENCHMARK(BM_ScanOnly)->Unit(benchmark::kMillisecond);

void BM_BuildDisks(benchmark::State &state)
{
    const QList<DiskListParser::ListedEntry> entries = listedEntriesOf(input().listXml);
    DiskListParser parser;
    const DiskListParser::Result check = build(parser, entries, input().rootInfo);
    if (check.disks.size() != kDisks) {
        state.SkipWithError("the listing did not give 64 disks");
        return;
    }
    // The same disks from the QVariant tree: both readings build the same list.
    if (build(parser, entriesOf(input().listXml), input().rootInfo) != check) {
        state.SkipWithError("the two readings of the listing built different lists");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(build(parser, entries, input().rootInfo));
    state.counters["disks"] = double(check.disks.size());
}
BENCHMARK(BM_BuildDisks)->Unit(benchmark::kMillisecond);

/// What a refresh does with the listing once `diskutil` has answered: decode,
/// whole-disk identities for the cache, both passes.
void BM_DecodeAndBuild(benchmark::State &state)
{
    DiskListParser parser;
    const Input &in = input(); // the simulated Mac is made before timing starts
    for (auto _ : state) {
        const auto listing = DiskListParser::Listing::decode(in.listXml);
        const QList<DiskListParser::ListedEntry> &entries = *listing->entries;
        QList<WholeDiskInfoCache::Disk> disks;
        for (const qsizetype root : DiskListParser::rootDisks(entries))
            disks.append({*entries[root].deviceIdentifier, WholeDiskInfoCache::listIdentityOfListed(entries[root])});
        benchmark::DoNotOptimize(disks);
        benchmark::DoNotOptimize(build(parser, entries, in.rootInfo));
    }
}
BENCHMARK(BM_DecodeAndBuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
