#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace larkspire {

/// What assistive technologies read from and do with a popover control beyond
/// Qt's own: an accessibility value ("Busy", "Expanded", a duplicate-UUID
/// note) and named actions ("Mount", "Copy Path", …). A button keeps its press
/// action; a row's primary action is offered as its press action.
namespace AccessibleControl {

struct Action {
    QString name;
    std::function<void()> run;
    bool isEnabled = true;
};

/// Sets the value reported for `widget` (empty: no value).
void setValue(QWidget *widget, const QString &value);
QString value(const QWidget *widget);

/// Sets the action run by the default (press) action of a widget that is not a button.
void setPressAction(QWidget *widget, std::function<void()> action);
/// Sets the named actions offered beyond the press action, in order.
void setActions(QWidget *widget, QList<Action> actions);
QList<Action> actions(const QWidget *widget);

/// Runs the named action (the press action by its standard name); false when
/// the widget offers no enabled action of that name.
bool trigger(QWidget *widget, const QString &name);

} // namespace AccessibleControl
} // namespace larkspire
