/*
 * Lays out one snapshot as a small row in the secondary colour: a camera symbol, then the name in
 * a label that elides. The row adds no margins of its own, so its container sets the indentation.
 */
#include "Views/Main/SnapshotRowView.h"

#include "Views/Components/ElidedLabel.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>

namespace larkspire {

SnapshotRowView::SnapshotRowView(const APFSSnapshot &snapshot, QWidget *parent)
    : QWidget(parent), m_name(new ElidedLabel(Qt::ElideMiddle, this))
{
    setObjectName(QStringLiteral("SnapshotRowView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    const QColor secondary = SystemColors::secondary(this);

    auto *symbol = new QLabel(this);
    // Taken from the reduced caption font, not the widget's own, so the symbol is as tall as the
    // name's line.
    const int size = QFontMetrics(caption).height();
    symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("camera.fill"), size, secondary, devicePixelRatioF()));
    row->addWidget(symbol);

    // Snapshot names run to 84 characters (an update's hash): shortened in
    // the middle, where they differ least, never widening the list.
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setText(snapshot.name);
    m_name->setFont(caption);
    m_name->setColor(secondary);
    // The stretch of 1 gives the name all the width the symbol leaves.
    row->addWidget(m_name, 1);
}

} // namespace larkspire
