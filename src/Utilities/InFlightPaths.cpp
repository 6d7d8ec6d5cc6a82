/*
 * Tests and inserts a path under one lock, so two threads cannot both claim the same path.
 */
#include "Utilities/InFlightPaths.h"

namespace larkspire {

bool InFlightPaths::insert(const QString &path)
{
    std::lock_guard lock(m_lock);
    if (m_paths.contains(path))
        return false;
    m_paths.insert(path);
    return true;
}

void InFlightPaths::remove(const QString &path)
{
    std::lock_guard lock(m_lock);
    m_paths.remove(path);
}

} // namespace larkspire
