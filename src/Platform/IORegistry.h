#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace larkspire {

/// The I/O registry's properties of storage devices.
class IORegistry {
public:
    static inline const QString ProtocolCharacteristicsKey = QStringLiteral("Protocol Characteristics");
    static inline const QString PhysicalInterconnectKey = QStringLiteral("Physical Interconnect");
    static inline const QString PhysicalInterconnectLocationKey = QStringLiteral("Physical Interconnect Location");
    static inline const QString StatisticsKey = QStringLiteral("Statistics");
    static inline const QString OperationsReadKey = QStringLiteral("Operations (Read)");
    static inline const QString OperationsWriteKey = QStringLiteral("Operations (Write)");

    virtual ~IORegistry() = default;

    /// The service of a BSD name (IOBSDNameMatching, IOServiceGetMatchingService)
    /// searched in the "IOService" plane, from that entry up through its parents
    /// (IORegistryEntrySearchCFProperty, recursive and parents), for `key`.
    /// Dictionaries come as QVariantMap, numbers as qint64. Absent when no
    /// service matches or no entry on the way has the property. May block
    /// briefly; call it off the main thread.
    virtual std::optional<QVariant> searchProperty(const QString &bsdName, const QString &key) = 0;
};

} // namespace larkspire
