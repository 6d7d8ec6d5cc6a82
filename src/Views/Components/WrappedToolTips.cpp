#include "Views/Components/WrappedToolTips.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace larkspire::WrappedToolTips {
namespace {

constexpr qsizetype wrapFrom = 80;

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
        if (shown(text) == text)
            return false;
        // As a paragraph Qt wraps it; the text itself, markup-looking or not, is
        // escaped by the conversion.
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), shown(text), widget, {}, widget->toolTipDuration());
        return true;
    }
};

} // namespace

QString shown(const QString &text)
{
    // A short tip fits on a line as it is; the paragraph wraps near 80
    // characters, so only a longer one changes.
    if (text.size() <= wrapFrom || Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

void install(QCoreApplication *app)
{
    static const char *const installedProperty = "larkspireWrappedToolTips";
    if (!app || app->property(installedProperty).toBool())
        return;
    app->setProperty(installedProperty, true);
    app->installEventFilter(new Filter(app));
}

} // namespace larkspire::WrappedToolTips
