/*
 * Answers from an atomic override when one is set, and otherwise asks the installed platform anew
 * on each call. Changes reach followers from two signals, one for the override and one for the
 * desktop, and both lead to the same callback.
 */
#include "Views/Components/ReduceMotion.h"

#include "Platform/MotionPreference.h"
#include "Platform/Platform.h"

#include <QObject>
#include <atomic>

namespace larkspire::ReduceMotion {
namespace {
// -1: not set, 0: off, 1: on. Read from any thread.
std::atomic<int> g_override{-1};

/// Tells of each change of the override.
class OverrideChanges : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

OverrideChanges &overrideChanges()
{
    static OverrideChanges *changes = new OverrideChanges; // lives as long as the process
    return *changes;
}
} // namespace

bool isOn()
{
    if (const int value = g_override.load(); value >= 0)
        return value == 1;
    const MotionPreference *desktop = Platform::isInstalled() ? Platform::current().motion : nullptr;
    return desktop && desktop->prefersReducedMotion();
}

void setOverride(std::optional<bool> value)
{
    const int next = value ? int(*value) : -1;
    // `exchange` stores the value and returns the old one in a single step, so setting the same
    // value again emits nothing.
    if (g_override.exchange(next) != next)
        Q_EMIT overrideChanges().changed();
}

std::optional<bool> currentOverride()
{
    if (const int value = g_override.load(); value >= 0)
        return value == 1;
    return std::nullopt;
}

// The initializer reads the old override before the body replaces it. Nested scopes therefore
// unwind correctly when destroyed in reverse order.
ScopedOverride::ScopedOverride(std::optional<bool> value) : m_previous(currentOverride())
{
    setOverride(value);
}

ScopedOverride::~ScopedOverride()
{
    setOverride(m_previous);
}

void follow(QObject *context, std::function<void(bool on)> onChange)
{
    // Passes on `isOn()` rather than the changed value, so a desktop change under an override
    // still reports the override's answer.
    const auto changed = [onChange = std::move(onChange)] { onChange(isOn()); };
    QObject::connect(&overrideChanges(), &OverrideChanges::changed, context, changed);
    if (MotionPreference *desktop = Platform::isInstalled() ? Platform::current().motion : nullptr)
        QObject::connect(desktop, &MotionPreference::changed, context, changed);
}

} // namespace larkspire::ReduceMotion

#include "ReduceMotion.moc"
