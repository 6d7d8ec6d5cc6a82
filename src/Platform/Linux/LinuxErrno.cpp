/*
 * Translates a Linux errno value to the number macOS uses for the same error, so that code
 * expecting macOS numbers can read it. Shared low numbers pass through, a table handles the rest,
 * and whatever has no entry becomes a general input/output error.
 */
#include "Platform/Linux/LinuxErrno.h"

#include <cerrno>

namespace larkspire {

int macErrnoFromLinux(int e)
{
    // 1 to 34 are shared by both systems, except 11, which is EAGAIN on Linux
    // and EDEADLK on macOS.
    if (e >= 0 && e <= 34 && e != EAGAIN)
        return e;
    // The names take their Linux values from <cerrno>, so the macOS numbers must be written out.
    // Passing a value through would change its meaning: ENOTEMPTY is 39 here, which macOS reads as
    // EDESTADDRREQ.
    switch (e) {
    // These two swap: 11 becomes 35 and 35 becomes 11.
    case EAGAIN: return 35;
    case EDEADLK: return 11;
    case ENAMETOOLONG: return 63;
    case ENOLCK: return 77;
    case ENOSYS: return 78;
    case ENOTEMPTY: return 66;
    case ELOOP: return 62;
    case ENOMSG: return 91;
    case EIDRM: return 90;
    case ENOSTR: return 99;
    case ENODATA: return 96;
    case ETIME: return 101;
    case ENOSR: return 98;
    case EREMOTE: return 71;
    case ENOLINK: return 97;
    case EPROTO: return 100;
    case EMULTIHOP: return 95;
    case EBADMSG: return 94;
    case EOVERFLOW: return 84;
    case EILSEQ: return 92;
    case EUSERS: return 68;
    case ENOTSOCK: return 38;
    case EDESTADDRREQ: return 39;
    case EMSGSIZE: return 40;
    case EPROTOTYPE: return 41;
    case ENOPROTOOPT: return 42;
    case EPROTONOSUPPORT: return 43;
    case ESOCKTNOSUPPORT: return 44;
    case EOPNOTSUPP: return 45; // Linux has one number for ENOTSUP and EOPNOTSUPP
    case EPFNOSUPPORT: return 46;
    case EAFNOSUPPORT: return 47;
    case EADDRINUSE: return 48;
    case EADDRNOTAVAIL: return 49;
    case ENETDOWN: return 50;
    case ENETUNREACH: return 51;
    case ENETRESET: return 52;
    case ECONNABORTED: return 53;
    case ECONNRESET: return 54;
    case ENOBUFS: return 55;
    case EISCONN: return 56;
    case ENOTCONN: return 57;
    case ESHUTDOWN: return 58;
    case ETOOMANYREFS: return 59;
    case ETIMEDOUT: return 60;
    case ECONNREFUSED: return 61;
    case EHOSTDOWN: return 64;
    case EHOSTUNREACH: return 65;
    case EALREADY: return 37;
    case EINPROGRESS: return 36;
    case ESTALE: return 70;
    case EDQUOT: return 69;
    case ECANCELED: return 89;
    case EOWNERDEAD: return 105;
    case ENOTRECOVERABLE: return 104;
    case ENOMEDIUM: return 6; // ENXIO, "Device not configured"
    // Negative values end here too, as the range check above lets only 0 and up through.
    default: return 5;        // EIO
    }
}

} // namespace larkspire
