#pragma once

#include <QPushButton>

namespace larkspire {

/// A flat button that reads as a link: an icon and a title, exactly as wide
/// as they are. The style's minimum button width would centre a short title
/// inside a wider button, so links stacked one under another (Chinese titles
/// are short) would not start at one left edge.
class LinkButton : public QPushButton {
    Q_OBJECT
public:
    LinkButton(const QIcon &icon, const QString &title, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace larkspire
