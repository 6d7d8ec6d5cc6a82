#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace larkspire {

/// One action that the system's automation service may run in the running
/// application. The automation endpoint knows nothing of what it does: it
/// runs it and hands the reply back to the caller.
struct AutomationAction {
    /// The outcome: the dialog and value on success, the failure's message otherwise.
    struct Reply {
        bool succeeded = false;
        QString text;
        /// The action's value (a text, a Boolean, or a list of entity maps); invalid when it has none.
        QVariant value = {};
    };
    using ReplyHandler = std::function<void(const Reply &reply)>;

    /// The action's English title, e.g. "Mount All Volumes".
    QString title;
    /// Starts an action without argument on the main thread; `reply` runs once when it ends.
    std::function<void(ReplyHandler reply)> run;

    /// The endpoint's type of the one argument: "s" (an identifier) or "as"
    /// (identifiers); empty for an action without one.
    QString argumentSignature = {};
    /// Starts an action with its argument (a QString or a QStringList). Main thread.
    std::function<void(const QVariant &argument, ReplyHandler reply)> runWithArgument = {};
    /// The endpoint's type of the value: "s", "b", "aa{sv}", or empty for none.
    QString valueSignature = {};
    /// Whether a successful reply carries a dialog (after the value).
    bool hasDialog = true;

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
