#pragma once

#include "Models/BlockingProcess.h"
#include "Models/DiskOperation.h"
#include "Models/DiskUtilError.h"
#include "Models/ProcessResult.h"

#include <QString>
#include <optional>

namespace larkspire {

/// Turns the output of a failed diskutil run into what it means and the alert
/// that tells the user. Reads only the texts it is given; any thread.
namespace DiskUtilErrorClassifier {

/// The text diskutil writes when a volume of a disk stayed mounted.
inline constexpr const char *unmountBusyMarker = "at least one volume could not be unmounted";

struct Presentation {
    QString title;
    QString message;
    bool operator==(const Presentation &) const = default;
};

/// What the output of a failed `operation` on the volume `name` means.
DiskUtilError classify(const QString &output, const QString &name, DiskOperation operation);

/// The alert title and message; absent for `locked`, which has no alert (the
/// caller offers the unlock instead). Most messages end in a "Details" block
/// holding `details`.
std::optional<Presentation> presentation(const DiskUtilError &error, const QString &name, DiskOperation operation,
                                         const QString &details);

/// "Mount Failed", "Unmount Failed" or "Eject Failed".
QString failureTitle(DiskOperation operation);

/// One line for any failed run: the time-out, else its standard error, else its
/// exit code.
QString failureMessage(const ProcessResult &result, double timeout);

/// Whether `diskutil apfs unlockVolume` failed because of a wrong passphrase.
bool isWrongPassphrase(const ProcessResult &result);

/// The process the output names as keeping the volume busy.
std::optional<BlockingProcess> blockingProcess(const QString &output);

struct BlockingProcessPath {
    QString path;
    std::optional<qint32> pid;
    bool operator==(const BlockingProcessPath &) const = default;
};
/// The first parenthesised absolute path of the output and, when it follows
/// "dissented by PID n", that process id.
std::optional<BlockingProcessPath> blockingProcessPath(const QString &output);

/// "busy", "in use" or "dissented by pid", in any letter case.
bool mentionsBusy(const QString &output);
/// "encrypted and locked" or "unlockvolume", in any letter case.
bool mentionsLockedVolume(const QString &output);

} // namespace DiskUtilErrorClassifier
} // namespace larkspire
