// Round trips of a D-Bus call that the running application answers on its main
// thread, sent every few milliseconds: how long input waits while the app works.
//
//   MainThreadPing SECONDS [INTERVAL_MS]
//
// SIGTERM ends the pinging before SECONDS have passed (the figures are printed
// all the same): a script pings as long as its own steps and a quiet spell take.
// Calls a method the application's Shortcuts object does not have; the object
// answers "unknown method" from the main thread's event loop at once. Prints the
// number of calls, the worst, the 99th percentile and the median round trip in
// milliseconds. With LARKSPIRE_PING_SLOW_MS set, every trip longer than that is
// also written to standard error with the wall-clock time it was sent at
// (seconds since the epoch), to line it up with what a script did meanwhile.
// With LARKSPIRE_PING_BUS_ONLY set, the bus daemon answers instead of the app.

#include <QCoreApplication>
#include <QDateTime>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

namespace {
volatile std::sig_atomic_t stopAsked = 0;
} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGTERM, [](int) { stopAsked = 1; });
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: MainThreadPing SECONDS [INTERVAL_MS]\n");
        return 2;
    }
    const double seconds = args.at(1).toDouble();
    const int interval = args.size() > 2 ? args.at(2).toInt() : 5;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "MainThreadPing: no session bus\n");
        return 1;
    }
    std::vector<double> trips;
    // The control: the bus daemon itself answers, so the trips show what the
    // host and the bus add without the app.
    const bool againstBus = qEnvironmentVariableIsSet("LARKSPIRE_PING_BUS_ONLY");
    const double slowMs = qEnvironmentVariableIsSet("LARKSPIRE_PING_SLOW_MS")
                              ? qEnvironmentVariable("LARKSPIRE_PING_SLOW_MS").toDouble()
                              : -1;
    int unanswered = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (stopAsked || clock.elapsed() > qint64(seconds * 1000)) {
            tick.stop();
            // The last calls' answers, then the figures.
            QTimer::singleShot(2000, &app, &QCoreApplication::quit);
            return;
        }
        const QDBusMessage call =
            againstBus ? QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                        QStringLiteral("/org/freedesktop/DBus"),
                                                        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"))
                       : QDBusMessage::createMethodCall(
                             QStringLiteral("com.tarnwick.larkspire"), QStringLiteral("/com/tarnwick/larkspire/Shortcuts"),
                             QStringLiteral("com.tarnwick.larkspire.Shortcuts"), QStringLiteral("Ping"));
        const qint64 sent = clock.nsecsElapsed();
        const qint64 sentAt = slowMs >= 0 ? QDateTime::currentMSecsSinceEpoch() : 0;
        ++unanswered;
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10000), &app);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [&, sent, sentAt, watcher] {
            --unanswered;
            const double trip = double(clock.nsecsElapsed() - sent) / 1e6;
            trips.push_back(trip);
            if (slowMs >= 0 && trip > slowMs)
                std::fprintf(stderr, "slow %.3f %.1f ms\n", double(sentAt) / 1000.0, trip);
            watcher->deleteLater();
        });
    });
    tick.start(interval);
    app.exec();
    if (trips.empty()) {
        std::fprintf(stderr, "MainThreadPing: no answer at all\n");
        return 1;
    }
    std::sort(trips.begin(), trips.end());
    const auto at = [&](double q) { return trips[std::min(trips.size() - 1, size_t(q * double(trips.size())))]; };
    std::printf("calls %zu unanswered %d worst %.1f ms p99 %.1f ms median %.2f ms\n", trips.size(), unanswered,
                trips.back(), at(0.99), at(0.5));
    return 0;
}
