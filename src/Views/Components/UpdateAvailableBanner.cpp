/*
 * Shows a one-line notice that a version is available, with a button that emits viewRequested. The
 * version is the only stored content: text() builds the sentence from it, and updateElidedText()
 * fits that sentence to the label. This runs when the version changes and, through an event filter
 * on the label, whenever the label is resized.
 */
#include "Views/Components/UpdateAvailableBanner.h"

#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace larkspire {

UpdateAvailableBanner::UpdateAvailableBanner(const QString &version, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UpdateAvailableBanner"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 14, 6);
    row->setSpacing(8);

    auto *symbol = new QLabel(this);
    symbol->setObjectName(QStringLiteral("symbol"));
    symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("arrow.down.circle.fill"), 16, SystemColors::blue(),
                                         devicePixelRatioF()));
    symbol->setAccessibleName(QString());
    row->addWidget(symbol, 0, Qt::AlignVCenter);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(false);
    // Width comes from the layout, not from the text: the label shortens it.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_text->setMinimumWidth(0);
    // The label's width is known only once the layout has run, so its own resize events are
    // watched rather than the banner's.
    m_text->installEventFilter(this);
    row->addWidget(m_text, 1);
    row->addSpacing(4);

    //: Button: open the update window
    m_view = new QPushButton(tr("View…"), this);
    m_view->setObjectName(QStringLiteral("view"));
    QFont small = m_view->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_view->setFont(small);
    m_view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_view, &QPushButton::clicked, this, &UpdateAvailableBanner::viewRequested);
    row->addWidget(m_view, 0, Qt::AlignVCenter);

    // Comes last because it writes to m_text, which must exist by then.
    setVersion(version);
}

QString UpdateAvailableBanner::text() const
{
    //: Popover
    return tr("Larkspire %1 is available").arg(m_version);
}

void UpdateAvailableBanner::setVersion(const QString &version)
{
    m_version = version;
    // Assistive tools get the whole sentence even when the visible text is shortened.
    m_text->setAccessibleName(text());
    updateElidedText();
}

bool UpdateAvailableBanner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::Resize)
        updateElidedText();
    return QWidget::eventFilter(watched, event);
}

void UpdateAvailableBanner::updateElidedText()
{
    const QString full = text();
    // Always starts from the full sentence, so widening the banner brings the hidden middle back.
    // Setting the text cannot change the label's width and cause another resize, since its
    // horizontal size policy ignores the text.
    const QString shown = m_text->fontMetrics().elidedText(full, Qt::ElideMiddle, m_text->width());
    m_text->setText(shown);
    // The tooltip carries the full sentence only while something is cut off, and is cleared again
    // once it fits.
    m_text->setToolTip(shown == full ? QString() : full);
}

void UpdateAvailableBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SystemColors::withOpacity(SystemColors::blue(), 0.08));
}

} // namespace larkspire
