#include "App/PopoverWindow.h"

#include "App/PopupPlacement.h"
#include "Views/Main/MainView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace larkspire {
namespace {
// Long enough to cover the press-release-activate round trip of one click.
constexpr qint64 reopenGuardMs = 300;
} // namespace

PopoverWindow::PopoverWindow(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("PopoverWindow"));
    setWindowTitle(tr("Larkspire"));
    setAutoFillBackground(true);
    // The click outside that closes the popup must not also reach what lies beneath.
    setAttribute(Qt::WA_NoMouseReplay);

    m_mainView = new MainView(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_mainView);
}

void PopoverWindow::openAt(const QRect &anchor, const QRect &available)
{
    // The size must come from what the popover will show, not from the last time it was open.
    m_mainView->renderIfStale();
    adjustSize();
    const QRect frame = PopupPlacement::geometry(anchor, sizeHint(), available);
    move(frame.topLeft());
    show();
    raise();
    activateWindow();
}

bool PopoverWindow::justClosed() const
{
    return m_closedAt.isValid() && m_closedAt.elapsed() < reopenGuardMs;
}

void PopoverWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PopoverWindow::hideEvent(QHideEvent *event)
{
    m_closedAt.start();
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
