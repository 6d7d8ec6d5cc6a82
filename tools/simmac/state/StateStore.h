#pragma once

#include "state/Folder.h"
#include "state/SimState.h"
#include "state/StateView.h"

#include <functional>
#include <memory>
#include <optional>

namespace larkspire::simmac {

/// Reads and changes state.json. Every change is made under an exclusive lock on
/// the folder's lock file (flock) and written atomically (a temporary file in the
/// same folder, then rename), so concurrent tools and the app never see a half
/// written state nor lose each other's changes. Reads take a shared lock, so
/// readers never wait for each other, and a state file that has not changed
/// since this process last parsed it (the same file, size and times) is not
/// read nor parsed again: its readers share one read-only view of it.
class StateStore {
public:
    explicit StateStore(Folder folder) : m_folder(std::move(folder)) {}

    const Folder &folder() const { return m_folder; }

    /// The current state, shared read-only; null (with `error`) when it cannot be read.
    std::shared_ptr<const StateView> view(QString *error = nullptr) const;
    /// The current state with, of its attached disks, only the one a call
    /// about `identifier` (as diskutil resolves it) can concern, or none; no
    /// parked disks. Read through the folder's index where it is current, so
    /// a tool asking about one disk does not parse every disk; the whole
    /// state where the index cannot tell.
    std::shared_ptr<const StateView> viewFor(const QString &identifier, QString *error = nullptr) const;
    /// The current state without its disks (attached and parked) where the
    /// index is current: faults, servers, counters and the like.
    std::shared_ptr<const StateView> viewWithoutDisks(QString *error = nullptr) const;
    /// A copy of the current state, for a caller that changes it.
    std::optional<State> read(QString *error = nullptr) const;

    /// Loads the state, lets `change` edit it and saves it when `change` returns
    /// true, all under one exclusive lock. Returns false (with `error`) when the
    /// state could not be read or written; `change` then did not run or its
    /// edits were dropped.
    bool update(const std::function<bool(State &)> &change, QString *error = nullptr) const;

    /// Forgets every state this process has parsed, so that the next read
    /// goes to the file (and its index) again: for tests and benchmarks.
    static void forgetParsedStates();

    /// Replaces the state (used when a folder is created).
    bool write(const State &state, QString *error = nullptr) const;

private:
    bool save(const State &state, QString *error) const;
    std::shared_ptr<const StateView> load(QString *error) const;
    std::shared_ptr<const StateView> partialView(const QString *identifier, QString *error) const;

    Folder m_folder;
};

} // namespace larkspire::simmac
