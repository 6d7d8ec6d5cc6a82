#include "Platform/Linux/PosixProcessHandle.h"

#include "Platform/Linux/PosixDescriptors.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace larkspire {

struct PosixProcessHandle::State {
    pid_t pid = -1;
    bool leadsGroup = false;
    std::mutex mutex;
    std::condition_variable exitedCondition;
    bool exited = false;
    int status = 0;

    // Standard input. While a writer is active only the writer touches or closes
    // the descriptor; anyone else asks it to stop through the wake descriptor.
    // So the number is closed exactly once and never used after it could have
    // been reused for another file.
    int inputFd = -1;
    int wakeFd = -1;
    bool writerActive = false;
    bool closeRequested = false;

    ~State()
    {
        if (inputFd >= 0)
            ::close(inputFd);
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    void closeInputLocked()
    {
        if (inputFd >= 0)
            ::close(inputFd);
        inputFd = -1;
    }
};

namespace {

int statusFromWait(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

/// Reaps the child. Called once its exit is known; the zombie keeps the pid
/// reserved until this lock is held, so terminate() and kill() can never hit a
/// reused pid.
void reap(PosixProcessHandle::State &state)
{
    std::lock_guard lock(state.mutex);
    // The child has ended but is not reaped yet, so its number still names its
    // group: whatever it started there goes with it, before anyone hears of the end.
    if (state.leadsGroup)
        ::kill(-state.pid, SIGKILL);
    int status = 0;
    pid_t reaped;
    do {
        reaped = ::waitpid(state.pid, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    // A status reaped elsewhere (SIGCHLD ignored) is unknown; -1 keeps it from
    // reading as success.
    state.status = reaped == state.pid ? statusFromWait(status) : -1;
    state.exited = true;
    state.exitedCondition.notify_all();
}

/// The fallback when the kernel has no process descriptors: a thread per child.
void collectExit(const std::shared_ptr<PosixProcessHandle::State> &state)
{
    siginfo_t info{};
    while (::waitid(P_PID, id_t(state->pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    reap(*state);
}

/// One thread for every child: each child's process descriptor becomes readable
/// when it exits, so a refresh that runs hundreds of tools at once does not
/// hold a thread per tool just to learn when each one ends.
class ExitCollector {
public:
    static ExitCollector *shared()
    {
        // Never destroyed: children may still be watched while the program exits.
        static ExitCollector *collector = [] {
            auto *made = new ExitCollector;
            if (!made->start()) {
                delete made;
                return static_cast<ExitCollector *>(nullptr);
            }
            return made;
        }();
        return collector;
    }

    /// Watches the child; false when no descriptor can be had for it.
    bool watch(const std::shared_ptr<PosixProcessHandle::State> &state)
    {
        const int fd = int(::syscall(SYS_pidfd_open, state->pid, 0));
        if (fd < 0)
            return false;
        {
            std::lock_guard lock(m_mutex);
            m_watched.emplace(fd, state);
        }
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = fd;
        if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) < 0) {
            std::lock_guard lock(m_mutex);
            m_watched.erase(fd);
            ::close(fd);
            return false;
        }
        return true;
    }

private:
    ExitCollector() = default;

    bool start()
    {
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
        if (m_epoll < 0)
            return false;
        // The kernel must know process descriptors, or every watch would fail.
        const int probe = int(::syscall(SYS_pidfd_open, ::getpid(), 0));
        if (probe < 0) {
            ::close(m_epoll);
            return false;
        }
        ::close(probe);
        try {
            std::thread([this] { run(); }).detach();
        } catch (const std::system_error &) {
            ::close(m_epoll);
            return false;
        }
        return true;
    }

    void run()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr); // signals go to the program's own threads
        epoll_event events[32];
        for (;;) {
            const int count = ::epoll_wait(m_epoll, events, 32, -1);
            for (int i = 0; i < count; ++i) {
                const int fd = events[i].data.fd;
                std::shared_ptr<PosixProcessHandle::State> state;
                {
                    std::lock_guard lock(m_mutex);
                    auto found = m_watched.find(fd);
                    if (found == m_watched.end())
                        continue;
                    state = std::move(found->second);
                    m_watched.erase(found);
                }
                ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
                ::close(fd);
                reap(*state);
            }
        }
    }

    int m_epoll = -1;
    std::mutex m_mutex;
    std::unordered_map<int, std::shared_ptr<PosixProcessHandle::State>> m_watched;
};

void sendSignal(PosixProcessHandle::State &state, int signal)
{
    std::lock_guard lock(state.mutex);
    if (!state.exited)
        ::kill(state.leadsGroup ? -state.pid : state.pid, signal);
}

} // namespace

PosixProcessHandle::PosixProcessHandle(qint64 pid, int inputDescriptor, int wakeDescriptor, bool leadsProcessGroup)
    : m_state(std::make_shared<State>())
{
    m_state->pid = pid_t(pid);
    m_state->leadsGroup = leadsProcessGroup;
    m_state->inputFd = inputDescriptor;
    m_state->wakeFd = wakeDescriptor;
}

PosixProcessHandle::~PosixProcessHandle() = default;

bool PosixProcessHandle::startWatching(QString *error)
{
    if (ExitCollector *collector = ExitCollector::shared(); collector && collector->watch(m_state))
        return true;
    try {
        std::thread(collectExit, m_state).detach();
        return true;
    } catch (const std::system_error &e) {
        ::kill(m_state->leadsGroup ? -m_state->pid : m_state->pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_state->pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::lock_guard lock(m_state->mutex);
        m_state->exited = true;
        m_state->status = statusFromWait(status);
        if (error)
            *error = PosixDescriptors::describe(e.code().value());
        return false;
    }
}

qint64 PosixProcessHandle::processIdentifier() const { return m_state->pid; }

bool PosixProcessHandle::isRunning() const
{
    std::lock_guard lock(m_state->mutex);
    return !m_state->exited;
}

void PosixProcessHandle::terminate() { sendSignal(*m_state, SIGTERM); }

void PosixProcessHandle::kill() { sendSignal(*m_state, SIGKILL); }

bool PosixProcessHandle::waitForExit(double seconds)
{
    // Not-a-number and negative waits do not wait; a month stands for "forever".
    const double bounded = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, 30.0 * 24 * 3600);
    const auto duration = std::chrono::microseconds(std::int64_t(std::llround(bounded * 1e6)));
    std::unique_lock lock(m_state->mutex);
    return m_state->exitedCondition.wait_for(lock, duration, [this] { return m_state->exited; });
}

std::optional<int> PosixProcessHandle::terminationStatus() const
{
    std::lock_guard lock(m_state->mutex);
    if (!m_state->exited)
        return std::nullopt;
    return m_state->status;
}

bool PosixProcessHandle::writeInput(const QByteArray &bytes, QString *error)
{
    State &state = *m_state;
    int fd;
    {
        std::lock_guard lock(state.mutex);
        if (state.inputFd < 0 || state.closeRequested || state.writerActive) {
            if (error)
                *error = PosixDescriptors::describe(EBADF);
            return false;
        }
        state.writerActive = true;
        fd = state.inputFd;
    }

    // Linux has no per-descriptor "no SIGPIPE" switch. SIGPIPE for a write is
    // sent to the writing thread, so block it here, consume the one this write
    // raised, and restore the mask: the rest of the program keeps the default.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previousMask;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previousMask);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    const bool pipeSignalWasPending = sigismember(&pending, SIGPIPE) == 1;

    int failure = 0;
    bool closedEarly = false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        {
            std::lock_guard lock(state.mutex);
            if (state.closeRequested) {
                closedEarly = true;
                break;
            }
        }
        pollfd fds[2] = {{fd, POLLOUT, 0}, {state.wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            failure = errno;
            break;
        }
        if (fds[1].revents != 0)
            continue; // the close request is seen at the top of the loop
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n > 0) {
            written += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        } else {
            failure = n < 0 ? errno : EIO;
            break;
        }
    }

    if (failure == EPIPE && !pipeSignalWasPending) {
        const timespec noWait{0, 0};
        while (sigtimedwait(&pipeSignal, nullptr, &noWait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);

    {
        std::lock_guard lock(state.mutex);
        state.closeInputLocked();
        state.writerActive = false;
    }
    if (error && closedEarly)
        *error = QStringLiteral("standard input was closed after %1 of %2 bytes").arg(QString::number(written), QString::number(bytes.size()));
    else if (error && failure != 0)
        *error = PosixDescriptors::describe(failure);
    return failure == 0 && !closedEarly;
}

void PosixProcessHandle::closeInput()
{
    State &state = *m_state;
    std::lock_guard lock(state.mutex);
    state.closeRequested = true;
    if (state.writerActive) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(state.wakeFd, &one, sizeof one);
    } else {
        state.closeInputLocked();
    }
}

} // namespace larkspire
