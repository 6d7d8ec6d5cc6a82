/*
 * Runs one resolve against a timer; the first to end goes through `finish`, which tears everything
 * down and then calls the completion. `cancel` shares the teardown in `end` but drops the
 * completion first. `m_finished` makes later calls harmless, and `m_keepAlive` holds the object
 * from `start` until `end`.
 */
#include "Managers/BonjourServiceLookup.h"

namespace larkspire {

BonjourServiceLookup::BonjourServiceLookup(ServiceBrowser &browser, MainScheduler &scheduler)
    : m_browser(browser), m_scheduler(scheduler)
{
}

BonjourServiceLookup::~BonjourServiceLookup()
{
    if (m_timeout)
        m_timeout->invalidate();
}

void BonjourServiceLookup::start(const DiscoveredShareService &service, double timeoutSeconds, Completion completion)
{
    if (m_finished)
        return;
    m_completion = std::move(completion);
    m_keepAlive = shared_from_this();
    // The callbacks hold only a weak pointer, so neither of them prolongs the lookup's life; a
    // late call finds no object, or a finished one, and has no effect.
    const std::weak_ptr<BonjourServiceLookup> weak = weak_from_this();
    m_ref = m_browser.resolve({service.name, service.type, service.domain},
                              [weak](const ServiceBrowser::ResolveReply &answer) {
                                  if (const auto self = weak.lock())
                                      self->reply(answer);
                              });
    // No operation means the resolve did not start; the completion then runs before `start`
    // returns.
    if (!m_ref) {
        finish(std::nullopt);
        return;
    }
    m_timeout = m_scheduler.schedule(int(timeoutSeconds * 1000), [weak] {
        if (const auto self = weak.lock(); self && !self->m_finished)
            self->finish(std::nullopt);
    });
}

void BonjourServiceLookup::reply(const ServiceBrowser::ResolveReply &answer)
{
    if (answer.error == ServiceBrowser::NoError && answer.hostTarget)
        finish(ResolvedServiceAddress{*answer.hostTarget, answer.port});
    else
        finish(std::nullopt);
}

void BonjourServiceLookup::finish(const std::optional<ResolvedServiceAddress> &result)
{
    if (m_finished)
        return;
    // Ending drops the lookup's hold on itself: keep it until this call returns.
    const std::shared_ptr<BonjourServiceLookup> hold = m_keepAlive;
    // The completion is taken out before the teardown and called last, so it already sees a
    // finished lookup. A moved-from `std::function` has no defined content, hence the explicit
    // null.
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    end();
    if (completion)
        completion(result);
}

void BonjourServiceLookup::cancel()
{
    // Cancelling a lookup that was not started also marks it finished, so a later `start` does
    // nothing.
    const std::shared_ptr<BonjourServiceLookup> hold = m_keepAlive;
    m_completion = nullptr;
    end();
}

void BonjourServiceLookup::end()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_ref) {
        m_ref->cancel();
        m_ref.reset();
    }
    if (m_timeout) {
        m_timeout->invalidate();
        m_timeout.reset();
    }
    // Released last, since this may be the final reference; the callers' local `hold` keeps the
    // object valid until they return.
    m_keepAlive.reset();
}

} // namespace larkspire
