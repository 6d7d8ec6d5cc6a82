/*
 * Holds the process-wide fallback launcher as a borrowed atomic pointer, null until set; replacing
 * it deletes nothing.
 */
#include "Platform/ProcessLauncher.h"

#include <atomic>

namespace larkspire {
namespace {
std::atomic<ProcessLauncher *> g_systemDefault{nullptr};
}

ProcessLauncher *ProcessLauncher::systemDefault() { return g_systemDefault.load(); }

void ProcessLauncher::setSystemDefault(ProcessLauncher *launcher) { g_systemDefault.store(launcher); }

} // namespace larkspire
