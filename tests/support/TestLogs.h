#pragma once

#include "Utilities/Log.h"

#include <QString>

namespace larkspire::test {

/// Whether a log entry with exactly this message was written.
inline bool logged(const QString &message)
{
    for (const LogEntry &entry : Log::entries())
        if (entry.message == message)
            return true;
    return false;
}

} // namespace larkspire::test
