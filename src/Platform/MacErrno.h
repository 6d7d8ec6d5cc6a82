#pragma once

#include <QString>

namespace larkspire {

/// Error numbers cross the platform boundary in macOS numbering, so that rules
/// written against a Mac's numbers (70 stale file handle, 57 not connected, 80
/// authentication error …) hold on every host.
namespace MacErrno {

inline constexpr int NoSuchFile = 2;          // ENOENT
inline constexpr int IOError = 5;             // EIO
inline constexpr int PermissionDenied = 13;   // EACCES
inline constexpr int Busy = 16;               // EBUSY
inline constexpr int Exists = 17;             // EEXIST
inline constexpr int ProtocolNotSupported = 43; // EPROTONOSUPPORT
inline constexpr int NotConnected = 57;       // ENOTCONN
inline constexpr int TimedOut = 60;           // ETIMEDOUT
inline constexpr int ConnectionRefused = 61;  // ECONNREFUSED
inline constexpr int HostUnreachable = 65;    // EHOSTUNREACH
inline constexpr int StaleHandle = 70;        // ESTALE
inline constexpr int AuthenticationError = 80; // EAUTH

/// The macOS number of an error number of the host this program runs on.
int fromHost(int hostErrno);

/// strerror's text for a macOS error number, as a Mac prints it.
QString text(int macErrno);

} // namespace MacErrno
} // namespace larkspire
