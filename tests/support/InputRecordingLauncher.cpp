/*
 * Records launches while real processes still run. launch() appends an entry and wraps the
 * system's handle in one that remembers the entry's index; when the caller writes input, the
 * wrapper reports the bytes through recordInput() under that index before passing them on. The
 * mutex guards the list of launches, and the query methods return copies or counts taken under it.
 */
#include "support/InputRecordingLauncher.h"

#include "Platform/ProcessHandle.h"
#include "Platform/ProcessOutputFile.h"

namespace larkspire {

/// Passes every call on to the real handle and keeps a copy of the input.
class InputRecordingHandle : public ProcessHandle {
public:
    // The owner is a plain pointer, so the launcher must outlive every handle through which input
    // is still written.
    InputRecordingHandle(std::shared_ptr<ProcessHandle> inner, InputRecordingLauncher *owner, size_t index)
        : m_inner(std::move(inner)), m_owner(owner), m_index(index)
    {
    }
    qint64 processIdentifier() const override { return m_inner->processIdentifier(); }
    bool isRunning() const override { return m_inner->isRunning(); }
    void terminate() override { m_inner->terminate(); }
    void kill() override { m_inner->kill(); }
    bool waitForExit(double seconds) override { return m_inner->waitForExit(seconds); }
    std::optional<int> terminationStatus() const override { return m_inner->terminationStatus(); }
    bool writeInput(const QByteArray &bytes, QString *error) override
    {
        // Recorded before forwarding, so the bytes are kept even if the real write fails.
        m_owner->recordInput(m_index, bytes);
        return m_inner->writeInput(bytes, error);
    }
    void closeInput() override { m_inner->closeInput(); }

private:
    std::shared_ptr<ProcessHandle> m_inner;
    InputRecordingLauncher *m_owner;
    size_t m_index;
};

InputRecordingLauncher::InputRecordingLauncher() : m_system(ProcessLauncher::systemDefault()) {}

std::unique_ptr<ProcessOutputFile> InputRecordingLauncher::createOutputFile(const QString &path, QString *error)
{
    return m_system->createOutputFile(path, error);
}

std::shared_ptr<ProcessHandle> InputRecordingLauncher::launch(const Request &request, QString *error)
{
    size_t index = 0;
    {
        std::lock_guard lock(m_mutex);
        // The index is taken and the entry added under one lock, so launches on several threads
        // cannot share an index. The lock is released before the process starts.
        index = m_launches.size();
        // An empty byte array means a pipe with nothing written yet; no value means no pipe.
        m_launches.push_back({request.executable, request.arguments,
                              request.pipeInput ? std::optional<QByteArray>(QByteArray()) : std::nullopt});
    }
    std::shared_ptr<ProcessHandle> inner = m_system->launch(request, error);
    // A launch that fails keeps its entry but returns no wrapper.
    if (!inner)
        return inner;
    return std::make_shared<InputRecordingHandle>(std::move(inner), this, index);
}

void InputRecordingLauncher::recordInput(size_t index, const QByteArray &bytes)
{
    std::lock_guard lock(m_mutex);
    // The range check covers a handle that writes after clear() has emptied the list.
    if (index < m_launches.size() && m_launches[index].input)
        m_launches[index].input->append(bytes);
}

std::vector<InputRecordingLauncher::Launch> InputRecordingLauncher::launches() const
{
    std::lock_guard lock(m_mutex);
    return m_launches;
}

std::vector<QStringList> InputRecordingLauncher::argumentLists() const
{
    std::lock_guard lock(m_mutex);
    std::vector<QStringList> lists;
    for (const Launch &launch : m_launches)
        lists.push_back(launch.arguments);
    return lists;
}

int InputRecordingLauncher::count(const QStringList &prefix) const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Launch &launch : m_launches) {
        // With prefix {"list"}, the arguments {"list", "-a"} count but {"info", "list"} do not; an
        // empty prefix matches every launch.
        if (launch.arguments.mid(0, prefix.size()) == prefix)
            ++n;
    }
    return n;
}

int InputRecordingLauncher::countProgram(const QString &name) const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Launch &launch : m_launches) {
        // The slash forces a whole file name: "util" does not match "/usr/bin/diskutil", and an
        // executable given without a path is not counted.
        if (launch.executable.endsWith(u'/' + name))
            ++n;
    }
    return n;
}

void InputRecordingLauncher::clear()
{
    std::lock_guard lock(m_mutex);
    m_launches.clear();
}

} // namespace larkspire
