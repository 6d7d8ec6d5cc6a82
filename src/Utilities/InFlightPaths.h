#pragma once

#include <QSet>
#include <QString>
#include <mutex>

namespace larkspire {

/// The paths whose time-boxed call has started and not yet returned. Keeping a
/// path here until its call returns (even after the caller gave up) is what
/// keeps a hung mount point from tying up more than one thread.
class InFlightPaths {
public:
    /// False when the path is already in flight: the caller must start no work.
    bool insert(const QString &path);
    void remove(const QString &path);

private:
    std::mutex m_lock;
    QSet<QString> m_paths;
};

} // namespace larkspire
