#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace larkspire {

/// The program's monochrome symbols (SVG resources drawn in black) in the colour
/// the place they appear in needs: the panel's text colour for the tray, a
/// secondary colour for an empty state, and so on.
namespace SymbolIcon {

/// `resource` drawn at `size` pixels (square) in `colour`.
QPixmap pixmap(const QString &resource, int size, const QColor &colour);

/// An icon with the usual tray and toolbar sizes drawn in `colour`.
QIcon icon(const QString &resource, const QColor &colour);

} // namespace SymbolIcon
} // namespace larkspire
