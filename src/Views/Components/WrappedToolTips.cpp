#include "Views/Components/WrappedToolTips.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace larkspire::WrappedToolTips {
namespace {

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QString text = widget->toolTip();
        if (text.isEmpty() || Qt::mightBeRichText(text))
            return false;
        // As a paragraph Qt wraps it; the text itself, markup-looking or not, is
        // escaped by the conversion.
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), widget, {},
                           widget->toolTipDuration());
        return true;
    }
};

} // namespace

void install(QCoreApplication *app)
{
    static const char *const installedProperty = "larkspireWrappedToolTips";
    if (!app || app->property(installedProperty).toBool())
        return;
    app->setProperty(installedProperty, true);
    app->installEventFilter(new Filter(app));
}

} // namespace larkspire::WrappedToolTips
