#pragma once

#include <QColor>
#include <QString>
#include <QToolButton>

namespace larkspire {

class ActivityIndicator;

/// One icon button of the popover's header: a 28 × 28 tile on a faint
/// background (its own tint for destructive ones), rounded by 6, with the
/// symbol centred; while busy a small progress indicator stands in for the symbol.
class ToolbarTileButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int tileSize = 28;
    static constexpr int symbolSize = 14;

    explicit ToolbarTileButton(QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    QColor symbolColor() const { return m_symbolColor; }
    void setSymbol(const QString &symbol, const QColor &color);
    void setBackground(const QColor &background);
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    QColor m_symbolColor;
    QColor m_background;
    bool m_busy = false;
    ActivityIndicator *m_spinner;
};

} // namespace larkspire
