#pragma once

#include <QCoreApplication>
#include <QString>

namespace larkspire {

/// Why the session bus or the running application failed the client, as the
/// user reads it in the interface language. The bus library's own messages
/// are English prose (or half translated by the C library), so only the
/// error's name decides what is said.
class BusFailureCause {
    Q_DECLARE_TR_FUNCTIONS(BusFailureCause)
public:
    /// `errorName` of a failed connection to the bus at `address`.
    static QString ofConnection(const QString &errorName, const QString &address);
    /// `errorName` of a failed call over a connected bus.
    static QString ofCall(const QString &errorName);
    /// True for the names of a call that got no answer in its time.
    static bool isNoAnswer(const QString &errorName);
};

} // namespace larkspire
