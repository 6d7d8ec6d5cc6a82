#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace larkspire {

/// A status badge of a popover row: small semibold text (and optionally a
/// symbol before it) in its tint, on the same tint at low opacity, in a
/// rectangle rounded by 4. Text that does not fit is shortened in the middle.
/// The text is plain text.
class StatusBadge : public QWidget {
    Q_OBJECT
public:
    StatusBadge(const QColor &tint, qreal backgroundOpacity, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    /// Shorter forms of the text, longest first, shown in its place when the
    /// text does not fit (the first that fits; the last is shortened in the
    /// middle when none does). The accessible name stays the whole text.
    void setShorterTexts(const QStringList &texts);
    /// A system symbol drawn before the text; empty: none.
    void setSymbol(const QString &symbol);
    /// The text as drawn at the current width.
    QString displayedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int symbolSize() const;

    QColor m_tint;
    qreal m_backgroundOpacity;
    QString m_text;
    QString m_symbol;
    QStringList m_shorterTexts;
};

} // namespace larkspire
