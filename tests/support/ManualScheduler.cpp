/*
 * Replaces real time with a counter. schedule() stores work with an absolute due time, and
 * advance() moves the counter from one due item to the next, running each on the caller's stack.
 */
#include "support/ManualScheduler.h"

#include <algorithm>

namespace larkspire {

struct ManualScheduler::Item : MainScheduler::Timer {
    qint64 due = 0;
    quint64 sequence = 0;
    std::function<void()> fn;
    bool valid = true;

    void invalidate() override { valid = false; }
    bool isValid() const override { return valid; }
};

std::shared_ptr<MainScheduler::Timer> ManualScheduler::schedule(int milliseconds, std::function<void()> fn)
{
    auto item = std::make_shared<Item>();
    item->due = m_now + std::max(milliseconds, 0);
    // Breaks ties, so items due at the same time run in the order they were scheduled.
    item->sequence = m_sequence++;
    item->fn = std::move(fn);
    m_items.push_back(item);
    return item;
}

void ManualScheduler::advance(qint64 milliseconds)
{
    const qint64 target = m_now + milliseconds;
    // The earliest item is searched afresh each round because a callback may add or cancel work.
    // From 100, advance(50) has target 150: an item due at 120 that schedules another 30 ahead
    // gets that one run too, at 150.
    for (;;) {
        std::erase_if(m_items, [](const std::shared_ptr<Item> &item) { return !item->valid; });
        auto next = std::min_element(m_items.begin(), m_items.end(), [](const auto &a, const auto &b) {
            return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
        });
        if (next == m_items.end() || (*next)->due > target)
            break;
        std::shared_ptr<Item> item = *next;
        m_items.erase(next);
        m_now = std::max(m_now, item->due);
        // Marked spent before the call, so the callback already sees its own timer as no longer
        // valid.
        item->valid = false;
        item->fn();
    }
    m_now = target;
}

int ManualScheduler::pendingCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const auto &item) { return item->valid; }));
}

std::vector<qint64> ManualScheduler::pendingDelays() const
{
    std::vector<qint64> delays;
    for (const auto &item : m_items) {
        if (item->valid)
            delays.push_back(item->due - m_now);
    }
    std::sort(delays.begin(), delays.end());
    return delays;
}

} // namespace larkspire
