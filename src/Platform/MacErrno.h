#pragma once

#include <QString>

namespace larkspire {

/// Error numbers in macOS numbering, the numbering every rule of the program is
/// written against. Platform implementations on other systems map their own
/// numbers into it before an error crosses into the core.
namespace MacErrno {

constexpr int noSuchFile = 2;             // ENOENT
constexpr int inputOutput = 5;            // EIO
constexpr int permissionDenied = 13;      // EACCES
constexpr int busy = 16;                  // EBUSY
constexpr int exists = 17;                // EEXIST
constexpr int protocolNotSupported = 43;  // EPROTONOSUPPORT
constexpr int networkUnreachable = 51;    // ENETUNREACH
constexpr int notConnected = 57;          // ENOTCONN
constexpr int timedOut = 60;              // ETIMEDOUT
constexpr int connectionRefused = 61;     // ECONNREFUSED
constexpr int hostDown = 64;              // EHOSTDOWN
constexpr int hostUnreachable = 65;       // EHOSTUNREACH
constexpr int stale = 70;                 // ESTALE
constexpr int authenticationError = 80;   // EAUTH

/// The symbolic name ("ESTALE"); empty for a number macOS does not define.
QString name(int error);
/// The system's text for the number ("Stale NFS file handle"), or
/// "Unknown error: N" as macOS writes it for a number it does not define.
QString description(int error);

} // namespace MacErrno
} // namespace larkspire
