#pragma once

#include <QFont>
#include <QLocale>

namespace larkspire {

/// The font for text shown in monospace (addresses, paths, a command line).
/// The desktop's fixed-pitch font while it covers the interface language's
/// letters; else another fixed-pitch font that does; else, where none does, the
/// ordinary interface font: whole letters matter more than even columns (a
/// missing letter would come from a proportional fallback font anyway).
namespace MonospaceFont {

QFont font(const QLocale &locale = QLocale());

} // namespace MonospaceFont
} // namespace larkspire
