#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QMetaObject>
#include <QPromise>
#include <QThread>
#include <functional>
#include <memory>
#include <type_traits>

namespace larkspire {

/// Hops to the main thread's event loop.
namespace MainQueue {

/// Schedules `fn` on the main thread and returns at once. It always goes through
/// the event loop, also when called on the main thread, so `fn` never runs inside
/// the caller's stack.
void perform(std::function<void()> fn);

/// Runs `fn` on the main thread and delivers its value through the future. A
/// worker thread may wait on the future; the main thread must not.
template <typename F>
auto value(F fn) -> QFuture<std::invoke_result_t<F>>
{
    using T = std::invoke_result_t<F>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    perform([promise, fn = std::move(fn)]() mutable {
        if constexpr (std::is_void_v<T>) {
            fn();
        } else {
            promise->addResult(fn());
        }
        promise->finish();
    });
    return future;
}

bool isMainThread();

} // namespace MainQueue
} // namespace larkspire
