#pragma once

#include <QString>
#include <initializer_list>

namespace larkspire {

/// Why a local socket call failed, worded as Qt's local sockets word it and
/// translated by Qt's own catalogue (which the app loads), so that the reasons
/// our own Unix-domain socket gives read as they did with Qt's.
namespace SocketErrorText {

struct Wording {
    int error;
    /// Qt's source text, "%1: …" with %1 the function's name.
    const char *text;
};

/// `error`'s wording among `wordings`, in Qt's translation `context`
/// ("QLocalSocket", "QLocalServer"); Qt's "Unknown error" wording otherwise.
QString text(const char *context, const QString &function, std::initializer_list<Wording> wordings, int error);

} // namespace SocketErrorText
} // namespace larkspire
