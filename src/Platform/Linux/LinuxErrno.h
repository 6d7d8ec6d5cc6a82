#pragma once

namespace larkspire {

/// Linux error numbers to macOS numbering, so that the rules written against
/// macOS numbers hold for errors raised here (ESTALE 116 is 70 on macOS,
/// ENOTCONN 107 is 57, …). A number without a macOS counterpart becomes EIO.
int macErrnoFromLinux(int linuxError);

} // namespace larkspire
