/*
 * Creates the small, wrapped secondary-colour labels used for captions.
 */
#include "Views/Components/CaptionLabel.h"

#include "Views/Components/SystemColors.h"

#include <QLabel>

namespace larkspire {

QLabel *makeCaptionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    // Relative to the label's own font: 10 points become 8.5.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SystemColors::secondary(parent));
    label->setPalette(palette);
    return label;
}

} // namespace larkspire
