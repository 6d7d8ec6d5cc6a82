/*
 * Maps an interface kind to fixed text by a switch without a default label, so a compiler can warn
 * when a new kind has no case.
 */
#include "Models/InterfaceSnapshot.h"

namespace larkspire {

QString interfaceTypeName(InterfaceSnapshot::Type type)
{
    switch (type) {
    case InterfaceSnapshot::Type::wifi:
        return QStringLiteral("wifi");
    case InterfaceSnapshot::Type::wiredEthernet:
        return QStringLiteral("wiredEthernet");
    case InterfaceSnapshot::Type::cellular:
        return QStringLiteral("cellular");
    case InterfaceSnapshot::Type::loopback:
        return QStringLiteral("loopback");
    case InterfaceSnapshot::Type::other:
        break;
    }
    // A value outside the enumeration ends here too, so the result is never empty.
    return QStringLiteral("other");
}

} // namespace larkspire
