#pragma once

#include "Platform/TerminationRequests.h"

class QSocketNotifier;

namespace larkspire {

/// SIGTERM, SIGINT and SIGHUP as termination requests. The handler only writes
/// the signal's number into a pipe (the one thing a signal handler may safely
/// do); the event loop reads the pipe and reports each request from there, so
/// that ending runs on the main thread like any Quit.
class TerminationSignals : public TerminationRequests {
    Q_OBJECT
public:
    /// Routes the three signals into the pipe for the rest of the process, so
    /// that one sent while the application starts is kept until the event loop
    /// reads it. Call early in `main`. A signal the process was started with
    /// set to be ignored (as `nohup` leaves SIGHUP) stays ignored; one left
    /// blocked by the starting process is unblocked, so that a request held
    /// back meanwhile arrives now. Later calls do nothing. False, with the
    /// reason, when the pipe or a handler cannot be set up; the signals then
    /// keep their default action.
    static bool install(QString *error = nullptr);
    /// Gives the three signals back the dispositions they had before `install`
    /// and forgets what was received (tests).
    static void uninstall();
    /// The first signal received since `install`, 0 when none.
    static int firstReceived();
    /// "SIGTERM", "SIGINT" or "SIGHUP"; "signal N" for any other.
    static QString nameOf(int signalNumber);

    /// Watches the pipe from the calling thread's event loop (the main
    /// thread), after `install`.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    QString received() const override;

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace larkspire
