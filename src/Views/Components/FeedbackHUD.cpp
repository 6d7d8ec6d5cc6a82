/*
 * Shows a short message in one frameless panel near the top of the screen, fades it in and, after
 * a delay, out again. Each message goes through showOnMain, which reuses the panel, replaces its
 * content, sizes and places it, and schedules the fade-out. The state shared by these steps lives
 * in one HUDState. A newer message calls off the older fade-out twice over: the cancel flag stops
 * one still waiting, and the generation number stops one that has already begun from hiding the
 * panel.
 */
#include "Views/Components/FeedbackHUD.h"

#include "Utilities/MainQueue.h"
#include "Views/Components/ReduceMotion.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace larkspire {
namespace {

constexpr int kHUDCornerRadius = 12;
constexpr int kHUDSymbolSize = 20;

// The panel's content: symbol and message on a rounded, opaque plate. Rebuilt
// for every message.
class HUDContent : public QWidget {
public:
    HUDContent(const QString &message, const QString &systemImage, HUDTint tint, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("HUDContent"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 12, 16, 12);
        row->setSpacing(10);

        auto *symbol = new QLabel(this);
        symbol->setObjectName(QStringLiteral("symbol"));
        symbol->setPixmap(SymbolIcon::symbol(systemImage, kHUDSymbolSize, tintColour(tint), devicePixelRatioF()));
        // Fixed in logical pixels, so the symbol takes the same room on screens of any pixel
        // ratio.
        symbol->setFixedSize(kHUDSymbolSize, kHUDSymbolSize);
        row->addWidget(symbol, 0, Qt::AlignVCenter);

        auto *text = new QLabel(this);
        text->setObjectName(QStringLiteral("message"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QFont font = text->font();
        font.setPixelSize(13);
        font.setWeight(QFont::Medium);
        text->setFont(font);
        text->setText(message);
        // Wrap at the widest the panel allows and keep every line: the label
        // gets exactly the size its text needs.
        const QFontMetrics metrics(font);
        // The two extra pixels keep a short message from wrapping through rounding: an advance of
        // 118 gives 120, as long as the maximum allows it.
        const int natural = metrics.horizontalAdvance(message) + 2;
        const int width = qMin(natural, FeedbackHUD::maximumTextWidth);
        // Falls back to the height of one line when the label reports no height for this width.
        text->setFixedSize(width, text->heightForWidth(width) > 0 ? text->heightForWidth(width) : metrics.height());
        row->addWidget(text, 0, Qt::AlignVCenter);
        setAccessibleName(message);
    }

    QColor tintColour(HUDTint tint) const
    {
        switch (tint) {
        case HUDTint::success:
            return SystemColors::green();
        case HUDTint::warning:
            return SystemColors::orange();
        case HUDTint::neutral:
            // Leaves the switch for the return below, which needs the widget to look up the
            // secondary colour.
            break;
        }
        return SystemColors::secondary(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        // Moved in by half a pixel so that the one-pixel outline lies wholly inside the widget and
        // is not cut at its edges.
        plate.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kHUDCornerRadius, kHUDCornerRadius);
        painter.fillPath(plate, palette().color(QPalette::Window));
        painter.setPen(QPen(SystemColors::withOpacity(palette().color(QPalette::WindowText), 0.15), 1));
        painter.drawPath(plate);
    }
};

struct HUDState {
    // Guarded pointers, because Qt may destroy either object without telling this state; they then
    // read as null.
    QPointer<QWidget> panel;
    QPointer<QPropertyAnimation> animation;
    // Cancels the pending fade-out: set when a newer message replaces it.
    std::shared_ptr<bool> hideCancelled;
    // Generation of the panel's content; a fade-out acts only on its own.
    qint64 generation = 0;
    FeedbackHUD::Scheduler scheduler;
};

HUDState &state()
{
    static HUDState s;
    return s;
}

QWidget *makePanel()
{
    // These flags and the attributes below keep the panel from taking focus, activation or clicks
    // away from the window in use.
    auto *panel = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                           | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    panel->setObjectName(QStringLiteral("FeedbackHUD"));
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    panel->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return panel;
}

void schedule(int milliseconds, std::function<void()> work)
{
    // A scheduler that was set replaces the timer completely and decides itself when the work
    // runs.
    if (state().scheduler)
        state().scheduler(milliseconds, std::move(work));
    else
        QTimer::singleShot(milliseconds, qApp, std::move(work));
}

// One opacity animation runs at a time. With a duration of 0 the value is set and the completion
// called before this returns; otherwise both come later from the event loop. No start value is
// given, so a fade begins at the opacity the panel has now.
void animateOpacity(QWidget *panel, qreal to, int milliseconds, std::function<void()> finished = {})
{
    HUDState &s = state();
    if (s.animation)
        s.animation->stop(); // deletes it; a stopped animation reports no completion
    if (milliseconds <= 0) {
        panel->setWindowOpacity(to);
        if (finished)
            finished();
        return;
    }
    auto *animation = new QPropertyAnimation(panel, "windowOpacity", panel);
    animation->setDuration(milliseconds);
    animation->setEndValue(to);
    if (finished)
        QObject::connect(animation, &QPropertyAnimation::finished, panel, std::move(finished));
    s.animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void fadeOut(qint64 generation, bool reduceMotion)
{
    HUDState &s = state();
    // Ignores a fade-out meant for an earlier message, for example number 3 when 4 is already
    // showing.
    if (s.generation != generation || !s.panel)
        return;
    QPointer<QWidget> panel = s.panel;
    animateOpacity(panel, 0, reduceMotion ? 0 : FeedbackHUD::fadeOutMilliseconds, [panel, generation] {
        // A newer message may have faded the panel in again meanwhile.
        if (panel && state().generation == generation)
            panel->hide();
    });
}

void showOnMain(const QString &message, const QString &systemImage, HUDTint tint)
{
    HUDState &s = state();
    if (!s.panel)
        s.panel = makePanel();
    QWidget *panel = s.panel;

    auto *content = new HUDContent(message, systemImage, tint, panel);
    QLayout *layout = panel->layout();
    // takeAt hands over the item but not its widget, so both are deleted. The new content is a
    // child of the panel but not yet in the layout, so the loop leaves it alone.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    layout->addWidget(content);
    layout->activate();
    const QSize size = content->sizeHint();
    // The panel takes the size of the content before the mask and the position are worked out from
    // it.
    panel->setFixedSize(size);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), kHUDCornerRadius, kHUDCornerRadius);
    // Without a compositor a window has no transparent corners; the mask gives it round ones.
    panel->setMask(QRegion(outline.toFillPolygon().toPolygon()));

    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().constFirst();
    if (screen) {
        const QRect available = screen->availableGeometry();
        // Centred in the available area: 1920 wide from x = 0 with a panel of 300 gives x = 810.
        // Without a screen the panel is not moved.
        panel->move(available.x() + (available.width() - size.width()) / 2, available.y() + FeedbackHUD::topOffset);
    }

    if (s.hideCancelled)
        *s.hideCancelled = true;
    // Read once per message, so its fade-in and fade-out follow the same setting even if that
    // changes in between.
    const bool reduceMotion = ReduceMotion::isOn();
    const qint64 generation = ++s.generation;

    // Set before show(), so the new content does not flash at full opacity before the fade-in. A
    // panel still visible also starts again from 0.
    panel->setWindowOpacity(0);
    panel->show();
    panel->raise();
    animateOpacity(panel, 1, reduceMotion ? 0 : FeedbackHUD::fadeInMilliseconds);

    if (QAccessible::isActive()) {
        // The event is sent for the new content, whose accessible name is the message.
        QAccessibleEvent announcement(content, QAccessible::Alert);
        QAccessible::updateAccessibility(&announcement);
    }

    // Each message gets a flag of its own. The scheduled work shares it, so a later message can
    // set it to true without touching its own fade-out.
    auto cancelled = std::make_shared<bool>(false);
    s.hideCancelled = cancelled;
    schedule(FeedbackHUD::displayMilliseconds, [cancelled, generation, reduceMotion] {
        if (!*cancelled)
            fadeOut(generation, reduceMotion);
    });
}

} // namespace

void FeedbackHUD::show(const QString &message, const QString &systemImage, HUDTint tint)
{
    if (!MainQueue::isMainThread()) {
        // Captured by value, as the caller's strings may be gone by the time the work runs.
        MainQueue::perform([message, systemImage, tint] { showOnMain(message, systemImage, tint); });
        return;
    }
    showOnMain(message, systemImage, tint);
}

QWidget *FeedbackHUD::panel()
{
    // Null until a first message has built the panel; after a fade-out it still returns the hidden
    // panel.
    return state().panel;
}

void FeedbackHUD::setScheduler(Scheduler scheduler)
{
    // An empty function brings back the timer. Work already handed over stays with the earlier
    // scheduler.
    state().scheduler = std::move(scheduler);
}

} // namespace larkspire
