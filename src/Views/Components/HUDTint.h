#pragma once

#include <QColor>

namespace larkspire {

/// Colour role of the feedback panel's symbol.
enum class HUDTint {
    success, ///< green
    warning, ///< orange
    neutral, ///< the secondary text colour
};

} // namespace larkspire
