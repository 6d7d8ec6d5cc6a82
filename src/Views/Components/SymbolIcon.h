#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <optional>

namespace larkspire {

/// The program's monochrome symbols (SVG resources) in the colour the place
/// they appear in needs: the panel's text colour for the tray, a tint for a
/// status badge, and so on.
///
/// The popover names its symbols by their system symbol names ("eject.fill",
/// "externaldrive", …); each is a bundled SVG in ":/icons/symbols/<name>.svg",
/// since a virtual display has no icon theme to draw from. An SVG draws its
/// shape in black; white paints holes (the check cut out of a filled circle).
/// A name without a bundled SVG draws a visible placeholder (a dashed box with
/// a question mark) and is logged once.
namespace SymbolIcon {

/// `resource` (a path such as ":/icons/larkspire.svg") drawn at `size` pixels
/// (square) in `colour`.
QPixmap pixmap(const QString &resource, int size, const QColor &colour, qreal devicePixelRatio = 1.0);

/// An icon with the usual tray and toolbar sizes drawn in `colour`.
QIcon icon(const QString &resource, const QColor &colour);

/// Resource path of a system symbol name; nothing when none is bundled.
std::optional<QString> resourceForSymbol(const QString &name);

/// The system symbol names that have a bundled SVG, sorted.
QStringList bundledSymbols();

/// The symbol `name` at `size` pixels in `colour`, or the placeholder.
QPixmap symbol(const QString &name, int size, const QColor &colour, qreal devicePixelRatio = 1.0);

/// The symbol `name` as an icon with the usual sizes, or the placeholder.
QIcon symbolIcon(const QString &name, const QColor &colour);

} // namespace SymbolIcon
} // namespace larkspire
