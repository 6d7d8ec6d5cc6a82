#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

namespace larkspire {

/// Tray images of the state symbols. Images are templates: drawn in black on
/// transparency, and tinted for the panel they appear on by `tinted`.
namespace BadgedMenuBarIcon {

/// Logical size of a state symbol in the tray image.
inline constexpr int symbolSize = 14;
/// Pixels per logical unit the images are drawn with, for sharp scaling up.
inline constexpr qreal scale = 2.0;

/// The symbol alone, w × h; nothing when no image of that name is bundled.
std::optional<QImage> plainImage(const QString &symbolName);

/// The symbol with the update dot: (w + 3) × h, the symbol at the left, a
/// 6 × 6 dot in the top-right corner set off by a transparent ring 1.5 wide.
/// Built once per name and kept for the life of the process.
std::optional<QImage> image(const QString &symbolName);

/// A template image in `colour`, keeping its transparency.
QImage tinted(const QImage &templateImage, const QColor &colour);

/// A template image in `colour` with a thin halo of the opposite lightness
/// around it, so that it reads on a light panel and on a dark one alike: the
/// tray does not tell the icon the colour of the panel it stands on.
QImage outlined(const QImage &templateImage, const QColor &colour);

/// The template at its own size with `text` (the mounted count) in a pill
/// at its lower right corner, so the tray's square slot does not shrink it.
QImage withText(const QImage &templateImage, const QString &text);

} // namespace BadgedMenuBarIcon
} // namespace larkspire
