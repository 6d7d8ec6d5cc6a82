#pragma once

#include "Views/Components/HUDTint.h"

#include <QString>
#include <functional>

class QWidget;

namespace larkspire {

/// The application-wide transient confirmation panel: one symbol and one short
/// message, centred 24 px below the top of the screen's available area, gone
/// 3 s after the last message. A new message replaces the one shown at once and
/// restarts the 3 s; messages are never queued. The panel never takes focus,
/// never activates the application and lets clicks through to what lies below.
///
/// `show` may be called from any thread: off the main thread it forwards the
/// call to the main thread and returns at once (calls from one thread keep
/// their order). All state lives on the main thread.
class FeedbackHUD {
public:
    FeedbackHUD() = delete;

    static constexpr int displayMilliseconds = 3000;
    static constexpr int fadeInMilliseconds = 180;
    static constexpr int fadeOutMilliseconds = 300;
    static constexpr int topOffset = 24;
    static constexpr int maximumTextWidth = 360;

    /// Shows `message` (plain text, already localized) with the symbol named
    /// `systemImage` in the colour of `tint`.
    static void show(const QString &message, const QString &systemImage, HUDTint tint);

    /// The panel window; null until the first message. It is kept and reused.
    static QWidget *panel();

    /// Runs `work` after `milliseconds` on the main thread. Tests install one
    /// that they advance by hand; an empty function restores the real timer.
    using Scheduler = std::function<void(int milliseconds, std::function<void()> work)>;
    static void setScheduler(Scheduler scheduler);
};

} // namespace larkspire
