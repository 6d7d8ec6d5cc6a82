#pragma once

namespace larkspire {

/// The disk operation a failure belongs to.
enum class DiskOperation { mount, unmount, eject };

} // namespace larkspire
