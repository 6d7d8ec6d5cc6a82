#include "Platform/Linux/BackgroundPriority.h"

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace larkspire {
namespace {

id_t currentThreadId()
{
    return id_t(::syscall(SYS_gettid));
}

} // namespace

void BackgroundPriority::lowerCurrentThread()
{
    // With PRIO_PROCESS and a thread id, Linux sets that one thread's value.
    if (currentThreadNice() < niceValue)
        ::setpriority(PRIO_PROCESS, currentThreadId(), niceValue);
}

int BackgroundPriority::currentThreadNice()
{
    errno = 0;
    return ::getpriority(PRIO_PROCESS, currentThreadId());
}

} // namespace larkspire
