#pragma once

#include "Models/NetworkPathSnapshot.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace larkspire {

/// The kernel's view of the network as the route netlink family reports it,
/// and the path snapshot built from it.
namespace NetworkPathRecords {

/// One network interface (link).
struct Link {
    int index = 0;
    QString name;
    /// Administratively up with its carrier present.
    bool isUp = false;
    bool isLoopback = false;
    bool isPointToPoint = false;
    /// The link-layer type (ARPHRD_*): 1 is Ethernet, 0xFFFE none.
    quint16 hardwareType = 0;
    /// The kernel's kind of a virtual link ("veth", "bridge", "tun" …); empty for hardware.
    QString kind;
    /// "wlan", "wwan" … from the device's uevent; often empty for Ethernet.
    QString deviceType;
    /// A wireless extension or phy is attached.
    bool isWireless = false;
    /// Backed by a hardware device (not purely software).
    bool hasDevice = false;

    friend bool operator==(const Link &, const Link &) = default;
};

/// One default route of the main table.
struct DefaultRoute {
    /// The link the route leaves through.
    int outputIndex = 0;
    /// Lower is preferred.
    quint32 metric = 0;

    friend bool operator==(const DefaultRoute &, const DefaultRoute &) = default;
};

struct Records {
    QList<Link> links;
    QList<DefaultRoute> defaultRoutes;
};

/// The kind of a link; `other` for loopback-free virtual, tunnel and unknown links.
InterfaceSnapshot::Type interfaceType(const Link &link);

/// Satisfied when a default route leaves through a link that is up. The
/// interfaces are the physical links that are up, those with a default route
/// first by their best metric, then the others by index.
NetworkPathSnapshot snapshot(const Records &records);

/// Reads links and default routes from the kernel (blocks briefly); absent
/// when the kernel cannot be asked.
std::optional<Records> readFromKernel();

} // namespace NetworkPathRecords
} // namespace larkspire
