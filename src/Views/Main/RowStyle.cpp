/*
 * Maps ring tints to colours, with the accent taken from the widget's own palette, and builds the
 * spinner that covers a row's button.
 */
#include "Views/Main/RowStyle.h"

#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/SystemColors.h"

#include <QGridLayout>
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

ActivityIndicator *RowStyle::spinnerOver(QWidget *host)
{
    // Becomes the host's layout, so the host must not have one yet; call this once per host, which
    // then owns the spinner.
    auto *overlay = new QGridLayout(host);
    overlay->setContentsMargins(0, 0, 0, 0);
    auto *spinner = new ActivityIndicator(ActivityIndicator::small, host);
    overlay->addWidget(spinner, 0, 0, Qt::AlignCenter);
    return spinner;
}

} // namespace larkspire
