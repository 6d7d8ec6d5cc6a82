#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace larkspire {

/// Keeps a tool tip that is on screen in step with its widget: when a render
/// gives the widget a new help text (a Mount button that became Unmount), the
/// tip shown for it changes at once, or goes when the new text is empty. Qt
/// itself keeps showing the text the tip opened with.
class LiveToolTips : public QObject {
    Q_OBJECT
public:
    /// Follows every widget of the application (idempotent).
    static void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    /// The widget whose tip is on screen, as last seen asking for it.
    QPointer<QWidget> m_tipOwner;
};

} // namespace larkspire
