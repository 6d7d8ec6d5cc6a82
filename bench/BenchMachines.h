/*
 * Builds the JSON description of a made-up Mac in memory, then runs the simulator's command-line
 * tool to turn it into a folder the benchmarks can use. A caller passes the object from
 * externalDisksMachine to initSimulatedMac, which writes it to a file and runs the tool's init on
 * it; later changes to that same root go through control. Both reach the tool through run, which
 * blocks the calling thread and ends the whole process on failure, so callers get no error to
 * check.
 */
#pragma once

// Simulated Macs made for the benchmarks: `disks` external disks, each with an
// EFI partition, an APFS container with three volumes (one unmounted system
// volume with a mounted snapshot, two mounted data volumes) and a mounted
// exFAT partition whose free space is read in the parser's second pass.

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QUuid>

#include <cstdio>
#include <cstdlib>

namespace larkspire::bench {

// Random on each call: two machines of the same count share names and sizes but no UUIDs. Qt
// prints lower case in braces by default, so both are changed here.
inline QString uuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

inline QJsonObject volume(const QString &name, const QString &fileSystem, qint64 used, bool mounted)
{
    QJsonObject v{{QStringLiteral("name"), name}, {QStringLiteral("uuid"), uuid()},
                  {QStringLiteral("fileSystem"), fileSystem}, {QStringLiteral("used"), used}};
    // The key is written only for a volume that stays unmounted; a mounted one simply lacks it.
    if (!mounted)
        v.insert(QStringLiteral("autoMount"), false);
    return v;
}

// Names end in the disk's index, counted from 0, so 8 disks give "Photos 0" to "Photos 7".
// RefreshBench addresses volumes by these names under /Volumes, so a renamed volume or too small a
// count breaks its control calls. A count of 0 gives an empty disk list.
inline QJsonObject externalDisksMachine(int count)
{
    QJsonArray disks;
    for (int i = 0; i < count; ++i) {
        const QString tag = QString::number(i);
        QJsonObject system = volume(QStringLiteral("System ") + tag, QStringLiteral("apfs"), 9000000000, false);
        // The system volume itself is unmounted, yet its snapshot has a mount point of its own.
        system.insert(QStringLiteral("snapshots"),
                      QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("com.apple.os.update-") + tag},
                                             {QStringLiteral("uuid"), uuid()},
                                             {QStringLiteral("mountPoint"), QStringLiteral("/Volumes/Snap ") + tag}}});
        QJsonObject efi = volume(QStringLiteral("EFI"), QStringLiteral("msdos"), 0, false);
        efi.insert(QStringLiteral("mountable"), false);
        // The three sizes add up to 1000204769280 bytes, 116736 less than the disk's
        // 1000204886016; keep the sum below the disk size when changing one. The container's
        // volumes use 134 of its 700 GB.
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
                                                 volume(QStringLiteral("Data ") + tag, QStringLiteral("apfs"),
                                                        120000000000, true),
                                                 volume(QStringLiteral("Work ") + tag, QStringLiteral("apfs"),
                                                        5000000000, true)}}}}},
            QJsonObject{{QStringLiteral("content"), QStringLiteral("Microsoft Basic Data")},
                        {QStringLiteral("size"), qint64(299995054080)},
                        {QStringLiteral("diskUUID"), uuid()},
                        {QStringLiteral("volume"), volume(QStringLiteral("Photos ") + tag, QStringLiteral("exfat"),
                                                          100000000000, true)}},
        };
        // Even indexes are Thunderbolt and odd ones USB, so disk 0 and disk 1 already cover both
        // buses.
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

/// Runs a program to its end; a failure ends the benchmark.
inline QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait is bounded at five minutes and also returns false when the program could not be
    // started. It must come first, since the exit status and code mean something only once the
    // process has ended.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "bench: %s %s failed: %s\n", qPrintable(program), qPrintable(arguments.join(u' ')),
                     process.readAllStandardError().constData());
        std::exit(1);
    }
    return process.readAllStandardOutput();
}

/// The simulated Mac's tool: the one built with the benchmarks, or
/// $LARKSPIRE_BENCH_SIMMAC (to run a benchmark against another build's).
inline QString simmacPath()
{
    // The fallback applies only when the variable is unset. The macro has to expand to a string
    // literal, as QStringLiteral takes nothing else.
    return qEnvironmentVariable("LARKSPIRE_BENCH_SIMMAC", QStringLiteral(LARKSPIRE_SIMMAC_PATH));
}

/// `simmac init root` with `machine` written to `machineFile` first.
inline void initSimulatedMac(const QString &root, const QString &machineFile, const QJsonObject &machine)
{
    QFile file(machineFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(machine).toJson()) < 0) {
        std::fprintf(stderr, "bench: cannot write the machine file\n");
        std::exit(1);
    }
    // Closing flushes what QFile still buffers; without it the tool, a separate process, could
    // read a truncated file.
    file.close();
    run(simmacPath(), {QStringLiteral("init"), root, QStringLiteral("--machine"), machineFile});
}

/// `simmac VERB root ARGS…`.
inline void control(const QString &root, const QString &verb, const QStringList &arguments = {})
{
    // Returns after the tool has exited, and drops its output.
    run(simmacPath(), QStringList{verb, root} + arguments);
}

} // namespace larkspire::bench
