/*
 * Works out where the session bus is from the environment passed in, then opens a named connection
 * to it. A bus address variable that is not blank decides alone; the runtime folder's socket is
 * looked at only without one. When neither gives an address, no connection is attempted.
 */
#include "Platform/Linux/SessionBus.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace larkspire::SessionBus {
namespace {

/// A path as a D-Bus address value: bytes outside the optionally escaped set are %XX.
QString escapedAddressValue(const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    QString escaped;
    for (const char c : bytes) {
        // Unsigned, because a plain char may be negative from 0x80 up. A space (0x20) becomes
        // "%20", and a UTF-8 "é" becomes "%c3%a9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '/' || byte == '.' || byte == '\\' || byte == '*')
            escaped.append(QChar(byte));
        else
            escaped.append(QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')));
    }
    return escaped;
}

// Requires a socket owned by this user; whether anybody listens on it shows only when connecting.
bool isOwnSocket(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISSOCK(status.st_mode) &&
           status.st_uid == ::getuid();
}

} // namespace

std::optional<QString> address(const QProcessEnvironment &environment)
{
    const QString given = environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).trimmed();
    if (!given.isEmpty()) {
        // An autolaunch entry is no running bus: reaching it would start a daemon.
        QStringList running;
        // The list's order is kept: "autolaunch:;unix:path=/tmp/b" leaves "unix:path=/tmp/b".
        for (const QString &entry : given.split(u';', Qt::SkipEmptyParts))
            if (!entry.trimmed().startsWith(QLatin1String("autolaunch:")))
                running.append(entry.trimmed());
        return running.isEmpty() ? std::nullopt : std::optional<QString>(running.join(u';'));
    }
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty() || !QDir::isAbsolutePath(runtime))
        return std::nullopt;
    const QString socket = QDir(runtime).filePath(QStringLiteral("bus"));
    if (!isOwnSocket(socket))
        return std::nullopt;
    return QStringLiteral("unix:path=") + escapedAddressValue(socket);
}

std::optional<QDBusConnection> connect(const QString &name, const QProcessEnvironment &environment)
{
    const std::optional<QString> found = address(environment);
    if (!found)
        return std::nullopt;
    // QtDBus keeps the connection under `name` until disconnectFromBus, and a name already in use
    // returns that existing connection.
    return QDBusConnection::connectToBus(*found, name);
}

} // namespace larkspire::SessionBus
