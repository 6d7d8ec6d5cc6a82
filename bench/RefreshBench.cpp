// A disk refresh of a whole Mac, from `diskutil list` to the popover showing
// the new list, on generated simulated Macs of 8, 64 and 256 external disks
// (see BenchMachines.h). Besides the time per refresh each benchmark reports:
//   peak_threads     the most threads the process had while it ran
//   rss_MB           resident memory at its end
//   max_gap_ms       the largest gap between ticks of a 1 ms main-thread timer
//                    (the longest the main thread was kept from its events)
//   gap_cpu_ms       the main thread's own CPU time in that gap
// Run it pinned to a few cores so that other work on the machine does not
// decide the figures, e.g. `taskset -c 0,1 build-release/bench/RefreshBench`.

#include "BenchMachines.h"
#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Linux/BackgroundPriority.h"
#include "Platform/Linux/PosixProcessLauncher.h"
#include "Platform/Platform.h"
#include "Platform/Simulated/SimulatedPlatform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/MainView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <thread>

using namespace larkspire;

namespace {

constexpr int kBound = 600000;

/// A value of /proc/self/status ("Threads", "VmRSS" in kB).
qint64 statusValue(const QByteArray &key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

double residentMB()
{
    return double(statusValue("VmRSS")) / 1024.0;
}

/// CPU time the calling thread has used.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

/// Samples the thread count every millisecond while it lives.
class ThreadPeak {
public:
    ThreadPeak()
        : m_thread([this] {
              while (!m_stop) {
                  m_peak = std::max<qint64>(m_peak, statusValue("Threads"));
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~ThreadPeak() { stop(); }
    qint64 stop()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
        }
        // The sampler itself is not the program's.
        return m_peak - 1;
    }

private:
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_peak = 0;
    std::thread m_thread;
};

/// The largest gap between ticks of a 1 ms timer on the main thread.
class MainThreadGap {
public:
    MainThreadGap()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_timer.start();
    }
    double maxGapMs()
    {
        tick();
        return double(m_max) / 1e6;
    }
    /// The main thread's own CPU time in its largest gap: what is left of the
    /// gap is the thread waiting (for a core, most often, on a busy machine).
    double maxGapCpuMs() const { return double(m_maxCpu) / 1e6; }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        if (now - m_last > m_max) {
            m_max = now - m_last;
            m_maxCpu = cpu - m_lastCpu;
        }
        // For a profile of the gaps (`perf record -k CLOCK_MONOTONIC`): when and how long.
        // LARKSPIRE_BENCH_GAPS=1 reports those over a frame, =N those over N ms.
        static const qint64 reportOverNs = [] {
            if (!qEnvironmentVariableIsSet("LARKSPIRE_BENCH_GAPS"))
                return std::numeric_limits<qint64>::max();
            const int ms = qEnvironmentVariableIntValue("LARKSPIRE_BENCH_GAPS");
            return qint64(ms > 1 ? ms : 16) * 1000000;
        }();
        if (now - m_last > reportOverNs) {
            timespec clock{};
            ::clock_gettime(CLOCK_MONOTONIC, &clock);
            const double end = double(clock.tv_sec) + double(clock.tv_nsec) / 1e9;
            std::fprintf(stderr, "gap %.1f ms (CPU %.1f ms) from %.6f to %.6f\n", double(now - m_last) / 1e6,
                         double(cpu - m_lastCpu) / 1e6, end - double(now - m_last) / 1e9, end);
        }
        m_last = now;
        m_lastCpu = cpu;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_max = 0;
    qint64 m_lastCpu = threadCpuNs();
    qint64 m_maxCpu = 0;
};

template <typename Predicate>
bool spinUntil(Predicate predicate)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > kBound)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

/// Handles the events already posted (layout, paint) for a little while.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

/// One simulated Mac per disk count, made once per run.
const QString &machineRoot(int disks)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    static std::map<int, QString> roots;
    auto it = roots.find(disks);
    if (it != roots.end())
        return it->second;
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/lkb-XXXXXX"));
    const QString root = dir->filePath(QStringLiteral("m"));
    bench::initSimulatedMac(root, dir->filePath(QStringLiteral("machine.json")), bench::externalDisksMachine(disks));
    folders[disks] = std::move(dir);
    return roots[disks] = root;
}

