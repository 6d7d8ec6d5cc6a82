/*
 * Turns an error number in macOS numbering into its symbolic name or its message text by indexing
 * one constant table. The number itself is the index, so nothing is searched and the host system's
 * own errno values and strerror are not consulted. Both lookups pass through the same range check
 * before they touch the table, and they differ in how they treat zero and numbers outside it.
 */
#include "Platform/MacErrno.h"

#include <array>

namespace larkspire {
namespace {

// One row of the table. It doesn't store its own number, because its position supplies it:
// inserting, dropping or swapping a row silently renumbers the rows that follow. Row 70 must stay
// ESTALE, for instance, to agree with the constant `stale` in the header.
struct Entry {
    // Both pointers refer to string literals, so they stay valid for the whole run and nobody
    // frees them.
    const char *name;
    const char *text;
};

// Index = error number; the texts are the ones macOS's strerror gives.
constexpr std::array<Entry, 107> kTable = {{
    {"", "Undefined error: 0"},
    {"EPERM", "Operation not permitted"},
    {"ENOENT", "No such file or directory"},
    {"ESRCH", "No such process"},
    {"EINTR", "Interrupted system call"},
    {"EIO", "Input/output error"},
    {"ENXIO", "Device not configured"},
    {"E2BIG", "Argument list too long"},
    {"ENOEXEC", "Exec format error"},
    {"EBADF", "Bad file descriptor"},
    {"ECHILD", "No child processes"},
    {"EDEADLK", "Resource deadlock avoided"},
    {"ENOMEM", "Cannot allocate memory"},
    {"EACCES", "Permission denied"},
    {"EFAULT", "Bad address"},
    {"ENOTBLK", "Block device required"},
    {"EBUSY", "Resource busy"},
    {"EEXIST", "File exists"},
    {"EXDEV", "Cross-device link"},
    {"ENODEV", "Operation not supported by device"},
    {"ENOTDIR", "Not a directory"},
    {"EISDIR", "Is a directory"},
    {"EINVAL", "Invalid argument"},
    {"ENFILE", "Too many open files in system"},
    {"EMFILE", "Too many open files"},
    {"ENOTTY", "Inappropriate ioctl for device"},
    {"ETXTBSY", "Text file busy"},
    {"EFBIG", "File too large"},
    {"ENOSPC", "No space left on device"},
    {"ESPIPE", "Illegal seek"},
    {"EROFS", "Read-only file system"},
    {"EMLINK", "Too many links"},
    {"EPIPE", "Broken pipe"},
    {"EDOM", "Numerical argument out of domain"},
    {"ERANGE", "Result too large"},
    {"EAGAIN", "Resource temporarily unavailable"},
    {"EINPROGRESS", "Operation now in progress"},
    {"EALREADY", "Operation already in progress"},
    {"ENOTSOCK", "Socket operation on non-socket"},
    {"EDESTADDRREQ", "Destination address required"},
    {"EMSGSIZE", "Message too long"},
    {"EPROTOTYPE", "Protocol wrong type for socket"},
    {"ENOPROTOOPT", "Protocol not available"},
    {"EPROTONOSUPPORT", "Protocol not supported"},
    {"ESOCKTNOSUPPORT", "Socket type not supported"},
    {"ENOTSUP", "Operation not supported"},
    {"EPFNOSUPPORT", "Protocol family not supported"},
    {"EAFNOSUPPORT", "Address family not supported by protocol family"},
    {"EADDRINUSE", "Address already in use"},
    {"EADDRNOTAVAIL", "Can't assign requested address"},
    {"ENETDOWN", "Network is down"},
    {"ENETUNREACH", "Network is unreachable"},
    {"ENETRESET", "Network dropped connection on reset"},
    {"ECONNABORTED", "Software caused connection abort"},
    {"ECONNRESET", "Connection reset by peer"},
    {"ENOBUFS", "No buffer space available"},
    {"EISCONN", "Socket is already connected"},
    {"ENOTCONN", "Socket is not connected"},
    {"ESHUTDOWN", "Can't send after socket shutdown"},
    {"ETOOMANYREFS", "Too many references: can't splice"},
    {"ETIMEDOUT", "Operation timed out"},
    {"ECONNREFUSED", "Connection refused"},
    {"ELOOP", "Too many levels of symbolic links"},
    {"ENAMETOOLONG", "File name too long"},
    {"EHOSTDOWN", "Host is down"},
    {"EHOSTUNREACH", "No route to host"},
    {"ENOTEMPTY", "Directory not empty"},
    {"EPROCLIM", "Too many processes"},
    {"EUSERS", "Too many users"},
    {"EDQUOT", "Disc quota exceeded"},
    {"ESTALE", "Stale NFS file handle"},
    {"EREMOTE", "Too many levels of remote in path"},
    {"EBADRPC", "RPC struct is bad"},
    {"ERPCMISMATCH", "RPC version wrong"},
    {"EPROGUNAVAIL", "RPC prog. not avail"},
    {"EPROGMISMATCH", "Program version wrong"},
    {"EPROCUNAVAIL", "Bad procedure for program"},
    {"ENOLCK", "No locks available"},
    {"ENOSYS", "Function not implemented"},
    {"EFTYPE", "Inappropriate file type or format"},
    {"EAUTH", "Authentication error"},
    {"ENEEDAUTH", "Need authenticator"},
    {"EPWROFF", "Device power is off"},
    {"EDEVERR", "Device error"},
    {"EOVERFLOW", "Value too large to be stored in data type"},
    {"EBADEXEC", "Bad executable (or shared library)"},
    {"EBADARCH", "Bad CPU type in executable"},
    {"ESHLIBVERS", "Shared library version mismatch"},
    {"EBADMACHO", "Malformed Mach-o file"},
    {"ECANCELED", "Operation canceled"},
    {"EIDRM", "Identifier removed"},
    {"ENOMSG", "No message of desired type"},
    {"EILSEQ", "Illegal byte sequence"},
    {"ENOATTR", "Attribute not found"},
    {"EBADMSG", "Bad message"},
    {"EMULTIHOP", "EMULTIHOP (Reserved)"},
    {"ENODATA", "No message available on STREAM"},
    {"ENOLINK", "ENOLINK (Reserved)"},
    {"ENOSR", "No STREAM resources"},
    {"ENOSTR", "Not a STREAM"},
    {"EPROTO", "Protocol error"},
    {"ETIME", "STREAM ioctl timeout"},
    {"EOPNOTSUPP", "Operation not supported on socket"},
    {"ENOPOLICY", "Policy not found"},
    {"ENOTRECOVERABLE", "State not recoverable"},
    {"EOWNERDEAD", "Previous owner died"},
    {"EQFULL", "Interface output queue is full"},
}};

// Tells whether the number has a symbolic name. With 107 rows the accepted range is 1 to 106: 106
// gives EQFULL, 107 is refused. Zero is left out although it has a row, since it is no error.
// Negative numbers fail the first test, which also keeps the later cast to std::size_t from
// turning them into huge indexes. The size is cast to int so that the comparison stays signed.
bool known(int error) { return error > 0 && error < int(kTable.size()); }

} // namespace

// Zero, negative numbers and numbers past the table all give a null QString, so callers can test
// the result with isEmpty(). Example: 13 gives "EACCES", while 0 and 200 give nothing.
QString MacErrno::name(int error)
{
    return known(error) ? QString::fromLatin1(kTable[std::size_t(error)].name) : QString();
}

// Never returns an empty text: a number outside the table still gets a message that contains it.
QString MacErrno::description(int error)
{
    // Zero is admitted separately because `known` rejects it, yet its row holds a text: 0 gives
    // "Undefined error: 0", not the fallback below.
    if (known(error) || error == 0)
        return QString::fromLatin1(kTable[std::size_t(error)].text);
    // Negative codes end here too and keep their sign: -128 gives "Unknown error: -128".
    return QStringLiteral("Unknown error: %1").arg(error);
}

} // namespace larkspire
