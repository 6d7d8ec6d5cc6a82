#include "Views/Components/RowKeyboardNavigation.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace larkspire {
namespace {

bool isActivationKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

RowKeyboardNavigation::RowKeyboardNavigation(QWidget *row, std::function<void()> primaryAction)
    : QObject(row), m_row(row), m_primaryAction(std::move(primaryAction))
{
    row->setFocusPolicy(Qt::StrongFocus);
    row->installEventFilter(this);
}

void RowKeyboardNavigation::setPrimaryAction(std::function<void()> primaryAction)
{
    m_primaryAction = std::move(primaryAction);
}

bool RowKeyboardNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_row || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // With a modifier held the key belongs to a shortcut, not to the row.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;

    if (isActivationKey(key->key())) {
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat() && m_primaryAction) {
            // Copy first: the action may rebuild the row and replace this filter's action.
            const std::function<void()> action = m_primaryAction;
            action();
        }
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
        moveFocus(false);
        return true;
    case Qt::Key_Down:
        moveFocus(true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

void RowKeyboardNavigation::moveFocus(bool forward)
{
    // Let the window walk its own focus order, exactly as Tab and Shift+Tab do
    // (a scroll area on the way also scrolls the new row into view).
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(m_row, &tab);
}

RowKeyboardNavigation *rowKeyboardNavigation(QWidget *row, std::function<void()> primaryAction)
{
    if (auto *existing = row->findChild<RowKeyboardNavigation *>(QString(), Qt::FindDirectChildrenOnly)) {
        existing->setPrimaryAction(std::move(primaryAction));
        return existing;
    }
    return new RowKeyboardNavigation(row, std::move(primaryAction));
}

} // namespace larkspire
