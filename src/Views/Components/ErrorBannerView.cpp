/*
 * Lays out a warning symbol, a wrapping message and a retry button in a row inside m_box, and
 * paints a rounded plate behind them. The plate is drawn by the banner itself from the geometry of
 * m_box, so it follows the layout without a style sheet on the box. A click on the button hides
 * the banner and then emits retryRequested; showing it again is left to the owner.
 */
#include "Views/Components/ErrorBannerView.h"

#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace larkspire {
namespace {
constexpr int kBannerCornerRadius = 8;

// The Retry button draws no panel of the style's own (a light one under the
// pointer hid the white symbol); a shade of the plate marks hover and press.
const char *const kRetryStyle = "QToolButton { border: none; border-radius: 4px; background: transparent; padding: 2px; }"
                                "QToolButton:hover { background: rgba(0, 0, 0, 0.18); }"
                                "QToolButton:pressed { background: rgba(0, 0, 0, 0.3); }"
                                "QToolButton:focus { border: 1px solid white; }";
} // namespace

QColor ErrorBannerView::plateColor()
{
    // White on this colour has a contrast of about 5:1, above the 4.5:1 that WCAG asks of normal
    // text.
    return QColor(0xb4, 0x53, 0x09);
}

QColor ErrorBannerView::textColor()
{
    return Qt::white;
}

ErrorBannerView::ErrorBannerView(const QString &message, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ErrorBannerView"));
    auto *outer = new QVBoxLayout(this);
    // These margins lie outside the plate: 12 pixels at each side and 8 below stay unpainted.
    outer->setContentsMargins(12, 0, 12, 8);

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("box"));
    outer->addWidget(m_box);

    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);

    auto *symbol = new QLabel(m_box);
    symbol->setObjectName(QStringLiteral("symbol"));
    symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("exclamationmark.triangle.fill"), 14, textColor(),
                                         devicePixelRatioF()));
    symbol->setContentsMargins(0, 2, 0, 0);
    symbol->setAccessibleName(QString());
    row->addWidget(symbol, 0, Qt::AlignTop);

    m_message = new QLabel(m_box);
    m_message->setObjectName(QStringLiteral("message"));
    // The message may carry a volume name or a tool's output: never markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::NoTextInteraction);
    QFont caption = m_message->font();
    // Scaled from the inherited font so that it follows the user's setting: 10 points become 8.5.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_message->setFont(caption);
    QPalette white = m_message->palette();
    white.setColor(QPalette::WindowText, textColor());
    m_message->setPalette(white);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Together with the stretch of 1 below, this gives the message the spare width and keeps the
    // button at the right edge.
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_message, 1, Qt::AlignTop);

    m_retry = new QToolButton(m_box);
    m_retry->setObjectName(QStringLiteral("retry"));
    m_retry->setAutoRaise(true);
    m_retry->setStyleSheet(QString::fromLatin1(kRetryStyle));
    // The same white symbol in every mode and state of the button.
    const QIcon arrow = SymbolIcon::symbolIcon(QStringLiteral("arrow.clockwise"), textColor());
    QIcon retryIcon;
    // A mode without a pixmap of its own would be derived from another one, and the style may grey
    // or tint it.
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled})
        retryIcon.addPixmap(arrow.pixmap(QSize(14, 14), devicePixelRatioF()), mode);
    m_retry->setIcon(retryIcon);
    m_retry->setIconSize(QSize(14, 14));
    m_retry->setToolTip(tr("Retry"));
    m_retry->setAccessibleName(tr("Retry"));
    row->addWidget(m_retry, 0, Qt::AlignTop | Qt::AlignRight);

    connect(m_retry, &QToolButton::clicked, this, [this] {
        // The banner goes at once; the refresh it starts may take a while.
        hide();
        Q_EMIT retryRequested();
    });

    // Needs m_message and m_box, so it runs after both have been built.
    setMessage(message);
}

QString ErrorBannerView::message() const
{
    return m_message->text();
}

void ErrorBannerView::setMessage(const QString &message)
{
    m_message->setText(message);
    // The box carries the message as its name too, so both are changed here together.
    m_box->setAccessibleName(message);
}

void ErrorBannerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // m_box is a direct child, so its geometry is already in the coordinates of this painter.
    path.addRoundedRect(QRectF(m_box->geometry()), kBannerCornerRadius, kBannerCornerRadius);
    painter.fillPath(path, plateColor());
}

} // namespace larkspire
