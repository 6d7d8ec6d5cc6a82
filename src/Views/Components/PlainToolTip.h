#pragma once

#include <QString>

namespace larkspire {

/// Tool tips of outside text. Qt shows a tool tip as rich text when it looks
/// like markup, so a volume named "<b>x</b>" would lose its brackets; the text
/// given here is always shown as it is.
namespace PlainToolTip {

QString from(const QString &text);

} // namespace PlainToolTip
} // namespace larkspire
