/*
 * Stacks a bold header over a SettingsGroupBox and keeps the layout inside that box as m_rows, so
 * widgets added through rows() land in the card. The header comes from symbolLabel(), which is
 * static and touches no section state, so that rows can build matching labels with it.
 */
#include "Views/Settings/SettingsSection.h"

#include "Views/Components/SymbolIcon.h"
#include "Views/Settings/SettingsGroupBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace larkspire {

SettingsSection::SettingsSection(const QString &title, const QString &symbol, QWidget *parent)
    : QWidget(parent), m_title(title), m_symbol(symbol)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(symbolLabel(title, symbol, this, true));

    auto *frame = new SettingsGroupBox(this);
    m_rows = new QVBoxLayout(frame);
    m_rows->setContentsMargins(12, 8, 12, 8);
    m_rows->setSpacing(6);
    layout->addWidget(frame);
}

QWidget *SettingsSection::symbolLabel(const QString &title, const QString &symbol, QWidget *parent, bool bold)
{
    auto *box = new QWidget(parent);
    // A pixmap does not tell which symbol it was drawn from, so the name is kept as a property.
    box->setProperty("symbolName", symbol);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *icon = new QLabel(box);
    icon->setPixmap(SymbolIcon::symbol(symbol, 16, box->palette().color(QPalette::WindowText),
                                       box->devicePixelRatioF()));
    icon->setAccessibleName(QString());
    row->addWidget(icon);
    auto *text = new QLabel(title, box);
    // Without this QLabel guesses the format, and a title that looks like markup would be rendered
    // as such.
    text->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont font = text->font();
        font.setBold(true);
        text->setFont(font);
    }
    row->addWidget(text, 1);
    return box;
}

} // namespace larkspire
