#include "Platform/Linux/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace larkspire {

namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// Made once and never closed: a handler may run at any moment of the
// process's life, and must never write into a descriptor that was closed (or
// reused for something else).
int g_pipe[2] = {-1, -1};
std::atomic<int> g_first{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written from a signal handler");

struct Previous {
    struct sigaction action {};
    bool replaced = false;
};
std::array<Previous, kSignals.size()> g_previous;
bool g_installed = false;

void onSignal(int signalNumber)
{
    const int savedErrno = errno;
    int none = 0;
    g_first.compare_exchange_strong(none, signalNumber);
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: this one may go.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

QString signalSetUpError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool TerminationSignals::install(QString *error)
{
    if (g_installed)
        return true;
    if (g_pipe[0] < 0 && ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error)
            *error = QStringLiteral("no pipe for the termination signals: %1").arg(signalSetUpError());
        return false;
    }
    struct sigaction action {};
    action.sa_handler = &onSignal;
    // Interrupted calls go on; the request is read from the event loop.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kSignals)
        sigaddset(&action.sa_mask, signalNumber);

    sigset_t unblock;
    sigemptyset(&unblock);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        Previous &previous = g_previous[i];
        if (::sigaction(kSignals[i], nullptr, &previous.action) != 0) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(nameOf(kSignals[i]), signalSetUpError());
            uninstall();
            return false;
        }
        // Whoever started the process asked for it to outlive this (nohup).
        if (previous.action.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(kSignals[i], &action, nullptr) != 0) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(nameOf(kSignals[i]), signalSetUpError());
            uninstall();
            return false;
        }
        previous.replaced = true;
        sigaddset(&unblock, kSignals[i]);
    }
    g_installed = true;
    // A mask inherited from the starting process would keep the session's end
    // from ever reaching the process; a request it held back arrives here.
    ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    return true;
}

void TerminationSignals::uninstall()
{
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        Previous &previous = g_previous[i];
        if (previous.replaced)
            ::sigaction(kSignals[i], &previous.action, nullptr);
        previous = {};
    }
    g_installed = false;
    g_first = 0;
    if (g_pipe[0] >= 0) {
        unsigned char bytes[64];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
        }
    }
}

int TerminationSignals::firstReceived()
{
    return g_first.load();
}

QString TerminationSignals::nameOf(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QStringLiteral("signal %1").arg(signalNumber);
    }
}

TerminationSignals::TerminationSignals(QObject *parent) : TerminationRequests(parent)
{
    if (g_pipe[0] < 0)
        return;
    // Level-triggered: a request that came before the loop ran is read at its first turn.
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);
}

TerminationSignals::~TerminationSignals() = default;

QString TerminationSignals::received() const
{
    const int first = firstReceived();
    return first == 0 ? QString() : nameOf(first);
}

void TerminationSignals::drain()
{
    unsigned char bytes[16];
    for (;;) {
        const ssize_t count = ::read(g_pipe[0], bytes, sizeof bytes);
        if (count <= 0)
            break;
        for (ssize_t i = 0; i < count; ++i)
            Q_EMIT requested(nameOf(bytes[i]));
    }
}

} // namespace larkspire