/// The application's managers on one simulated Mac, the popover optional.
class Session {
public:
    explicit Session(int disks, bool withPopover = false, bool popoverShown = true)
        : m_root(machineRoot(disks)), m_scope(m_root), m_services(m_root)
    {
        m_services.install(m_scope.platform());
        m_persistence = std::make_unique<PersistenceManager>(m_scope.defaults());
        m_previousPersistence = PersistenceManager::setShared(m_persistence.get());
        if (withPopover) {
            // The popover first, so that the first list is published to it.
            m_drives = std::make_unique<DriveManager>(m_persistence.get());
            m_previousDrives = DriveManager::setShared(m_drives.get());
            MainView::Environment environment;
            environment.driveManager = m_drives.get();
            environment.persistence = m_persistence.get();
            environment.defaults = &m_scope.defaults();
            m_view = std::make_unique<MainView>(environment);
            if (popoverShown)
                m_view->show();
        } else {
            m_drives = std::make_unique<DriveManager>(m_persistence.get());
            m_previousDrives = DriveManager::setShared(m_drives.get());
        }
    }
    ~Session()
    {
        m_view.reset();
        DriveManager::setShared(m_previousDrives);
        PersistenceManager::setShared(m_previousPersistence);
        for (int i = 0; i < 2; ++i) {
            Dispatch::waitForGlobalIdle();
            QCoreApplication::processEvents();
        }
        m_drives.reset();
        Dispatch::waitForGlobalIdle();
        m_persistence.reset();
    }

    const QString &root() const { return m_root; }
    DriveManager &drives() { return *m_drives; }
    MainView *view() { return m_view.get(); }

    bool waitForFirstList()
    {
        return spinUntil([this] { return m_drives->physicalDisks().has_value(); });
    }
    bool refreshAndWait()
    {
        auto done = std::make_shared<bool>(false);
        m_drives->refreshDrives(QoS::UserInitiated, [done] { *done = true; });
        return spinUntil([done] { return *done; });
    }

private:
    QString m_root;
    PlatformScope m_scope;
    SimulatedPlatform m_services;
    std::unique_ptr<PersistenceManager> m_persistence;
    std::unique_ptr<DriveManager> m_drives;
    std::unique_ptr<MainView> m_view;
    PersistenceManager *m_previousPersistence = nullptr;
    DriveManager *m_previousDrives = nullptr;
};

void fail(benchmark::State &state, const char *what)
{
    state.SkipWithError(what);
}

