#pragma once

#include <QString>

namespace larkspire {

/// One network interface of a path: its system name (en0, wlan0) and its kind.
struct InterfaceSnapshot {
    /// The kinds the path distinguishes; only the first three are physical.
    enum class Type { wifi, wiredEthernet, cellular, loopback, other };

    QString name;
    Type type = Type::other;

    friend bool operator==(const InterfaceSnapshot &, const InterfaceSnapshot &) = default;
};

/// The kind as text, for log lines ("wifi", "wiredEthernet" …).
QString interfaceTypeName(InterfaceSnapshot::Type type);

} // namespace larkspire
