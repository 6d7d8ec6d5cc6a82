#include "Views/Main/MainView.h"

#include "Views/Components/SymbolIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace larkspire {
namespace {

// The text colour, faded: readable on light and dark palettes alike.
QColor secondaryColour(const QWidget *widget)
{
    QColor colour = widget->palette().color(QPalette::WindowText);
    colour.setAlphaF(0.6f);
    return colour;
}

QToolButton *makeHeaderButton(QWidget *parent, const QString &resource, const QColor &colour, const QString &help)
{
    auto *button = new QToolButton(parent);
    button->setIcon(SymbolIcon::icon(resource, colour));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(28, 28);
    button->setAutoRaise(true);
    button->setToolTip(help);
    button->setAccessibleName(help);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

MainView::MainView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainView"));
    setFixedWidth(preferredWidth);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());

    auto *separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator);

    m_listArea = new QWidget(this);
    m_listArea->setObjectName(QStringLiteral("listArea"));
    auto *listLayout = new QVBoxLayout(m_listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(makeEmptyState());
    layout->addWidget(m_listArea);
}

QWidget *MainView::makeHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);

    auto *symbol = new QLabel(header);
    symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral(":/icons/larkspire.svg"), 20, QColor(0x1e, 0x6f, 0xe0)));
    symbol->setAccessibleName(QString());
    row->addWidget(symbol);

    auto *title = new QLabel(tr("Larkspire"), header);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.1);
    title->setFont(bold);
    row->addWidget(title);
    row->addStretch(1);

    const QColor primary = palette().color(QPalette::WindowText);
    m_settingsButton = makeHeaderButton(header, QStringLiteral(":/icons/settings.svg"), primary, tr("Settings"));
    m_settingsButton->setObjectName(QStringLiteral("settingsButton"));
    connect(m_settingsButton, &QToolButton::clicked, this, &MainView::settingsRequested);
    row->addWidget(m_settingsButton);

    m_quitButton = makeHeaderButton(header, QStringLiteral(":/icons/quit.svg"), QColor(0xd7, 0x3a, 0x36),
                                    tr("Quit Larkspire"));
    m_quitButton->setObjectName(QStringLiteral("quitButton"));
    connect(m_quitButton, &QToolButton::clicked, this, &MainView::quitRequested);
    row->addWidget(m_quitButton);
    return header;
}

QWidget *MainView::makeEmptyState()
{
    auto *empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("emptyState"));
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(16, 40, 16, 40);
    column->setSpacing(8);
    column->setAlignment(Qt::AlignHCenter);

    auto *symbol = new QLabel(empty);
    symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral(":/icons/larkspire.svg"), 40, secondaryColour(this)));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);

    m_emptyTitle = new QLabel(tr("No Drives Found"), empty);
    m_emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
    m_emptyTitle->setTextFormat(Qt::PlainText);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    QFont headline = m_emptyTitle->font();
    headline.setBold(true);
    m_emptyTitle->setFont(headline);
    column->addWidget(m_emptyTitle);

    m_emptyDescription = new QLabel(tr("Connect a USB drive, SD card, or mount a disk image to see it here."), empty);
    m_emptyDescription->setObjectName(QStringLiteral("emptyDescription"));
    m_emptyDescription->setTextFormat(Qt::PlainText);
    m_emptyDescription->setAlignment(Qt::AlignCenter);
    m_emptyDescription->setWordWrap(true);
    QFont caption = m_emptyDescription->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.9);
    m_emptyDescription->setFont(caption);
    QPalette secondary = m_emptyDescription->palette();
    secondary.setColor(QPalette::WindowText, secondaryColour(this));
    m_emptyDescription->setPalette(secondary);
    column->addWidget(m_emptyDescription);
    return empty;
}

} // namespace larkspire