/// A fresh inventory's first refresh: every `diskutil info` runs.
void BM_FirstRefresh(benchmark::State &state)
{
    const int disks = int(state.range(0));
    machineRoot(disks);
    qint64 peak = 0;
    double rss = 0;
    for (auto _ : state) {
        ThreadPeak threads;
        QElapsedTimer clock;
        clock.start();
        Session session(disks);
        if (!session.waitForFirstList())
            return fail(state, "no list");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        peak = std::max(peak, threads.stop());
        rss = residentMB();
    }
    state.counters["peak_threads"] = double(peak);
    state.counters["rss_MB"] = rss;
}
BENCHMARK(BM_FirstRefresh)->Arg(8)->Arg(64)->Arg(256)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A refresh while every disk's `diskutil info` answer is still fresh.
void BM_CacheFreshRefresh(benchmark::State &state)
{
    const int disks = int(state.range(0));
    Session session(disks);
    if (!session.waitForFirstList())
        return fail(state, "no list");
    ThreadPeak threads;
    for (auto _ : state) {
        if (!session.refreshAndWait())
            return fail(state, "refresh did not end");
    }
    state.counters["peak_threads"] = double(threads.stop());
    state.counters["rss_MB"] = residentMB();
}
BENCHMARK(BM_CacheFreshRefresh)->Arg(8)->Arg(64)->Arg(256)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The first list published to a shown popover (every row built).
void BM_FirstPublishShown(benchmark::State &state)
{
    const int disks = int(state.range(0));
    machineRoot(disks);
    double gap = 0;
    for (auto _ : state) {
        Session session(disks, /*withPopover*/ true);
        MainThreadGap timer;
        QElapsedTimer clock;
        clock.start();
        if (!session.waitForFirstList())
            return fail(state, "no list");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        gap = std::max(gap, timer.maxGapMs());
    }
    state.counters["max_gap_ms"] = gap;
}
BENCHMARK(BM_FirstPublishShown)->Arg(8)->Arg(64)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Refreshes that each publish a changed list (one volume's free space
/// changed) to the popover, shown or hidden.
void publishChanges(benchmark::State &state, bool shown)
{
    const int disks = int(state.range(0));
    Session session(disks, /*withPopover*/ true, shown);
    if (!session.waitForFirstList() || !session.refreshAndWait())
        return fail(state, "no list");
    // The shown list builds its rows over a few turns: only publishes of a built list are measured.
    if (shown && !spinUntil([&] { return session.view()->driveList()->diskSections().size() == disks; }))
        return fail(state, "the list was not built");
    // The last sections' first layout and paint are part of the build, not of a publish.
    settle();
    double gap = 0;
    double gapCpu = 0;
    qint64 used = 1000000000;
    for (auto _ : state) {
        state.PauseTiming();
        used += 4096 * 1024;
        bench::control(session.root(), QStringLiteral("set-usage"),
                       {QStringLiteral("/Volumes/Photos ") + QString::number(disks / 2), QString::number(used)});
        state.ResumeTiming();
        MainThreadGap timer;
        if (!session.refreshAndWait())
            return fail(state, "refresh did not end");
        if (const double measured = timer.maxGapMs(); measured > gap) {
            gap = measured;
            gapCpu = timer.maxGapCpuMs();
        }
    }
    state.counters["max_gap_ms"] = gap;
    state.counters["gap_cpu_ms"] = gapCpu;
}

void BM_PublishChangeShown(benchmark::State &state)
{
    publishChanges(state, true);
}
BENCHMARK(BM_PublishChangeShown)->Arg(8)->Arg(64)->Arg(256)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PublishChangeHidden(benchmark::State &state)
{
    publishChanges(state, false);
}
BENCHMARK(BM_PublishChangeHidden)->Arg(64)->Iterations(5)->Unit(benchmark::kMillisecond);

/// Opening the popover while a refresh runs: from show() until its first
/// events have been handled.
void BM_OpenDuringRefresh(benchmark::State &state)
{
    const int disks = int(state.range(0));
    Session session(disks, /*withPopover*/ true, /*popoverShown*/ false);
    if (!session.waitForFirstList())
        return fail(state, "no list");
    double worst = 0;
    double worstCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.view()->hide();
        QCoreApplication::processEvents();
        session.drives().refreshDrives(QoS::UserInitiated);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const qint64 cpuBefore = threadCpuNs();
        session.view()->show();
        QCoreApplication::processEvents();
        if (const double opened = double(clock.nsecsElapsed()) / 1e6; opened > worst) {
            worst = opened;
            worstCpu = double(threadCpuNs() - cpuBefore) / 1e6;
        }
        state.PauseTiming();
        session.refreshAndWait();
        state.ResumeTiming();
    }
    state.counters["worst_open_ms"] = worst;
    state.counters["open_cpu_ms"] = worstCpu;
}
BENCHMARK(BM_OpenDuringRefresh)->Arg(64)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The popover's input delay at N disks, the way a user meets it: a fresh
/// app's popover, hidden while the first list comes, is opened six times; at
/// each opening a refresh publishes one changed volume. Events are handled as
/// the app's loop would (layout and paint included) until the list is built
/// and has settled. `max_gap_ms` is the largest gap of the main thread's 1 ms
/// timer over all six (the first opening builds the whole list), `first_gap_ms`
/// that of the first opening alone, `worst_show_ms` the longest from show()
/// until the popover's first events were handled, `worst_close_ms` the
/// longest hiding of it with the events that follows, `peak_threads` the most
/// threads meanwhile.
void BM_InputDelayWhileOpening(benchmark::State &state)
{
    const int disks = int(state.range(0));
    machineRoot(disks);
    for (auto _ : state) {
        Session session(disks, /*withPopover*/ true, /*popoverShown*/ false);
        if (!session.waitForFirstList())
            return fail(state, "no list");
        ThreadPeak threads;
        double gap = 0;
        double gapCpu = 0;
        double firstGap = 0;
        double worstShow = 0;
        double worstClose = 0;
        qint64 used = 1000000000;
        for (int opening = 0; opening < 6; ++opening) {
            used += 4096 * 1024;
            // Runs the simulated Mac's tool on this thread: before the probe starts.
            bench::control(session.root(), QStringLiteral("set-usage"),
                           {QStringLiteral("/Volumes/Photos ") + QString::number(opening), QString::number(used)});
            auto refreshed = std::make_shared<bool>(false);
            session.drives().refreshDrives(QoS::UserInitiated, [refreshed] { *refreshed = true; });
            MainThreadGap timer;
            QElapsedTimer clock;
            clock.start();
            session.view()->show();
            QCoreApplication::processEvents();
            worstShow = std::max(worstShow, double(clock.nsecsElapsed()) / 1e6);
            if (!spinUntil([&] {
                    return *refreshed && session.view()->driveList()->diskSections().size() == disks;
                }))
                return fail(state, "the list was not built");
            settle();
            if (const double measured = timer.maxGapMs(); measured > gap) {
                gap = measured;
                gapCpu = timer.maxGapCpuMs();
            }
            if (opening == 0)
                firstGap = timer.maxGapMs();
            QElapsedTimer closing;
            closing.start();
            session.view()->hide();
            QCoreApplication::processEvents();
            worstClose = std::max(worstClose, double(closing.nsecsElapsed()) / 1e6);
        }
        state.counters["max_gap_ms"] = gap;
        state.counters["worst_close_ms"] = worstClose;
        state.counters["gap_cpu_ms"] = gapCpu;
        state.counters["first_gap_ms"] = firstGap;
        state.counters["worst_show_ms"] = worstShow;
        state.counters["peak_threads"] = double(threads.stop());
        // Every widget alive takes part in some of the toolkit's walks (a window's
        // activation looks its window up among all widgets).
        state.counters["widgets"] = double(QApplication::allWidgets().size());
        QElapsedTimer walk;
        walk.start();
        const qsizetype windows = QApplication::topLevelWidgets().size();
        state.counters["tlw_walk_us"] = double(walk.nsecsElapsed()) / 1e3;
        state.counters["top_levels"] = double(windows);
    }
}
BENCHMARK(BM_InputDelayWhileOpening)->Arg(64)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Refreshes while one mount point's statfs hangs: the first waits out that
/// read's limit (2 s), the next ones start no second call for the path and
/// finish at their usual pace.
void BM_RefreshWithHungMountPoint(benchmark::State &state)
{
    const int disks = int(state.range(0));
    Session session(disks);
    if (!session.waitForFirstList())
        return fail(state, "no list");
    bench::control(session.root(), QStringLiteral("fault"),
                   {QStringLiteral("statfs"), QStringLiteral("--target"), QStringLiteral("/Volumes/Photos 3"),
                    QStringLiteral("--hang"), QStringLiteral("--times"), QStringLiteral("0")});
    QElapsedTimer clock;
    clock.start();
    const bool first = session.refreshAndWait();
    const double firstMs = double(clock.nsecsElapsed()) / 1e6;
    ThreadPeak threads;
    for (auto _ : state) {
        if (!session.refreshAndWait())
            break;
    }
    state.counters["first_ms"] = firstMs;
    state.counters["peak_threads"] = double(threads.stop());
    bench::control(session.root(), QStringLiteral("fault"), {QStringLiteral("--release")});
    bench::control(session.root(), QStringLiteral("fault"), {QStringLiteral("--clear")});
    if (!first)
        fail(state, "refresh with a hung mount point did not end");
}
BENCHMARK(BM_RefreshWithHungMountPoint)->Arg(64)->Iterations(3)->Unit(benchmark::kMillisecond);

/// Resident memory after one and after ten refreshes that publish a change
/// to the shown popover.
void BM_MemoryAcrossRefreshes(benchmark::State &state)
{
    const int disks = int(state.range(0));
    for (auto _ : state) {
        Session session(disks, /*withPopover*/ true);
        if (!session.waitForFirstList())
            return fail(state, "no list");
        double afterOne = 0;
        qint64 used = 1000000000;
        for (int i = 1; i <= 10; ++i) {
            used += 4096 * 1024;
            bench::control(session.root(), QStringLiteral("set-usage"),
                           {QStringLiteral("/Volumes/Photos ") + QString::number(i), QString::number(used)});
            if (!session.refreshAndWait())
                return fail(state, "refresh did not end");
            if (i == 1)
                afterOne = residentMB();
        }
        state.counters["rss_after_1_MB"] = afterOne;
        state.counters["rss_after_10_MB"] = residentMB();
    }
}
BENCHMARK(BM_MemoryAcrossRefreshes)->Arg(256)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PosixProcessLauncher::installAsSystemDefault();
    // As the app does.
    Dispatch::settleQtPool();
    Dispatch::setWorkerSetup(&BackgroundPriority::lowerCurrentThread);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
