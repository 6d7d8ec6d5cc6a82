#include "Utilities/MainQueue.h"

namespace larkspire {

void MainQueue::perform(std::function<void()> fn)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return; // no event loop: nothing can ever run it
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

bool MainQueue::isMainThread()
{
    auto *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace larkspire
