/*
 * Turns a request into a running child and a handle that owns the parent's side of it. The launch
 * checks the output files and arguments before it opens anything, then makes the child's input and
 * the wake descriptor, spawns, and hands the writing end and the wake descriptor to a
 * PosixProcessHandle. Until that handover the failure paths close what was opened here. The output
 * descriptors stay with their PosixOutputFile objects, which must remain open until the spawn
 * returns.
 */
#include "Platform/Linux/PosixProcessLauncher.h"

#include "Platform/Linux/PosixDescriptors.h"
#include "Platform/Linux/PosixOutputFile.h"
#include "Platform/Linux/PosixProcessHandle.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace larkspire {
namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

void closeIfOpen(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

/// Owns the spawn attribute objects for the length of one launch.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    // Each flag is set only after its init call succeeded, so a setup that stops halfway destroys
    // just what was initialised.
    bool actionsReady = false;
    bool attributesReady = false;

    ~SpawnSetup()
    {
        if (actionsReady)
            posix_spawn_file_actions_destroy(&actions);
        if (attributesReady)
            posix_spawnattr_destroy(&attributes);
    }

    // Returns 0 or the error number of the first step that failed. The copies made at 0, 1 and 2
    // do not carry close-on-exec, so they reach the new program while their sources do not.
    int prepare(int input, int output, int errorOutput, bool ownProcessGroup)
    {
        if (int rc = posix_spawn_file_actions_init(&actions))
            return rc;
        actionsReady = true;
        if (int rc = posix_spawnattr_init(&attributes))
            return rc;
        attributesReady = true;

        // All three sources are 3 or above, so no dup2 overwrites another source.
        for (auto [from, to] : {std::pair{input, 0}, std::pair{output, 1}, std::pair{errorOutput, 2}})
            if (int rc = posix_spawn_file_actions_adddup2(&actions, from, to))
                return rc;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Our own descriptors are close-on-exec already; this also covers any a
        // library opened without it, so a child never holds another run's pipe.
        if (int rc = posix_spawn_file_actions_addclosefrom_np(&actions, 3))
            return rc;
#endif
        // Blocked and ignored signals survive exec. Without the empty mask and the default
        // SIGPIPE, the child would inherit whatever the launching thread had set.
        sigset_t none;
        sigemptyset(&none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        if (int rc = posix_spawnattr_setsigmask(&attributes, &none))
            return rc;
        if (int rc = posix_spawnattr_setsigdefault(&attributes, &defaults))
            return rc;
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (ownProcessGroup) {
            // Group 0 makes the child's own pid its group number: child 500 leads group 500. The
            // handle relies on this when it signals the negative pid.
            if (int rc = posix_spawnattr_setpgroup(&attributes, 0))
                return rc;
            flags |= POSIX_SPAWN_SETPGROUP;
        }
        return posix_spawnattr_setflags(&attributes, flags);
    }
};

} // namespace

std::unique_ptr<ProcessOutputFile> PosixProcessLauncher::createOutputFile(const QString &path, QString *error)
{
    return PosixOutputFile::create(path, error);
}

std::shared_ptr<ProcessHandle> PosixProcessLauncher::launch(const Request &request, QString *error)
{
    // A null pointer and another kind of output file both end up as null here, and a closed file
    // gives -1, so all three are refused with EBADF.
    auto *output = dynamic_cast<PosixOutputFile *>(request.standardOutput);
    auto *errorOutput = dynamic_cast<PosixOutputFile *>(request.standardError);
    const int outputFd = output ? output->descriptor() : -1;
    const int errorFd = errorOutput ? errorOutput->descriptor() : -1;
    if (outputFd < 0 || errorFd < 0) {
        setError(error, PosixDescriptors::describe(EBADF));
        return nullptr;
    }

    // argv cannot carry a NUL; cutting an argument short would run another command.
    std::vector<QByteArray> encoded;
    encoded.reserve(std::size_t(request.arguments.size()) + 1);
    encoded.push_back(QFile::encodeName(request.executable));
    for (const QString &argument : request.arguments)
        encoded.push_back(argument.toUtf8());
    for (const QByteArray &item : encoded) {
        if (item.contains('\0')) {
            setError(error, QStringLiteral("An argument contains a null character."));
            return nullptr;
        }
    }
    // These pointers borrow the buffers in `encoded`, which must stay unchanged until the spawn
    // returns. Two arguments make three items with the executable, and four entries with the
    // closing null.
    std::vector<char *> argv;
    argv.reserve(encoded.size() + 1);
    for (QByteArray &item : encoded)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    int childInput = -1;
    int inputWriter = -1;
    if (request.pipeInput) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) < 0) {
            setError(error, PosixDescriptors::describe(errno));
            return nullptr;
        }
        childInput = PosixDescriptors::aboveStandardStreams(fds[0]);
        inputWriter = PosixDescriptors::aboveStandardStreams(fds[1]);
        // Only our end is non-blocking, so a stalled writer can still be woken;
        // the child's end stays an ordinary blocking pipe.
        if (inputWriter >= 0)
            ::fcntl(inputWriter, F_SETFL, ::fcntl(inputWriter, F_GETFL) | O_NONBLOCK);
    } else {
        childInput = PosixDescriptors::aboveStandardStreams(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    }
    const int wake = PosixDescriptors::aboveStandardStreams(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    // A failed open or eventfd passes through aboveStandardStreams as -1 and is caught here. A
    // writer of -1 counts as failure only when a pipe was asked for.
    if (childInput < 0 || (request.pipeInput && inputWriter < 0) || wake < 0) {
        const int saved = errno;
        closeIfOpen(childInput);
        closeIfOpen(inputWriter);
        closeIfOpen(wake);
        setError(error, PosixDescriptors::describe(saved));
        return nullptr;
    }

    SpawnSetup setup;
    int rc = setup.prepare(childInput, outputFd, errorFd, request.ownProcessGroup);
    pid_t pid = -1;
    // The parent's copy of the child's input is closed straight after this, whatever the outcome;
    // while it stayed open, writing to a child that has ended would not fail with EPIPE.
    if (rc == 0)
        rc = posix_spawn(&pid, argv.front(), &setup.actions, &setup.attributes, argv.data(), environ);
    ::close(childInput);
    if (rc != 0) {
        closeIfOpen(inputWriter);
        ::close(wake);
        // The spawn functions return their error number, so the text comes from `rc` and not from
        // errno.
        setError(error, PosixDescriptors::describe(rc));
        return nullptr;
    }

    auto handle = std::make_shared<PosixProcessHandle>(pid, inputWriter, wake, request.ownProcessGroup);
    QString watchError;
    // The handle owns the writer and the wake descriptor by now, and a failed watch has already
    // killed and reaped the child, so releasing the handle is all the cleanup needed.
    if (!handle->startWatching(&watchError)) {
        setError(error, watchError);
        return nullptr;
    }
    return handle;
}

PosixProcessLauncher &PosixProcessLauncher::installAsSystemDefault()
{
    // Built on the first call; later calls install the same object again.
    static PosixProcessLauncher launcher;
    ProcessLauncher::setSystemDefault(&launcher);
    return launcher;
}

} // namespace larkspire
