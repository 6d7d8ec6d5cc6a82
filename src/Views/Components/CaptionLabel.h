#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace larkspire {

/// A line in the caption style: smaller than the text around it, in the
/// secondary colour, wrapped.
QLabel *makeCaptionLabel(const QString &text, QWidget *parent);

} // namespace larkspire
