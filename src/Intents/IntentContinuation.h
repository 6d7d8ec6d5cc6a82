#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace larkspire {

namespace IntentContinuationDetail {
/// Logs (and in debug builds asserts on) a completion that ran again.
void reportSecondResume(const QString &operation);
} // namespace IntentContinuationDetail

/// The one-shot wait of an action for a manager's completion: the returned
/// function resumes the action with its arguments the first time it runs. A
/// manager that calls it again is a programming error, but one that must not
/// end the tray application: the extra call is logged and ignored.
template <typename... Args>
std::function<void(Args...)> resumeOnce(const QString &operation,
                                        std::type_identity_t<std::function<void(Args...)>> resume)
{
    auto pending = std::make_shared<std::function<void(Args...)>>(std::move(resume));
    return [pending, operation](Args... args) {
        if (!*pending) {
            IntentContinuationDetail::reportSecondResume(operation);
            return;
        }
        // Released before it runs, so a call from inside the resume is caught too.
        auto resume = std::exchange(*pending, {});
        resume(std::forward<Args>(args)...);
    };
}

} // namespace larkspire
