/*
 * Attaches a value, a press action and named actions to a widget and exposes them to assistive
 * technologies. The setters store them in a hidden child object, creating it on first use and
 * installing the accessibility factory once per process. When Qt asks for a widget's interface,
 * the factory supplies the custom one only if that child exists. The interface reads the child
 * afresh on each query, so later changes show without rebuilding it, and it runs actions through
 * the same trigger function that is open to other callers.
 */
#include "Views/Components/AccessibleControl.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace larkspire::AccessibleControl {
namespace {

/// The control's extra accessibility, kept on the widget as a hidden child.
class Data : public QObject {
public:
    explicit Data(QWidget *widget) : QObject(widget) { setObjectName(QStringLiteral("larkspireAccessibleControl")); }
    QString value;
    std::function<void()> press;
    QList<Action> actions;
};

// The object name is what identifies the child: Data has no Q_OBJECT, so the type test in
// findChild accepts any QObject. The name here and in the constructor must therefore match.
Data *find(const QWidget *widget)
{
    return widget ? widget->findChild<Data *>(QStringLiteral("larkspireAccessibleControl"),
                                              Qt::FindDirectChildrenOnly)
                  : nullptr;
}

class Interface : public QAccessibleWidget {
public:
    explicit Interface(QWidget *widget)
        : QAccessibleWidget(widget, qobject_cast<QAbstractButton *>(widget) ? QAccessible::Button
                                                                             : QAccessible::ListItem)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            const Data *data = find(widget());
            return data ? data->value : QString();
        }
        if (t == QAccessible::Name) {
            // QAccessibleWidget does not know about button captions, so the caption is supplied
            // here unless an explicit accessible name was set.
            if (auto *button = qobject_cast<QAbstractButton *>(widget()); button && widget()->accessibleName().isEmpty())
                return button->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (!widget()->isEnabled())
            s.disabled = true;
        return s;
    }

    // The press action comes first, then the enabled named actions in their set order, then Qt's
    // own names not yet listed. An enabled row with a press action, "Mount" enabled and "Edit"
    // disabled offers press, "Mount" and whatever Qt adds.
    QStringList actionNames() const override
    {
        QStringList names;
        const Data *data = find(widget());
        if (widget()->isEnabled() && (qobject_cast<QAbstractButton *>(widget()) || (data && data->press)))
            names << pressAction();
        if (data) {
            for (const Action &action : data->actions)
                if (action.isEnabled)
                    names << action.name;
        }
        for (const QString &name : QAccessibleWidget::actionNames())
            if (!names.contains(name))
                names << name;
        return names;
    }

    void doAction(const QString &name) override
    {
        // Names that trigger does not handle, such as Qt's set-focus action, fall through to the
        // base class.
        if (!trigger(widget(), name))
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Returning null leaves widgets without extra data to Qt's other factories.
    return find(widget) ? new Interface(widget) : nullptr;
}

Data *ensure(QWidget *widget)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
    Data *data = find(widget);
    // Set up before anything queries the widget: Qt keeps the first interface it made for it.
    if (!data)
        data = new Data(widget);
    return data;
}

} // namespace

void setValue(QWidget *widget, const QString &value)
{
    Data *data = ensure(widget);
    if (data->value == value)
        return;
    // Stored before the event goes out, because a listener may read the value back through the
    // interface while handling it.
    data->value = value;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(widget, value);
        QAccessible::updateAccessibility(&event);
    }
}

QString value(const QWidget *widget)
{
    const Data *data = find(widget);
    return data ? data->value : QString();
}

void setPressAction(QWidget *widget, std::function<void()> action)
{
    ensure(widget)->press = std::move(action);
}

void setActions(QWidget *widget, QList<Action> actions)
{
    ensure(widget)->actions = std::move(actions);
}

QList<Action> actions(const QWidget *widget)
{
    const Data *data = find(widget);
    return data ? data->actions : QList<Action>();
}

// The widget must not be null. A button is clicked even if a press action was stored for it, so
// its normal signals fire. Among named actions of equal name, the first that is enabled and has a
// function runs.
bool trigger(QWidget *widget, const QString &name)
{
    Data *data = find(widget);
    if (!widget->isEnabled())
        return false;
    if (name == QAccessibleActionInterface::pressAction()) {
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            button->click();
            return true;
        }
        if (data && data->press) {
            const std::function<void()> press = data->press; // the action may replace it
            press();
            return true;
        }
        return false;
    }
    if (!data)
        return false;
    for (const Action &action : data->actions) {
        if (action.name == name && action.isEnabled && action.run) {
            // Run from a copy, since the action may call setActions and destroy the list being
            // iterated. Returning straight afterwards keeps the loop from touching that list
            // again.
            const std::function<void()> run = action.run;
            run();
            return true;
        }
    }
    return false;
}

} // namespace larkspire::AccessibleControl
