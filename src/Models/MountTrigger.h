#pragma once

namespace larkspire {

/// What started a mount. The first three are mounts the user asked for.
enum class MountTrigger { popover, mountAll, shortcuts, keepAlive, wake, automatic };

} // namespace larkspire
