#include "App/PopoverWindow.h"

#include "App/PopupPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace larkspire {
namespace {
// Long enough to cover the press-release-activate round trip of one click.
constexpr qint64 reopenGuardMs = 300;
} // namespace

PopoverWindow::PopoverWindow(QWidget *parent) : PopoverWindow(MainView::Environment::shared(), parent) {}

PopoverWindow::PopoverWindow(MainView::Environment environment, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PopoverWindow"));
    setWindowTitle(tr("Larkspire"));
    setAutoFillBackground(true);

    m_mainView = new MainView(std::move(environment), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    // The window takes the content's ideal size after every change of it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_mainView);
    // A turn of its own, after the one that made the sections.
    connect(m_mainView, &MainView::firstOpeningPrepared, this, &PopoverWindow::rehearseOpening, Qt::QueuedConnection);
}

void PopoverWindow::rehearseOpening()
{
    if (m_rehearsed || isVisible())
        return;
    m_rehearsed = true;
    // Shown and hidden in one turn: nothing else ever sees the window open.
    m_rehearsing = true;
    setAttribute(Qt::WA_DontShowOnScreen, true);
    m_mainView->renderIfStale();
    adjustSize();
    show();
    // Sizes settle in layout requests that showing posts, as they do for an
    // opening: the list is hidden at the height the opening gives it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    hide();
    setAttribute(Qt::WA_DontShowOnScreen, false);
    m_rehearsing = false;
    // The first painting (every symbol drawn, every font shaped) in a turn of its own.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible())
            grab();
    });
}

void PopoverWindow::openAt(const QRect &anchor, const QRect &available)
{
    m_anchor = anchor;
    m_available = available;
    m_mainView->setAvailableGeometry(available);
    m_placed = true;
    // The size must come from what the popover will show, not from the last time it was open.
    m_mainView->renderIfStale();
    adjustSize();
    place();
    // The window itself holds the keyboard at first: no control shows a focus
    // ring until the user moves to one (Up, Down or Tab).
    setFocus(Qt::PopupFocusReason);
    show();
    // Showing a window posts every widget in it a request to paint; taken
    // now, they join the window's first paint. Taken after it (the window
    // system's first paint request often comes first), they painted the
    // whole window a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    raise();
    activateWindow();
}

void PopoverWindow::place()
{
    if (!m_placed)
        return;
    const QRect frame = PopupPlacement::geometry(m_anchor, sizeHint(), m_available);
    if (frame.topLeft() != pos())
        move(frame.topLeft());
}

bool PopoverWindow::event(QEvent *event)
{
    // Losing the focus to another window (of this application or another)
    // closes it as a popup closes; a menu or tooltip of its own takes none.
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        dismiss();
    const bool handled = QWidget::event(event);
    // The fixed-size layout has just resized the window to its content: put it
    // back in its place under (or above) the icon.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)
        place();
    return handled;
}

void PopoverWindow::dismiss()
{
    // Hidden, not closed: closing a window destroys its native window, and
    // both that and making it again at the next opening walk every widget.
    hide();
}

bool PopoverWindow::justClosed() const
{
    return m_closedAt.isValid() && m_closedAt.elapsed() < reopenGuardMs;
}

void PopoverWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    if (m_mainView->handleRowNavigationKey(event))
        return;
    QWidget::keyPressEvent(event);
}

void PopoverWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_rehearsing)
        return;
    // A press in another window of this application closes it, as outside a popup.
    qApp->installEventFilter(this);
}

bool PopoverWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        QWidget *target = static_cast<QWidget *>(watched)->window();
        // Presses in its own menus and tooltips belong to it.
        const bool own = target == this || isAncestorOf(target) || target->windowType() == Qt::Popup
                         || target->windowType() == Qt::ToolTip;
        if (!own) {
            dismiss();
            // That press only closes, as a click outside a popup does.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PopoverWindow::setVisible(bool visible)
{
    // Before the window hides every widget shown in it.
    if (!visible && isVisible())
        m_mainView->prepareToClose();
    QWidget::setVisible(visible);
}

void PopoverWindow::hideEvent(QHideEvent *event)
{
    if (m_rehearsing) {
        QWidget::hideEvent(event);
        return;
    }
    qApp->removeEventFilter(this);
    m_closedAt.start();
    Q_EMIT closed();
    // A row focused before closing is not focused when the popover opens again.
    if (QWidget *focused = focusWidget(); focused && focused != this)
        focused->clearFocus();
    QWidget::hideEvent(event);
}

void PopoverWindow::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // A hairline edge: without a window manager's shadow the popup would blend into what lies behind.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace larkspire
