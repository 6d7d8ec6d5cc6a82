#pragma once

#include <QRect>
#include <QSize>

namespace larkspire {

/// Where the popover window opens.
namespace PopupPlacement {

/// Space between the tray icon and the popover.
constexpr int gap = 4;

/// The popover's frame for a window of `size` opened from a tray icon at
/// `anchor` on a screen whose usable area is `available`: centred under the
/// icon, or above it when the icon sits low on the screen and there is more room
/// above; then moved, and if need be shrunk, to lie wholly inside `available`.
/// An empty `anchor` (no tray, or a tray that does not tell where its icons
/// are) centres the popover under the top edge of `available`.
QRect geometry(const QRect &anchor, const QSize &size, const QRect &available);

} // namespace PopupPlacement
} // namespace larkspire
