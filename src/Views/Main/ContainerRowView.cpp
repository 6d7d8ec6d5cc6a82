/*
 * Builds a single indented line for an APFS container: a fixed-width symbol, then a title that
 * gives up its end when space runs out. The constructor lays out the widgets once and passes the
 * container to setContainer(), which later updates also use, so the title text is set in one
 * place.
 */
#include "Views/Main/ContainerRowView.h"

#include "Views/Components/ElidedLabel.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"
#include "Views/Main/DiskSectionRules.h"

#include <QHBoxLayout>
#include <QLabel>

namespace larkspire {

ContainerRowView::ContainerRowView(const APFSContainer &container, QWidget *parent)
    : QWidget(parent), m_title(new ElidedLabel(Qt::ElideRight, this))
{
    setObjectName(QStringLiteral("ContainerRowView"));
    auto *row = new QHBoxLayout(this);
    // The left margin of 24 indents the row under the disk's header.
    row->setContentsMargins(24, 2, 0, 2);
    row->setSpacing(6);

    const QColor secondary = SystemColors::secondary(this);
    auto *symbol = new QLabel(this);
    symbol->setFixedWidth(24);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("shippingbox.fill"), 14, secondary, devicePixelRatioF()));
    row->addWidget(symbol);
    row->addSpacing(4);

    // The container's device name comes from the system: shortened, never widening the list.
    m_title->setObjectName(QStringLiteral("title"));
    QFont subheadline = m_title->font();
    // Scales the label's own font, so the title follows the system size: 10 points become 9.2.
    subheadline.setPointSizeF(subheadline.pointSizeF() * 0.92);
    subheadline.setBold(true);
    m_title->setFont(subheadline);
    m_title->setColor(secondary);
    row->addWidget(m_title);
    row->addStretch(1);

    setContainer(container);
}

void ContainerRowView::setContainer(const APFSContainer &container)
{
    m_title->setText(DiskSectionRules::containerTitle(container));
}

} // namespace larkspire
