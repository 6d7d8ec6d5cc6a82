#pragma once

namespace larkspire {

/// What started a mount. Only the opening of the mount point in the file
/// manager depends on it: it opens for the popover, mount all and Shortcuts,
/// never for keep-alive, wake or automatic mounts.
enum class MountTrigger { popover, mountAll, shortcuts, keepAlive, wake, automatic };

} // namespace larkspire
