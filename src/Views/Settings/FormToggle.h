#pragma once

#include <QCheckBox>

namespace larkspire {

/// A settings-form switch row: the symbol and the label at the leading edge,
/// the check box at the trailing edge, as the desktop's own settings forms
/// lay them out. A label longer than the row wraps onto more lines; a click
/// anywhere on the row toggles it. With keyboard focus the check box carries a
/// ring in the highlight colour.
class FormToggle : public QCheckBox {
    Q_OBJECT
public:
    /// `symbol` empty: no symbol, and the label starts at the leading edge.
    FormToggle(const QString &title, const QString &symbol, QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool hitButton(const QPoint &pos) const override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QSize indicatorSize() const;
    /// Width of everything but the label.
    int fixedWidth() const;
    int textHeight(int textWidth) const;
    QRect indicatorRect() const;

    QString m_symbol;
};

} // namespace larkspire
