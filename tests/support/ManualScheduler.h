#pragma once

#include "Utilities/MainScheduler.h"

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace larkspire {

/// A MainScheduler whose time moves only when the test says so: work
/// scheduled for later runs inside `advance`, in the order of its due time.
/// Main thread only.
class ManualScheduler : public MainScheduler {
public:
    std::shared_ptr<Timer> schedule(int milliseconds, std::function<void()> fn) override;

    /// Moves time forward by `milliseconds`, running every piece of work that
    /// falls due on the way (also work scheduled meanwhile).
    void advance(qint64 milliseconds);
    /// Milliseconds since the scheduler was made.
    qint64 now() const { return m_now; }
    /// Armed pieces of work.
    int pendingCount() const;
    /// Delays of the armed work from now, soonest first.
    std::vector<qint64> pendingDelays() const;

private:
    struct Item;
    std::vector<std::shared_ptr<Item>> m_items;
    qint64 m_now = 0;
    quint64 m_sequence = 0;
};

} // namespace larkspire
