#pragma once

#include "Models/BlockingProcess.h"

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <variant>

namespace larkspire {

/// An alert that asks for a new volume name.
struct RenameVolumeAppAlert {
    QString currentName;
    /// The message shown under the field for a typed name; absent when the name is acceptable.
    std::function<std::optional<QString>(const QString &name)> validate;
    /// Receives the name as typed (not trimmed).
    std::function<void(const QString &name)> onConfirm;
};

/// An alert that asks for the password of a locked volume.
struct LockedVolumeAppAlert {
    bool offersForgetSavedPassword = false;
    /// Receives the password, the "remember" choice and the "forget" choice.
    std::function<void(const QString &password, bool remember, bool forget)> onConfirm;
};

/// An alert that asks whether to leave a Time Machine destination.
struct TimeMachineBackupAppAlert {
    QString proceedTitle;
    std::function<void()> onProceed;
    std::function<void()> onSkip;
};

/// What an alert offers besides its text, in the order the shell knows them.
struct AppAlertKind {
    struct ForceEject {
        std::function<void()> action;
    };
    struct ForceUnmount {
        std::function<void()> action;
    };
    struct Basic {};

    std::variant<RenameVolumeAppAlert, LockedVolumeAppAlert, ForceEject, ForceUnmount, TimeMachineBackupAppAlert, Basic>
        value = Basic{};

    static AppAlertKind basic() { return {}; }
    static AppAlertKind renameVolume(RenameVolumeAppAlert alert) { return {std::move(alert)}; }
    static AppAlertKind lockedVolume(LockedVolumeAppAlert alert) { return {std::move(alert)}; }
    static AppAlertKind forceEject(std::function<void()> action) { return {ForceEject{std::move(action)}}; }
    static AppAlertKind forceUnmount(std::function<void()> action) { return {ForceUnmount{std::move(action)}}; }
    static AppAlertKind timeMachineBackup(TimeMachineBackupAppAlert alert) { return {std::move(alert)}; }

    bool isBasic() const { return std::holds_alternative<Basic>(value); }
};

/// An alert to show the user modally. Operations publish it on the disk
/// inventory's `userActionError`; the application shell presents it and then
/// clears it. Two alerts are the same alert when their ids are equal (the
/// callbacks of a kind cannot be compared).
struct AppAlert {
    enum class Style { warning, informational };

    QUuid id = QUuid::createUuid();
    QString title;
    QString message;
    AppAlertKind kind;
    Style style = Style::warning;
    /// The process that keeps a volume busy, for its icon.
    std::optional<BlockingProcess> blocker;

    /// A plain alert with one OK button.
    static AppAlert basic(QString title, QString message, Style style = Style::warning)
    {
        AppAlert alert;
        alert.title = std::move(title);
        alert.message = std::move(message);
        alert.style = style;
        return alert;
    }

    friend bool operator==(const AppAlert &a, const AppAlert &b) { return a.id == b.id; }
};

} // namespace larkspire
