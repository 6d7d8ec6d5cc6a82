#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace larkspire {

/// Keyboard use of one popover row: the row takes keyboard focus; Up and Down
/// move the focus to the previous or next control in the window's focus order
/// (wrapping at the ends as Tab does); Left and Right do nothing; Return (or
/// Enter) and Space run the row's primary action once per key press. A held key
/// runs it only once: the key's auto-repeat presses are swallowed, so holding
/// Return over a volume row does not mount, unmount and mount it again.
///
/// Owned by the row (a child object); attach it with `rowKeyboardNavigation`.
class RowKeyboardNavigation : public QObject {
    Q_OBJECT
public:
    RowKeyboardNavigation(QWidget *row, std::function<void()> primaryAction);

    void setPrimaryAction(std::function<void()> primaryAction);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveFocus(bool forward);

    QWidget *m_row;
    std::function<void()> m_primaryAction;
};

/// Gives `row` keyboard navigation with this primary action. Attaching again
/// (when the row is rebuilt with a new action) replaces the action.
RowKeyboardNavigation *rowKeyboardNavigation(QWidget *row, std::function<void()> primaryAction);

} // namespace larkspire
