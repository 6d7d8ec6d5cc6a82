#include "Views/Main/RowStyle.h"

#include "Views/Components/SystemColors.h"

#include <QWidget>

namespace larkspire {

QColor RowStyle::ringColour(VolumeRowRules::RingTint tint, const QWidget *widget)
{
    switch (tint) {
    case VolumeRowRules::RingTint::red:
        return SystemColors::red();
    case VolumeRowRules::RingTint::orange:
        return SystemColors::orange();
    case VolumeRowRules::RingTint::accent:
        break;
    }
    return widget->palette().color(QPalette::Highlight);
}

} // namespace larkspire
