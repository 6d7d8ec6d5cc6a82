#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace larkspire {

/// Plain text on at most a given number of lines (one by default), shortened
/// with an ellipsis when it does not fit. Longer text wraps at word boundaries
/// only: the last line allowed, or a line whose word is wider than the line
/// (never broken inside), ends in the ellipsis and closes the text. The accessible name is always the whole text, and so is the tool
/// tip while the text is shortened: the label's own tool tip (set with
/// `setToolTip`) then follows the whole text.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(Qt::TextElideMode mode = Qt::ElideRight, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setColor(const QColor &color);
    /// Lines the text may take before it is shortened (at least one). With
    /// more than one, the text is shortened at its end whatever the mode.
    void setMaximumLines(int lines);
    int maximumLines() const { return m_maximumLines; }
    /// The text as drawn at the current width, one entry per line.
    QStringList displayedLines() const;
    /// The lines as drawn, joined by a space.
    QString displayedText() const;
    /// The text's lines at `width`.
    QStringList linesForWidth(int width) const;
    /// Whether the text is shortened at the current width.
    bool isShortened() const;
    /// Where the lines are drawn: the rectangle less the room kept for marks
    /// that reach past the font's metrics (see TextInkRoom).
    QRect textArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateSizePolicy();
    /// The whole text in the tool tip while shortened, the help set otherwise.
    void updateToolTip();

    Qt::TextElideMode m_mode;
    QString m_text;
    QColor m_color;
    int m_maximumLines = 1;
    /// The tool tip given with `setToolTip`.
    QString m_help;
    bool m_settingToolTip = false;
};

} // namespace larkspire
