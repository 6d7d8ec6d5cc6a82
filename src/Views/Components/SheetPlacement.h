#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace larkspire {

/// Lays a sheet over the window it belongs to: the sheet covers that whole
/// window (and is at least its own minimum size), so nothing of the window
/// underneath shows half-hidden at the sheet's edge (a footer's last line
/// under the sheet's buttons), and it follows the window while it is open.
/// A sheet without a window of its own parent is left where it is.
class SheetPlacement : public QObject {
    Q_OBJECT
public:
    /// Places `sheet` each time it is shown; owned by the sheet.
    explicit SheetPlacement(QWidget *sheet);

    /// The sheet's geometry over `host`'s: the host's area, grown to the sheet's
    /// minimum size about the host's top centre, kept inside `screen` when it fits.
    static QRect placed(const QRect &host, const QSize &minimum, const QRect &screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QWidget *m_sheet;
    QPointer<QWidget> m_host;
};

} // namespace larkspire
