/*
 * Runs delayed work through single-shot QTimers. The scheduler wraps each request in a handle
 * whose QTimer belongs to the application object and deletes itself after firing, so work and
 * handle have separate lifetimes.
 */
#include "Utilities/MainScheduler.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace larkspire {
namespace {

class QtTimer : public MainScheduler::Timer {
public:
    QtTimer(int milliseconds, std::function<void()> fn)
    {
        m_timer = new QTimer(QCoreApplication::instance());
        m_timer->setSingleShot(true);
        // Captures the timer, not the handle, which may be gone by now. deleteLater only queues
        // the deletion, so the captured function stays alive while it runs.
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [timer = m_timer, fn = std::move(fn)] {
            timer->deleteLater();
            fn();
        });
        m_timer->start(milliseconds);
    }
    ~QtTimer() override
    {
        // Dropping the handle does not cancel the work: a caller that only
        // schedules keeps no handle.
    }
    void invalidate() override
    {
        // The QPointer is null after an earlier invalidate or once the fired timer was deleted.
        if (m_timer) {
            m_timer->stop();
            m_timer->deleteLater();
            m_timer.clear();
        }
    }
    bool isValid() const override { return m_timer && m_timer->isActive(); }

private:
    QPointer<QTimer> m_timer;
};

class SystemScheduler : public MainScheduler {
public:
    std::shared_ptr<Timer> schedule(int milliseconds, std::function<void()> fn) override
    {
        return std::make_shared<QtTimer>(milliseconds, std::move(fn));
    }
};

} // namespace

MainScheduler &MainScheduler::system()
{
    static SystemScheduler scheduler;
    return scheduler;
}

} // namespace larkspire
