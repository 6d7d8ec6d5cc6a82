/*
 * Turns D-Bus error names into sentences for the user. A name is compared with short lists in
 * order, the first list that holds it decides the text, and a name in none of them is quoted as it
 * stands. The same name can read differently while connecting and during a call, which is why
 * there are two entry points.
 */
#include "Intents/Client/BusFailureCause.h"

#include <initializer_list>

namespace larkspire {
namespace {

QString dbusError(const char *name)
{
    return QStringLiteral("org.freedesktop.DBus.Error.") + QLatin1String(name);
}

// The names are given without their common prefix: "NoReply" matches
// "org.freedesktop.DBus.Error.NoReply" and nothing shorter or longer.
bool isOneOf(const QString &errorName, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (errorName == dbusError(name))
            return true;
    }
    return false;
}

/// Any other failure: its name is an identifier, not English prose, and is
/// what a search or a bug report needs.
QString unexpected(const QString &errorName)
{
    if (errorName.isEmpty())
        return BusFailureCause::tr("the session bus gave no reason");
    return BusFailureCause::tr("the session bus answered with the error %1").arg(errorName);
}

} // namespace

bool BusFailureCause::isNoAnswer(const QString &errorName)
{
    return isOneOf(errorName, {"NoReply", "Timeout", "TimedOut"});
}

QString BusFailureCause::ofConnection(const QString &errorName, const QString &address)
{
    // Tested before the error's name, because the specific texts below would have a gap where the
    // address belongs.
    if (address.isEmpty())
        return tr("no address");
    // The socket is missing, or nothing listens on it.
    if (isOneOf(errorName, {"FileNotFound", "NoServer", "NoNetwork", "Disconnected"}))
        return tr("no session bus answers at %1").arg(address);
    if (isOneOf(errorName, {"BadAddress", "InvalidArgs"}))
        return tr("%1 is not the address of a bus").arg(address);
    if (isOneOf(errorName, {"AccessDenied", "AuthFailed"}))
        return tr("the session bus at %1 refused this user").arg(address);
    if (isNoAnswer(errorName))
        return tr("the session bus at %1 did not answer in time").arg(address);
    return unexpected(errorName);
}

QString BusFailureCause::ofCall(const QString &errorName)
{
    if (isNoAnswer(errorName))
        return tr("no answer came in time");
    if (isOneOf(errorName, {"AccessDenied", "AuthFailed"}))
        return tr("only the user who runs Larkspire may run its actions");
    if (isOneOf(errorName, {"NoMemory", "LimitsExceeded"}))
        return tr("the session bus is out of resources");
    // While connecting, these names mean that nothing answers at the address; here a bus had
    // already been reached, so they mean a broken link.
    if (isOneOf(errorName, {"Disconnected", "NoServer"}))
        return tr("the connection to the session bus was lost");
    return unexpected(errorName);
}

} // namespace larkspire
