// Parsing a 64-disk `diskutil list -plist`, as a simulated Mac with 64
// external disks prints it: each disk has an EFI partition, an APFS container
// with three volumes (one with a mounted snapshot) and an exFAT partition that
// needs a free-space read.

#include "BenchMachines.h"
#include "Managers/DiskListParser.h"
#include "Managers/WholeDiskInfoCache.h"
#include "Utilities/PropertyList.h"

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

/// Both passes of one build, the free-space reads answered at once.
DiskListParser::Result build(const DiskListParser &parser, const QList<QVariantMap> &entries,
                             const QHash<QString, QVariantMap> &rootInfo)
{
    DiskListParser::UsagePass usage;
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

void BM_DecodeListing(benchmark::State &state)
{
    const QByteArray &xml = input().listXml;
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertyList::parse(xml));
    state.counters["bytes"] = double(xml.size());
}
BENCHMARK(BM_DecodeListing)->Unit(benchmark::kMillisecond);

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

void BM_BuildDisks(benchmark::State &state)
{
    const QList<QVariantMap> entries = entriesOf(input().listXml);
    DiskListParser parser;
    const DiskListParser::Result check = build(parser, entries, input().rootInfo);
    if (check.disks.size() != kDisks) {
        state.SkipWithError("the listing did not give 64 disks");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(build(parser, entries, input().rootInfo));
    state.counters["disks"] = double(check.disks.size());
}
BENCHMARK(BM_BuildDisks)->Unit(benchmark::kMillisecond);

void BM_DecodeAndBuild(benchmark::State &state)
{
    DiskListParser parser;
    const Input &in = input(); // the simulated Mac is made before timing starts
    for (auto _ : state) {
        const QList<QVariantMap> entries = entriesOf(in.listXml);
        QList<WholeDiskInfoCache::Disk> disks;
        for (const QVariantMap &entry : DiskListParser::rootDisks(entries))
            disks.append({entry.value(QStringLiteral("DeviceIdentifier")).toString(), WholeDiskInfoCache::listIdentity(entry)});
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
