/*
 * Lays out the fixed-size waiting page once, in the constructor: stretches of equal weight above
 * and below keep the indicator and its text in the vertical middle, and nothing here changes
 * afterwards.
 */
#include "Views/Main/LoadingView.h"

#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/SystemColors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace larkspire {

LoadingView::LoadingView(QWidget *parent)
    : QWidget(parent), m_indicator(new ActivityIndicator(ActivityIndicator::regular, this)), m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("LoadingView"));
    setFixedSize(preferredWidth, preferredHeight);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(8);
    column->addStretch(1);
    column->addWidget(m_indicator, 0, Qt::AlignHCenter);

    m_label->setObjectName(QStringLiteral("label"));
    m_label->setTextFormat(Qt::PlainText);
    //: Initial loading text
    m_label->setText(tr("Loading Disks…"));
    m_label->setAlignment(Qt::AlignCenter);
    QPalette palette = m_label->palette();
    // Set without a colour group, the colour applies to the active, inactive and disabled groups
    // alike, so the text keeps it when the window loses the keyboard.
    palette.setColor(QPalette::WindowText, SystemColors::secondary(this));
    m_label->setPalette(palette);
    column->addWidget(m_label, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // One accessibility element: the indicator says nothing the text does not.
    setAccessibleName(m_label->text());
    m_indicator->setAccessibleName(QString());
}

} // namespace larkspire
