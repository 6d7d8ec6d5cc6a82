#pragma once

#include <QString>

#include <functional>

class QObject;

namespace larkspire {

/// The folder of the simulated Mac the application runs on when no other is
/// given, and its first-start seeding from a bundled machine by the `simmac` tool.
namespace SimulatedMacFolder {

/// "$XDG_DATA_HOME/larkspire/simulated-mac" (the data folder defaulting to
/// ~/.local/share). Empty when no data folder can be determined.
QString defaultLocation();

/// The `simmac` tool: the one next to the application's executable in
/// `applicationDir` (an installed program's own), otherwise `builtPath` when it
/// is an executable file (a program run from the build folder); empty when
/// neither exists.
QString simmacExecutable(const QString &builtPath, const QString &applicationDir);

/// True when `folder` holds a simulated machine ("state.json").
bool isSeeded(const QString &folder);

/// Gives a folder made by an earlier build the tools this build's simmac plays
/// (`simmac upgrade <folder>`, bounded by `timeoutMs`), its tool links pointing
/// at `simmac`. Returns the reason of a failure, logged, or empty.
QString upgrade(const QString &folder, const QString &simmac, int timeoutMs);

/// The same upgrade without waiting for it: `done` runs on the calling thread
/// with the reason of a failure (logged) or empty, once. A run still going when
/// `context` goes is ended and `done` is not called.
void startUpgrade(const QString &folder, const QString &simmac, int timeoutMs, QObject *context,
                  std::function<void(const QString &reason)> done);

enum class Outcome {
    AlreadySeeded, ///< the folder held a machine; its tools were brought up to date
    Seeded,        ///< `simmac init` created the machine
    NotSeeded,     ///< seeding failed; the folder exists and is empty
    LeftAsIs,      ///< the folder holds other files and no machine; not touched
};

struct Result {
    Outcome outcome = Outcome::NotSeeded;
    /// Why seeding (or the upgrade of a seeded folder) failed or was skipped; empty on success.
    QString reason;
};

/// Makes sure `folder` can be run on. A folder that is absent or empty is seeded
/// with `simmac init <folder> --machine <machine>`, bounded by `timeoutMs`; when
/// that fails, whatever the run left is removed and the folder is created empty
/// so the application still starts (the next start tries again). A folder that
/// holds anything else is never changed. A machine seeded here has granted the
/// application Full Disk Access (its "/Library/Application Support/com.apple.TCC"
/// can be listed).
Result prepare(const QString &folder, const QString &simmac, const QString &machine, int timeoutMs);

} // namespace SimulatedMacFolder
} // namespace larkspire
