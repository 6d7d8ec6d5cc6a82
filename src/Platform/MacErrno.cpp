#include "Platform/MacErrno.h"

#include <cerrno>
#include <unordered_map>

namespace larkspire::MacErrno {

int fromHost(int e)
{
    // Most numbers below 35 agree across Unix systems (EAGAIN and EDEADLK are
    // swapped on Linux); the rest are assigned differently and go by name.
    static const std::unordered_map<int, int> table{
        {EDEADLK, 11},         {EAGAIN, 35},          {EINPROGRESS, 36},    {EALREADY, 37},       {ENOTSOCK, 38},
        {EDESTADDRREQ, 39},    {EMSGSIZE, 40},       {EPROTOTYPE, 41},     {ENOPROTOOPT, 42},
        {EPROTONOSUPPORT, 43}, {ESOCKTNOSUPPORT, 44}, {ENOTSUP, 45},       {EPFNOSUPPORT, 46},
        {EAFNOSUPPORT, 47},    {EADDRINUSE, 48},     {EADDRNOTAVAIL, 49},  {ENETDOWN, 50},
        {ENETUNREACH, 51},     {ENETRESET, 52},      {ECONNABORTED, 53},   {ECONNRESET, 54},
        {ENOBUFS, 55},         {EISCONN, 56},        {ENOTCONN, 57},       {ESHUTDOWN, 58},
        {ETOOMANYREFS, 59},    {ETIMEDOUT, 60},      {ECONNREFUSED, 61},   {ELOOP, 62},
        {ENAMETOOLONG, 63},    {EHOSTDOWN, 64},      {EHOSTUNREACH, 65},   {ENOTEMPTY, 66},
        {EUSERS, 68},          {EDQUOT, 69},         {ESTALE, 70},         {EREMOTE, 71},
        {ENOLCK, 77},          {ENOSYS, 78},         {EOVERFLOW, 84},      {ECANCELED, 89},
        {EIDRM, 90},           {ENOMSG, 91},         {EILSEQ, 92},         {EBADMSG, 94},
        {EMULTIHOP, 95},       {ENODATA, 96},        {ENOLINK, 97},        {ENOSR, 98},
        {ENOSTR, 99},          {EPROTO, 100},        {ETIME, 101},
    };
    const auto it = table.find(e);
    return it == table.end() ? e : it->second;
}

QString text(int e)
{
    static const char *const texts[] = {
        "Undefined error: 0",
        "Operation not permitted",
        "No such file or directory",
        "No such process",
        "Interrupted system call",
        "Input/output error",
        "Device not configured",
        "Argument list too long",
        "Exec format error",
        "Bad file descriptor",
        "No child processes",
        "Resource deadlock avoided",
        "Cannot allocate memory",
        "Permission denied",
        "Bad address",
        "Block device required",
        "Resource busy",
        "File exists",
        "Cross-device link",
        "Operation not supported by device",
        "Not a directory",
        "Is a directory",
        "Invalid argument",
        "Too many open files in system",
        "Too many open files",
        "Inappropriate ioctl for device",
        "Text file busy",
        "File too large",
        "No space left on device",
        "Illegal seek",
        "Read-only file system",
        "Too many links",
        "Broken pipe",
        "Numerical argument out of domain",
        "Result too large",
        "Resource temporarily unavailable",
        "Operation now in progress",
        "Operation already in progress",
        "Socket operation on non-socket",
        "Destination address required",
        "Message too long",
        "Protocol wrong type for socket",
        "Protocol not available",
        "Protocol not supported",
        "Socket type not supported",
        "Operation not supported",
        "Protocol family not supported",
        "Address family not supported by protocol family",
        "Address already in use",
        "Can't assign requested address",
        "Network is down",
        "Network is unreachable",
        "Network dropped connection on reset",
        "Software caused connection abort",
        "Connection reset by peer",
        "No buffer space available",
        "Socket is already connected",
        "Socket is not connected",
        "Can't send after socket shutdown",
        "Too many references: can't splice",
        "Operation timed out",
        "Connection refused",
        "Too many levels of symbolic links",
        "File name too long",
        "Host is down",
        "No route to host",
        "Directory not empty",
        "Too many processes",
        "Too many users",
        "Disc quota exceeded",
        "Stale NFS file handle",
        "Too many levels of remote in path",
        "RPC struct is bad",
        "RPC version wrong",
        "RPC prog. not avail",
        "Program version wrong",
        "Bad procedure for program",
        "No locks available",
        "Function not implemented",
        "Inappropriate file type or format",
        "Authentication error",
        "Need authenticator",
        "Device power is off",
        "Device error",
        "Value too large to be stored in data type",
        "Bad executable (or shared library)",
        "Bad CPU type in executable",
        "Shared library version mismatch",
        "Malformed Mach-o file",
        "Operation canceled",
    };
    if (e >= 0 && e < int(std::size(texts)))
        return QString::fromLatin1(texts[e]);
    return QStringLiteral("Unknown error: %1").arg(e);
}

} // namespace larkspire::MacErrno
