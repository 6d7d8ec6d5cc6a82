#pragma once

#include "Models/DiskModels.h"

#include <QString>
#include <optional>

namespace larkspire::test {

/// Volume and disk UUIDs for the persistence tests.
inline const QString U1 = QStringLiteral("11111111-2222-3333-4444-555555555555");
inline const QString U2 = QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
inline const QString D1 = QStringLiteral("D1D1D1D1-0000-0000-0000-000000000001");

/// A volume with just what the saved lists record of it.
inline Volume volume(const QString &id, std::optional<QString> diskUUID = D1,
                     const QString &name = QStringLiteral("Backup"), const QString &device = QStringLiteral("disk4s1"))
{
    Volume v;
    v.id = id;
    v.deviceIdentifier = device;
    v.diskUUID = std::move(diskUUID);
    v.name = name;
    return v;
}

} // namespace larkspire::test
