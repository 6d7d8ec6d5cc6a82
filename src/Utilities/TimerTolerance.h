#pragma once

namespace larkspire::TimerTolerance {

/// How far off a periodic timer of `interval` seconds may fire: a tenth of its
/// interval. Work paced by such a timer counts a moment this close as reached,
/// so a tick that fires a little early still does what falls due at it.
constexpr double of(double interval) { return interval / 10; }

} // namespace larkspire::TimerTolerance
