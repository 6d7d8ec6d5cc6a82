#pragma once

#include <QString>
#include <optional>

namespace larkspire {

/// What a failed diskutil run means.
struct DiskUtilError {
    enum class Kind {
        /// The volume is in use; `processName` names the process when the output did.
        inUse,
        /// A mount of the partition named "EFI" was refused.
        efiPartition,
        /// A volume of the disk stayed mounted (eject of a whole disk).
        volumeBusy,
        /// The volume is encrypted and locked; the caller offers the unlock instead of an alert.
        locked,
        unknown,
    };
    Kind kind = Kind::unknown;
    /// `inUse` only: the display name of the process that keeps the volume busy.
    std::optional<QString> processName;

    static DiskUtilError inUse(std::optional<QString> processName) { return {Kind::inUse, std::move(processName)}; }
    static DiskUtilError efiPartition() { return {Kind::efiPartition, std::nullopt}; }
    static DiskUtilError volumeBusy() { return {Kind::volumeBusy, std::nullopt}; }
    static DiskUtilError locked() { return {Kind::locked, std::nullopt}; }
    static DiskUtilError unknown() { return {Kind::unknown, std::nullopt}; }
    bool operator==(const DiskUtilError &) const = default;
};

} // namespace larkspire
