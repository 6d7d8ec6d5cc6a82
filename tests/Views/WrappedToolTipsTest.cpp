#include "Views/Components/WrappedToolTips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

QLabel *shownToolTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    return nullptr;
}

} // namespace

// A help text of some 250 characters, one line of about 1,500 pixels as Qt
// shows it by itself, wraps within a readable width and keeps every word.
TEST(WrappedToolTips, ALongHelpTextWrapsWithinAReadableWidth)
{
    WrappedToolTips::install(qApp);
    const QString help = QStringLiteral(
        "Full Disk Access lets Larkspire see every disk type and read storage details. On this computer, Larkspire "
        "has it when your user may read the folder /home/alex/.local/share/larkspire/simulated-mac/Library: allow "
        "that in your file manager or with chmod u+rx <now>.");
    QWidget widget;
    widget.resize(200, 40);
    widget.setToolTip(help);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    const QPoint at(10, 10);
    QHelpEvent event(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownToolTip() != nullptr; }, 5000));
    QLabel *label = shownToolTip();
    EXPECT_LE(label->width(), 640);
    EXPECT_GT(label->height(), 2 * label->fontMetrics().height());
    // The text as given, the markup-looking word included.
    QTextDocument shown;
    shown.setHtml(label->text());
    EXPECT_EQ(shown.toPlainText().simplified(), help);
    // What the widget says it shows is unchanged.
    EXPECT_EQ(widget.toolTip(), help);
    QToolTip::hideText();
}
