// Parsing a 64-disk `diskutil list -plist`, as a simulated Mac with 64
// external disks prints it: each disk has an EFI partition, an APFS container
// with three volumes (one with a mounted snapshot) and an exFAT partition that
// needs a free-space read.

#include "Managers/DiskListParser.h"
#include "Managers/WholeDiskInfoCache.h"
#include "Utilities/PropertyList.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace larkspire;

namespace {

constexpr int kDisks = 64;

QString uuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QJsonObject volume(const QString &name, const QString &fileSystem, qint64 used, bool mounted)
{
    QJsonObject v{{QStringLiteral("name"), name}, {QStringLiteral("uuid"), uuid()},
                  {QStringLiteral("fileSystem"), fileSystem}, {QStringLiteral("used"), used}};
    if (!mounted)
        v.insert(QStringLiteral("autoMount"), false);
    return v;
}

QJsonObject machine()
{
    QJsonArray disks;
    for (int i = 0; i < kDisks; ++i) {
        const QString tag = QString::number(i);
        QJsonObject system = volume(QStringLiteral("System ") + tag, QStringLiteral("apfs"), 9000000000, false);
        system.insert(QStringLiteral("snapshots"),
                      QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("com.apple.os.update-") + tag},
                                             {QStringLiteral("uuid"), uuid()},
                                             {QStringLiteral("mountPoint"), QStringLiteral("/Volumes/Snap ") + tag}}});
        QJsonObject efi = volume(QStringLiteral("EFI"), QStringLiteral("msdos"), 0, false);
        efi.insert(QStringLiteral("mountable"), false);
        const QJsonArray partitions{
            QJsonObject{{QStringLiteral("content"), QStringLiteral("EFI")},
                        {QStringLiteral("size"), qint64(209715200)},
                        {QStringLiteral("diskUUID"), uuid()},
                        {QStringLiteral("volume"), efi}},
            QJsonObject{{QStringLiteral("content"), QStringLiteral("Apple_APFS")},
                        {QStringLiteral("size"), qint64(700000000000)},
                        {QStringLiteral("diskUUID"), uuid()},
                        {QStringLiteral("container"),
                         QJsonObject{{QStringLiteral("uuid"), uuid()},
                                     {QStringLiteral("volumes"),
                                      QJsonArray{system,
                                                 volume(QStringLiteral("Data ") + tag, QStringLiteral("apfs"), 120000000000, true),
                                                 volume(QStringLiteral("Work ") + tag, QStringLiteral("apfs"), 5000000000, true)}}}}},
            QJsonObject{{QStringLiteral("content"), QStringLiteral("Microsoft Basic Data")},
                        {QStringLiteral("size"), qint64(299995054080)},
                        {QStringLiteral("diskUUID"), uuid()},
                        {QStringLiteral("volume"), volume(QStringLiteral("Photos ") + tag, QStringLiteral("exfat"),
                                                          100000000000, true)}},
        };
        disks.append(QJsonObject{{QStringLiteral("label"), QStringLiteral("disk-") + tag},
                                 {QStringLiteral("bus"), i % 2 ? QStringLiteral("USB") : QStringLiteral("Thunderbolt")},
                                 {QStringLiteral("mediaName"), QStringLiteral("Drive ") + tag},
                                 {QStringLiteral("vendor"), QStringLiteral("Vendor")},
                                 {QStringLiteral("size"), qint64(1000204886016)},
                                 {QStringLiteral("scheme"), QStringLiteral("GUID_partition_scheme")},
                                 {QStringLiteral("partitions"), partitions}});
    }
    return {{QStringLiteral("adminPassword"), QStringLiteral("bench")}, {QStringLiteral("disks"), disks}};
}

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "bench: %s %s failed: %s\n", qPrintable(program), qPrintable(arguments.join(u' ')),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    return process.readAllStandardOutput();
}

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
        QFile file(machineFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(machine()).toJson()) < 0) {
            std::fprintf(stderr, "bench: cannot write the machine file\n");
            std::exit(1);
        }
        file.close();
        const QString root = dir.filePath(QStringLiteral("mac"));
        run(QStringLiteral(LARKSPIRE_SIMMAC_PATH), {QStringLiteral("init"), root, QStringLiteral("--machine"), machineFile});
        const QString diskutil = root + QStringLiteral("/usr/sbin/diskutil");
        Input result;
        result.listXml = run(diskutil, {QStringLiteral("list"), QStringLiteral("-plist")});
        const QVariantMap list = PropertyList::parse(result.listXml).value_or(QVariant()).toMap();
        for (const QVariant &disk : list.value(QStringLiteral("WholeDisks")).toList()) {
            const QString id = disk.toString();
            const QByteArray info = run(diskutil, {QStringLiteral("info"), QStringLiteral("-plist"), id});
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
    for (auto _ : state) {
        const QList<QVariantMap> entries = entriesOf(input().listXml);
        QList<WholeDiskInfoCache::Disk> disks;
        for (const QVariantMap &entry : DiskListParser::rootDisks(entries))
            disks.append({entry.value(QStringLiteral("DeviceIdentifier")).toString(), WholeDiskInfoCache::listIdentity(entry)});
        benchmark::DoNotOptimize(disks);
        benchmark::DoNotOptimize(build(parser, entries, input().rootInfo));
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
