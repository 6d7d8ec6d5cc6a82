#pragma once

#include "Views/Main/VolumeRowRules.h"

#include <QColor>

class QWidget;

namespace larkspire {

class ActivityIndicator;

/// What the popover's volume and share rows share in their look, so both kinds of row
/// line up in one list.
namespace RowStyle {

/// The icon's frame, the column it sits in and the space after it.
constexpr int kIconFrame = 26;
constexpr int kIconColumn = 24;
constexpr int kIconTrailingPadding = 8;

/// The capacity ring's colour for a tint: red and orange warn, the accent is the widget's
/// highlight.
QColor ringColour(VolumeRowRules::RingTint tint, const QWidget *widget);

/// A small spinner laid over the middle of `host` (a row's button), for rows that make
/// it the first time they show it.
ActivityIndicator *spinnerOver(QWidget *host);

} // namespace RowStyle
} // namespace larkspire
