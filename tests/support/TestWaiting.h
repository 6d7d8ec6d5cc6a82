#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <condition_variable>
#include <mutex>

namespace larkspire::test {

/// Holds every caller of `wait` until `open` is called: lets a test keep a
/// background call "hung" for as long as it needs.
class Gate {
public:
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_open; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

/// Polls `predicate` until it holds or `boundMs` passed; delivers queued
/// main-thread events meanwhile so results hopping to the main queue arrive.
template <typename Predicate>
bool spinUntil(Predicate predicate, int boundMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.hasExpired(boundMs))
            return false;
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return true;
}

} // namespace larkspire::test
