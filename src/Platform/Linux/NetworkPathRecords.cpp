/*
 * Asks the kernel for its links and routes over route netlink and turns the answers into a ranked
 * path snapshot. readFromKernel() runs two dumps on one socket; each message is handed to
 * parseLink() or parseRoute(), which append to the same Records, and parseLink() adds what sysfs
 * says of the device. snapshot() works on those records alone: it joins routes to links by
 * interface index and lets interfaceType() decide which links count as physical. Nothing is kept
 * between calls, and a failure in either dump discards all that was gathered.
 */
#include "Platform/Linux/NetworkPathRecords.h"

#include "Utilities/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace larkspire {
namespace {

// Tested late in interfaceType(), so it matters for links that have a hardware device and no
// kernel kind yet still carry a tunnel or PPP link type.
bool isTunnelHardware(quint16 type)
{
    switch (type) {
    case ARPHRD_NONE:
    case ARPHRD_TUNNEL:
    case ARPHRD_TUNNEL6:
    case ARPHRD_SIT:
    case ARPHRD_IPGRE:
    case ARPHRD_PPP:
        return true;
    default:
        return false;
    }
}

// Netlink parsing ------------------------------------------------------------
// Bounds are checked here rather than with the NLMSG_/RTA_ macros, whose mixed
// signedness the warnings of this build reject.

/// Calls `visit` for each attribute in [data, data + size).
template <typename Visit>
void forEachAttribute(const char *data, size_t size, Visit visit)
{
    size_t offset = 0;
    // Only a whole attribute header may be read, and this condition also keeps `size - offset`
    // below from wrapping.
    while (offset + sizeof(rtattr) <= size) {
        const auto *attribute = reinterpret_cast<const rtattr *>(data + offset);
        // A length below the header size would stall the walk at zero and make payloadSize() wrap,
        // so a malformed attribute ends the walk; those already visited stand.
        if (attribute->rta_len < sizeof(rtattr) || attribute->rta_len > size - offset)
            return;
        visit(attribute);
        // Attributes start on 4-byte boundaries while rta_len is the unpadded length: the name
        // "lo" with its terminator has rta_len 7, and the next attribute starts 8 bytes on.
        offset += RTA_ALIGN(attribute->rta_len);
    }
}

// Walks the messages of one datagram; `visit` returns false to stop early, as dump() does at the
// end of an answer. A message with an impossible length ends the walk too.
template <typename Visit>
void forEachMessage(const char *data, size_t size, Visit visit)
{
    size_t offset = 0;
    while (offset + sizeof(nlmsghdr) <= size) {
        const auto *header = reinterpret_cast<const nlmsghdr *>(data + offset);
        if (header->nlmsg_len < sizeof(nlmsghdr) || header->nlmsg_len > size - offset)
            return;
        if (!visit(header))
            return;
        offset += NLMSG_ALIGN(header->nlmsg_len);
    }
}

const char *payload(const rtattr *attribute)
{
    return reinterpret_cast<const char *>(attribute) + RTA_LENGTH(0);
}

// Relies on rta_len being at least the header size, which forEachAttribute() has checked before it
// calls a visitor.
size_t payloadSize(const rtattr *attribute)
{
    return attribute->rta_len - RTA_LENGTH(0);
}

// The terminator is optional: strnlen stops at the first zero byte or at the end of the payload,
// so "lo" in a 3-byte payload yields two characters.
QString attributeText(const rtattr *attribute)
{
    const char *data = payload(attribute);
    return QString::fromUtf8(data, qsizetype(strnlen(data, payloadSize(attribute))));
}

// Absent when the payload is too short for T; a longer one is accepted and its first bytes are
// used. The copy avoids reading T through a pointer that may not be aligned for it.
template <typename T>
std::optional<T> attributeValue(const rtattr *attribute)
{
    if (payloadSize(attribute) < sizeof(T))
        return std::nullopt;
    T value;
    std::memcpy(&value, payload(attribute), sizeof(T));
    return value;
}

// The payload of IFLA_LINKINFO is itself a list of attributes, so the same walker runs over it.
// Without a kind the result is empty, which interfaceType() takes as a sign that the link may be
// hardware.
QString linkKind(const rtattr *linkInfo)
{
    QString kind;
    forEachAttribute(payload(linkInfo), payloadSize(linkInfo), [&](const rtattr *nested) {
        if (nested->rta_type == IFLA_INFO_KIND)
            kind = attributeText(nested);
    });
    return kind;
}

/// Adds what sysfs knows of the device behind a link.
void readDeviceFacts(NetworkPathRecords::Link &link)
{
    // Names come from the kernel, but never let one leave the folder.
    if (link.name.isEmpty() || link.name.contains(u'/') || link.name.startsWith(u'.'))
        return;
    const QString folder = QStringLiteral("/sys/class/net/") + link.name;
    // Missing entries leave the link without a device, and interfaceType() then reports it as
    // `other`. The same happens to a link whose name was refused above.
    link.hasDevice = QFileInfo::exists(folder + QStringLiteral("/device"));
    link.isWireless =
        QFileInfo::exists(folder + QStringLiteral("/wireless")) || QFileInfo::exists(folder + QStringLiteral("/phy80211"));
    QFile uevent(folder + QStringLiteral("/uevent"));
    if (uevent.open(QIODevice::ReadOnly)) {
        // The file holds KEY=value lines; "DEVTYPE=wlan" loses its first 8 characters and leaves
        // "wlan".
        for (const QByteArray &line : uevent.readAll().split('\n')) {
            if (line.startsWith("DEVTYPE="))
                link.deviceType = QString::fromUtf8(line.mid(8)).trimmed();
        }
    }
}

void parseLink(const nlmsghdr *header, NetworkPathRecords::Records &records)
{
    // The fixed part must be present in full before it is read through the cast below.
    if (header->nlmsg_len < NLMSG_LENGTH(sizeof(ifinfomsg)))
        return;
    const auto *info = static_cast<const ifinfomsg *>(NLMSG_DATA(header));
    NetworkPathRecords::Link link;
    link.index = info->ifi_index;
    link.hardwareType = info->ifi_type;
    // Both flags are needed: an enabled port with its cable pulled has IFF_UP without IFF_RUNNING
    // and counts as down.
    link.isUp = (info->ifi_flags & IFF_UP) && (info->ifi_flags & IFF_RUNNING);
    link.isLoopback = (info->ifi_flags & IFF_LOOPBACK) || info->ifi_type == ARPHRD_LOOPBACK;
    link.isPointToPoint = info->ifi_flags & IFF_POINTOPOINT;
    const size_t start = NLMSG_LENGTH(NLMSG_ALIGN(sizeof(ifinfomsg)));
    if (header->nlmsg_len > start) {
        forEachAttribute(reinterpret_cast<const char *>(header) + start, header->nlmsg_len - start,
                         [&](const rtattr *attribute) {
                             if (attribute->rta_type == IFLA_IFNAME)
                                 link.name = attributeText(attribute);
                             else if (attribute->rta_type == IFLA_LINKINFO)
                                 link.kind = linkKind(attribute);
                         });
    }
    // Must follow the attribute walk, because the sysfs folder is found by the name read there.
    readDeviceFacts(link);
    records.links.append(link);
}

void parseRoute(const nlmsghdr *header, NetworkPathRecords::Records &records)
{
    if (header->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
        return;
    const auto *route = static_cast<const rtmsg *>(NLMSG_DATA(header));
    // A destination prefix of length 0 is what makes a default route, in IPv4 and IPv6 alike.
    // Unreachable, blackhole and similar routes are left out because they carry no traffic.
    if (route->rtm_dst_len != 0 || route->rtm_type != RTN_UNICAST)
        return;
    // The header field has only 8 bits; RTA_TABLE, when present, carries the full 32-bit table
    // number and replaces it.
    quint32 table = route->rtm_table;
    std::optional<int> outputIndex;
    // A route without a priority attribute keeps metric 0, the most preferred value.
    quint32 metric = 0;
    QList<int> nextHops;
    const size_t start = NLMSG_LENGTH(NLMSG_ALIGN(sizeof(rtmsg)));
    // Without this test the unsigned subtraction would wrap for a message that ends before its
    // attributes.
    const size_t size = header->nlmsg_len > start ? header->nlmsg_len - start : 0;
    forEachAttribute(reinterpret_cast<const char *>(header) + start, size, [&](const rtattr *attribute) {
        switch (attribute->rta_type) {
        case RTA_TABLE:
            table = attributeValue<quint32>(attribute).value_or(table);
            break;
        case RTA_OIF:
            outputIndex = attributeValue<qint32>(attribute);
            break;
        case RTA_PRIORITY:
            metric = attributeValue<quint32>(attribute).value_or(0);
            break;
        case RTA_MULTIPATH: {
            const char *hops = payload(attribute);
            const size_t hopsSize = payloadSize(attribute);
            size_t offset = 0;
            // A multipath route packs its next hops one after another, each with its own length
            // that covers any attributes nested in it. The length checks match those of
            // forEachAttribute(), and a bad one drops only the hops from there on.
            while (offset + sizeof(rtnexthop) <= hopsSize) {
                rtnexthop hop;
                std::memcpy(&hop, hops + offset, sizeof(hop));
                if (hop.rtnh_len < sizeof(rtnexthop) || hop.rtnh_len > hopsSize - offset)
                    break;
                nextHops.append(hop.rtnh_ifindex);
                offset += RTNH_ALIGN(hop.rtnh_len);
            }
            break;
        }
        default:
            break;
        }
    });
    // Tested only after the walk, since RTA_TABLE may still change the table.
    if (table != RT_TABLE_MAIN)
        return;
    if (outputIndex)
        nextHops.prepend(*outputIndex);
    // Each next hop becomes a default route of its own with the shared metric, so a route over
    // links 2 and 3 at metric 100 yields {2, 100} and {3, 100}.
    for (const int index : std::as_const(nextHops))
        records.defaultRoutes.append({index, metric});
}

/// Sends one dump request and parses every answer; false when the kernel
/// could not be asked or answered with an error.
bool dump(int fd, quint16 type, quint32 sequence, NetworkPathRecords::Records &records)
{
    struct {
        nlmsghdr header;
        rtgenmsg body;
    } request{};
    request.header.nlmsg_len = NLMSG_LENGTH(sizeof(rtgenmsg));
    request.header.nlmsg_type = type;
    request.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.header.nlmsg_seq = sequence;
    // AF_UNSPEC asks for every address family, so one route dump covers both IPv4 and IPv6.
    request.body.rtgen_family = AF_UNSPEC;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (sendto(fd, &request, request.header.nlmsg_len, 0, reinterpret_cast<sockaddr *>(&kernel), sizeof(kernel)) < 0)
        return false;

    // The messages are read in place through header pointers, hence the alignment.
    alignas(nlmsghdr) char buffer[32768];
    for (;;) {
        const ssize_t received = recv(fd, buffer, sizeof(buffer), 0);
        if (received < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (received == 0)
            return false;
        // A dump may span many datagrams. While this stays empty the loop receives the next one;
        // the end marker sets it to true, an error message to false.
        std::optional<bool> finished;
        forEachMessage(buffer, size_t(received), [&](const nlmsghdr *header) {
            // The two dumps share a socket, so the sequence number keeps messages of another
            // request out of this answer.
            if (header->nlmsg_seq != sequence)
                return true;
            if (header->nlmsg_type == NLMSG_DONE || header->nlmsg_type == NLMSG_ERROR) {
                finished = header->nlmsg_type == NLMSG_DONE;
                return false;
            }
            if (header->nlmsg_type == RTM_NEWLINK)
                parseLink(header, records);
            else if (header->nlmsg_type == RTM_NEWROUTE)
                parseRoute(header, records);
            return true;
        });
        if (finished)
            return *finished;
    }
}

} // namespace

// The order of the tests decides the result. Wi-Fi links usually report the Ethernet hardware type
// as well, so the wireless test has to come before the Ethernet one.
InterfaceSnapshot::Type NetworkPathRecords::interfaceType(const Link &link)
{
    if (link.isLoopback)
        return InterfaceSnapshot::Type::loopback;
    // Bridges, veth pairs, tun devices and the like are software links.
    if (!link.kind.isEmpty() || !link.hasDevice)
        return InterfaceSnapshot::Type::other;
    // Modems often speak raw IP over a point-to-point link: test them first.
    if (link.deviceType == QLatin1String("wwan") || link.name.startsWith(QLatin1String("wwan")))
        return InterfaceSnapshot::Type::cellular;
    if (link.isWireless || link.deviceType == QLatin1String("wlan"))
        return InterfaceSnapshot::Type::wifi;
    if (link.isPointToPoint || isTunnelHardware(link.hardwareType))
        return InterfaceSnapshot::Type::other;
    if (link.hardwareType == ARPHRD_ETHER)
        return InterfaceSnapshot::Type::wiredEthernet;
    return InterfaceSnapshot::Type::other;
}

NetworkPathSnapshot NetworkPathRecords::snapshot(const Records &records)
{
    // Points into `records.links`, which stays unchanged for the whole call.
    QHash<int, const Link *> linksByIndex;
    for (const Link &link : records.links)
        linksByIndex.insert(link.index, &link);

    NetworkPathSnapshot path;
    QHash<int, quint32> bestMetric;
    for (const DefaultRoute &route : records.defaultRoutes) {
        const Link *link = linksByIndex.value(route.outputIndex);
        // A route can name a link that is absent from the list, as the two dumps are taken one
        // after the other.
        if (!link || !link->isUp)
            continue;
        // A default route over any live link, a tunnel included, makes the path usable.
        path.isSatisfied = true;
        // A link can have several default routes, say IPv4 at metric 100 and IPv6 at 1024; the
        // lower one, 100, counts.
        const auto it = bestMetric.constFind(route.outputIndex);
        if (it == bestMetric.constEnd() || route.metric < *it)
            bestMetric.insert(route.outputIndex, route.metric);
    }

    // Tunnels and other software links are left out here, so a path satisfied only through them
    // can have an empty interface list.
    QList<const Link *> physical;
    for (const Link &link : records.links) {
        const InterfaceSnapshot::Type type = interfaceType(link);
        if (link.isUp && (type == InterfaceSnapshot::Type::wifi || type == InterfaceSnapshot::Type::wiredEthernet ||
                          type == InterfaceSnapshot::Type::cellular))
            physical.append(&link);
    }
    // One above the largest 32-bit metric, so a link without a default route sorts after even the
    // worst route.
    constexpr quint64 noRoute = quint64(std::numeric_limits<quint32>::max()) + 1;
    const auto rank = [&](const Link *link) {
        const auto it = bestMetric.constFind(link->index);
        // Pairs compare by metric first, then by index: link 3 at metric 600, link 2 at 100 and
        // link 4 without a route come out as 2, 3, 4.
        return std::pair(it == bestMetric.constEnd() ? noRoute : quint64(*it), link->index);
    };
    std::stable_sort(physical.begin(), physical.end(),
                     [&](const Link *a, const Link *b) { return rank(a) < rank(b); });
    for (const Link *link : std::as_const(physical))
        path.interfaces.append({link->name, interfaceType(*link)});
    return path;
}

std::optional<NetworkPathRecords::Records> NetworkPathRecords::readFromKernel()
{
    // A socket of its own, opened for each read, keeps dump answers apart from the change messages
    // the monitor receives. It blocks, unlike the monitor's.
    const int fd = socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) {
        Log::network().error("Cannot open a route netlink socket: %{public}s", {QString::fromUtf8(strerror(errno))});
        return std::nullopt;
    }
    // The kernel answers dumps at once; this only guards against a lost answer.
    timeval timeout{2, 0};
    // When the time runs out, recv() fails and dump() returns false.
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    Records records;
    // Routes are not requested once the link dump has failed.
    const bool ok = dump(fd, RTM_GETLINK, 1, records) && dump(fd, RTM_GETROUTE, 2, records);
    close(fd);
    if (!ok) {
        Log::network().error("Reading the network links and routes failed");
        // Partial records are never returned; the monitor then delivers no snapshot for this
        // round.
        return std::nullopt;
    }
    return records;
}

} // namespace larkspire
