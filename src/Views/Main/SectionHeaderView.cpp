/*
 * Builds a one-row header widget: a tinted symbol at its own width, then a bold title that takes
 * the remaining space. The constructor does all the work, and the title is later read back from
 * the label itself, so the label holds its only copy.
 */
#include "Views/Main/SectionHeaderView.h"

#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>

namespace larkspire {

SectionHeaderView::SectionHeaderView(const QString &title, const QString &symbol, QWidget *parent)
    : QWidget(parent), m_symbol(symbol), m_title(new QLabel(this))
{
    setObjectName(QStringLiteral("SectionHeaderView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 10, 6, 4);
    row->setSpacing(6);

    QFont font = m_title->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setBold(true);
    const QColor secondary = SystemColors::secondary(this);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("symbol"));
    // Sized by the line height of the reduced bold font, so the symbol matches the text beside it.
    icon->setPixmap(SymbolIcon::symbol(symbol, QFontMetrics(font).height(), secondary, devicePixelRatioF()));
    row->addWidget(icon);

    m_title->setObjectName(QStringLiteral("title"));
    // QLabel guesses the format by default; plain text shows a title holding markup literally.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setText(title);
    m_title->setFont(font);
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, secondary);
    m_title->setPalette(palette);
    row->addWidget(m_title, 1);
    setAccessibleName(title);
}

QString SectionHeaderView::title() const
{
    return m_title->text();
}

} // namespace larkspire
