#pragma once

#include "state/FileSystems.h"
#include "state/SimState.h"

#include <QHash>
#include <QList>
#include <mutex>
#include <optional>

namespace larkspire::simmac {

/// One parsed version of a state file, shared read-only by every reader of
/// that version in this process, with an index of its mounted file systems
/// made on first use: a call that looks up one path costs the same on a small
/// machine and a large one.
class StateView {
public:
    explicit StateView(State state) : m_state(std::move(state)) {}
    StateView(const StateView &) = delete;
    StateView &operator=(const StateView &) = delete;

    const State &state() const { return m_state; }
    /// `FileSystems::mounted` of the state, made once.
    const QList<MountedFileSystem> &mounted() const;
    /// `FileSystems::containing` of the state, by one lookup per folder of `path`.
    std::optional<MountedFileSystem> containing(const QString &path) const;

private:
    void buildIndex() const;

    const State m_state;
    mutable std::once_flag m_indexed;
    mutable QList<MountedFileSystem> m_mounted;
    // Mount point to its file systems' places in `m_mounted`, in list order.
    mutable QHash<QString, QList<qsizetype>> m_byMountPoint;
};

} // namespace larkspire::simmac
