#pragma once

#include "Utilities/Log.h"

#include <QCoreApplication>
#include <QString>

namespace larkspire::test {

/// Runs the main-thread hops already posted.
inline void drainMain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

/// How often the keep-alive service wrote exactly `message`.
inline int keepAliveLogCount(const QString &message)
{
    int n = 0;
    for (const LogEntry &entry : Log::entries())
        n += entry.category == QLatin1String("keepAlive") && entry.message == message ? 1 : 0;
    return n;
}

} // namespace larkspire::test
