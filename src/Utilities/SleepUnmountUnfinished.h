#pragma once

namespace larkspire {

/// What the unmount before sleep still had under way when its time ran out:
/// work on disks (their unmount, or a mount under way at the signal that it
/// waits for), on network shares, or on both. The time-out notice names it.
enum class SleepUnmountUnfinished {
    disks,
    shares,
    disksAndShares,
};

} // namespace larkspire
