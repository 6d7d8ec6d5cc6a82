/*
 * Keeps the argument list of each launch and leaves the actual work to the system's launcher.
 * Callers get the real process handle, so nothing after the start is observed.
 */
#include "support/RecordingLauncher.h"

#include "Platform/ProcessHandle.h"
#include "Platform/ProcessOutputFile.h"

#include <algorithm>

namespace larkspire {

RecordingLauncher::RecordingLauncher() : m_system(ProcessLauncher::systemDefault()) {}

std::unique_ptr<ProcessOutputFile> RecordingLauncher::createOutputFile(const QString &path, QString *error)
{
    return m_system->createOutputFile(path, error);
}

std::shared_ptr<ProcessHandle> RecordingLauncher::launch(const Request &request, QString *error)
{
    {
        std::lock_guard lock(m_mutex);
        // Added before the start, so a launch that fails is counted as well.
        m_launches.push_back(request.arguments);
    }
    return m_system->launch(request, error);
}

std::vector<QStringList> RecordingLauncher::launches() const
{
    std::lock_guard lock(m_mutex);
    return m_launches;
}

int RecordingLauncher::count(const QStringList &prefix) const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const QStringList &args : m_launches) {
        // Arguments shorter than the prefix never match, since mid() returns just what is there.
        if (args.mid(0, prefix.size()) == prefix)
            ++n;
    }
    return n;
}

int RecordingLauncher::countExactly(const QStringList &arguments) const
{
    std::lock_guard lock(m_mutex);
    // Unlike count(), extra trailing arguments rule a launch out.
    return int(std::count(m_launches.begin(), m_launches.end(), arguments));
}

void RecordingLauncher::clear()
{
    std::lock_guard lock(m_mutex);
    m_launches.clear();
}

} // namespace larkspire
