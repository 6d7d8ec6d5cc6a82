#pragma once

#include "Managers/VolumeRowState.h"
#include "Models/DiskModels.h"

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// The decisions of a volume row, from its volume and row state alone: what
/// lies over the drive symbol, the ring's colour, the status lines, the
/// primary action and the accessibility actions.
namespace VolumeRowRules {

/// What lies over the drive symbol, the first that applies.
enum class IconOverlay {
    verifying,    ///< a small progress indicator: a verification runs
    storageError, ///< an orange warning symbol carrying the error
    ring,         ///< the usage ring of a mounted volume of known usage
    reconnecting, ///< a small progress indicator: keep-alive reconnects it
    none,
};
IconOverlay iconOverlay(const Volume &volume, const VolumeRowState &state);

/// Colour of the usage ring: orange with a low-space warning; otherwise red
/// above 0.9, orange above 0.75, the accent colour up to 0.75.
enum class RingTint { accent, orange, red };
RingTint ringTint(const std::optional<double> &usage, bool hasLowSpaceWarning);

/// One status line under the name.
struct Line {
    enum class Kind {
        verifying,       ///< "Verifying…"
        readOnlyBadge,   ///< the orange "Read-only" badge
        almostFullBadge, ///< the orange "Almost Full" badge, its tool tip the warning
        usage,           ///< "used / total (free)", "used / total" or the file system
        reconnecting,    ///< "Reconnecting…"; the countdown follows when the volume has a composite id
        unmounted,       ///< "Unmounted"
    };
    Kind kind = Kind::usage;
    QString text;
    /// Tool tip and accessibility label; empty when the line has none.
    QString help;

    friend bool operator==(const Line &, const Line &) = default;
};

/// The lines of a mounted volume: verifying or read-only, the low-space badge,
/// the usage; of an unmounted one: reconnecting, or "Unmounted".
QList<Line> statusLines(const Volume &volume, const VolumeRowState &state);

/// The usage line of a mounted volume: "used / total (free)" with all three
/// sizes, "used / total" without the free size, else the file-system type, else nothing.
std::optional<QString> usageLine(const Volume &volume);

/// The reconnect countdown is shown under "Reconnecting…" (the keep-alive
/// retry book is keyed by the composite id).
bool showsCountdown(const Volume &volume, const VolumeRowState &state);

/// The note on a volume whose UUID another listed volume shares; empty otherwise.
QString duplicateUUIDMessage(const Volume &volume);

/// The text of the custom-mount-point badge.
QString customMountPointSummary(const QString &path);

/// What the row's button, Return, Space and the named accessibility action do.
enum class PrimaryAction { mount, unmount };
PrimaryAction primaryAction(const Volume &volume);
/// The primary action does nothing while the volume is busy or being verified.
bool runsPrimaryAction(bool isLoading, const VolumeRowState &state);

/// The mount button.
struct Button {
    QString title;
    QString symbol;
    QString help;
    QString accessibleLabel;
    /// Red for Unmount, blue for Mount.
    bool isDestructive = false;

    friend bool operator==(const Button &, const Button &) = default;
};
Button button(const Volume &volume);

/// The row's named accessibility actions beyond its primary one, in order.
struct AccessibilityAction {
    enum class Kind { reconnectNow, openInFinder, copyPath, openInTerminal, verify, rename };
    Kind kind = Kind::openInFinder;
    QString name;
    bool isEnabled = true;

    friend bool operator==(const AccessibilityAction &, const AccessibilityAction &) = default;
};
QList<AccessibilityAction> accessibilityActions(const Volume &volume, const VolumeRowState &state);

/// The name of the primary accessibility action: "Unmount" or "Mount".
QString primaryActionName(const Volume &volume);

} // namespace VolumeRowRules
} // namespace larkspire
