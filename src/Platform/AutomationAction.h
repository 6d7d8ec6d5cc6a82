#pragma once

#include <QString>
#include <functional>

namespace larkspire {

/// One action that the system's automation service may run in the running
/// application. The automation endpoint knows nothing of what it does: it
/// runs it and hands the reply back to the caller.
struct AutomationAction {
    /// The outcome: the dialog on success, the failure's message otherwise.
    struct Reply {
        bool succeeded = false;
        QString text;
    };
    using ReplyHandler = std::function<void(const Reply &reply)>;

    /// The action's English title, e.g. "Mount All Volumes".
    QString title;
    /// Starts the action on the main thread; `reply` runs once when it ends.
    std::function<void(ReplyHandler reply)> run;

    /// The endpoint's name of an action: its title without blanks ("MountAllVolumes").
    static QString methodName(const QString &title)
    {
        QString name;
        for (const QChar c : title) {
            if (c.isLetterOrNumber())
                name += c;
        }
        return name;
    }
};

} // namespace larkspire
