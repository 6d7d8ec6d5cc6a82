#pragma once

#include "state/DaemonLink.h"
#include "state/Faults.h"
#include "state/StateStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace larkspire::simmac {

/// What every tool of the simulated Mac works with: its folder, the state, its
/// arguments and the two output streams.
class ToolContext {
public:
    ToolContext(QString root, QString tool, QStringList args);

    const Folder &folder() const { return m_store.folder(); }
    const StateStore &store() const { return m_store; }
    const QString &tool() const { return m_tool; }
    const QStringList &args() const { return m_args; }

    /// The daemon link with the state's approval time-out.
    DaemonLink daemon() const;

    static void out(const QString &text);
    static void err(const QString &text);
    static void outBytes(const QByteArray &bytes);
    /// Reads standard input to its end.
    static QByteArray readStdin();

    /// Applies a fault set for this call, if any: waits out delays and hangs;
    /// returns the exit code when the fault makes the call fail.
    std::optional<int> applyFault(const QString &verb, const QStringList &extraTargets = {}) const;

    /// Reads the state or reports why it cannot ("simmac: …", exit 70).
    std::optional<State> readState() const;
    /// The state shared read-only, for a tool that only reports it; null when
    /// unreadable (the reason written to standard error).
    std::shared_ptr<const StateView> viewState() const;
    /// The same with only the disk `identifier` can name (`StateStore::viewFor`).
    std::shared_ptr<const StateView> viewState(const QString &identifier) const;

    /// Changes the state as `StateStore::update` does; false after reporting why
    /// the state could not be read or written ("simmac: …", exit 70). A `change`
    /// that declines (returns false) still counts as success here.
    bool updateState(const std::function<bool(State &)> &change) const;

private:
    StateStore m_store;
    QString m_tool;
    QStringList m_args;
};

} // namespace larkspire::simmac
