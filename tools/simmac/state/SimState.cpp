/*
 * Converts the simulated machine's state to and from JSON. State::fromJson() passes one Reader
 * down through the nested read functions; a mismatch yields the fallback, reading goes on, and the
 * error discards the result at the end. toJson() mirrors this with the write() overloads and
 * writeList(). A new field has to be added on both sides under the same key, or it is lost when
 * the state is saved and loaded. Secrets may come in as plain text but go out only as hashes.
 */
#include "state/SimState.h"

#include "state/Secrets.h"

#include <QJsonArray>

namespace larkspire::simmac {
namespace {

// Reads fields with their expected JSON types; the first mismatch is kept as the
// document's error so that a damaged state or machine file is reported, not guessed at.
class Reader {
public:
    // Empty as long as no mismatch was found; ok() relies on this, so a failure must always leave
    // some text here.
    QString error;

    bool ok() const { return error.isEmpty(); }

    // An absent key and an explicit null both mean the fallback and are no error. A value of the
    // wrong type also gives the fallback, but records the error. The other scalar getters follow
    // the same rule, so callers never have to check after each field.
    QString string(const QJsonObject &o, const char *key, const QString &fallback = {})
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isString()) {
            fail(key, "a string");
            return fallback;
        }
        return v.toString();
    }

    bool boolean(const QJsonObject &o, const char *key, bool fallback)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isBool()) {
            fail(key, "true or false");
            return fallback;
        }
        return v.toBool();
    }

    qint64 integer(const QJsonObject &o, const char *key, qint64 fallback)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        // JSON numbers are read as doubles here, so a whole number is recognized by a round trip
        // through qint64: 3.0 comes back as 3.0 and passes, 3.5 comes back as 3.0 and fails. Whole
        // numbers are exact up to 2^53.
        if (!v.isDouble() || v.toDouble() != double(qint64(v.toDouble()))) {
            fail(key, "a whole number");
            return fallback;
        }
        return qint64(v.toDouble());
    }

    double real(const QJsonObject &o, const char *key, double fallback)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return fallback;
        if (!v.isDouble()) {
            fail(key, "a number");
            return fallback;
        }
        return v.toDouble();
    }

    QStringList strings(const QJsonObject &o, const char *key)
    {
        QStringList out;
        // One wrong item drops the whole list: ["a", 1] gives an empty list and an error, not just
        // "a".
        for (const QJsonValue &v : objectsOrValues(o, key)) {
            if (!v.isString()) {
                fail(key, "a list of strings");
                return {};
            }
            out << v.toString();
        }
        return out;
    }

    // Checks only that the value is an array. The type of the items is left to strings() and
    // list(), which report it in their own words.
    QJsonArray objectsOrValues(const QJsonObject &o, const char *key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return {};
        if (!v.isArray()) {
            fail(key, "a list");
            return {};
        }
        return v.toArray();
    }

    // T appears only in the return type and cannot be deduced, so callers name it, as in
    // list<Disk>(...). The `read` callbacks capture the same Reader, so a mismatch deep inside an
    // item ends up in the same error; the loop itself does not stop for it.
    template <typename T, typename F>
    QList<T> list(const QJsonObject &o, const char *key, F read)
    {
        QList<T> out;
        for (const QJsonValue &v : objectsOrValues(o, key)) {
            if (!v.isObject()) {
                fail(key, "a list of objects");
                return {};
            }
            out << read(v.toObject());
        }
        return out;
    }

    // nullopt stands for both an absent object and one of the wrong type; only ok() tells them
    // apart.
    std::optional<QJsonObject> object(const QJsonObject &o, const char *key)
    {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        if (!v.isObject()) {
            fail(key, "an object");
            return std::nullopt;
        }
        return v.toObject();
    }

    // A secret given in the clear under `plainKey` is hashed; a stored hash is kept.
    QString secret(const QJsonObject &o, const char *plainKey, const char *hashKey)
    {
        const QString plain = string(o, plainKey);
        // The presence of the plain key decides, not its value, and it wins over a stored hash
        // when both are given. hash() draws a new salt, so loading the same plain text twice gives
        // two different strings; compare them through Secrets::matches(), not with ==.
        if (o.contains(QLatin1String(plainKey)))
            return Secrets::hash(plain);
        return string(o, hashKey);
    }

private:
    void fail(const char *key, const char *expected)
    {
        // The message names the key but not its place in the document: a bad size in any disk,
        // partition or container reads "size" must be a whole number.
        if (error.isEmpty())
            error = QStringLiteral("\"%1\" must be %2").arg(QLatin1String(key), QLatin1String(expected));
    }
};

Snapshot readSnapshot(Reader &r, const QJsonObject &o)
{
    Snapshot s;
    s.name = r.string(o, "name");
    s.uuid = r.string(o, "uuid");
    s.mountPoint = r.string(o, "mountPoint");
    s.bsdName = r.string(o, "bsdName");
    s.sealed = r.boolean(o, "sealed", true);
    return s;
}

Volume readVolume(Reader &r, const QJsonObject &o)
{
    Volume v;
    v.bsdName = r.string(o, "bsdName");
    v.name = r.string(o, "name");
    v.uuid = r.string(o, "uuid");
    v.fileSystem = r.string(o, "fileSystem");
    // Depends on uuid and fileSystem, which therefore have to be read first. An APFS volume falls
    // back to its own UUID; for others the field stays empty, and readPartition() fills in the
    // partition's.
    v.diskUUID = r.string(o, "diskUUID", v.fileSystem == QLatin1String("apfs") ? v.uuid : QString());
    v.roles = r.strings(o, "roles");
    v.osInternal = r.boolean(o, "osInternal", false);
    v.mountPoint = r.string(o, "mountPoint");
    v.mountedReadOnly = r.boolean(o, "mountedReadOnly", false);
    // NTFS volumes are not writable unless the document says so, and mount() then mounts them
    // read-only whatever the caller asks for.
    v.writable = r.boolean(o, "writable", v.fileSystem != QLatin1String("ntfs"));
    v.used = r.integer(o, "used", 0);
    v.encrypted = r.boolean(o, "encrypted", false);
    v.locked = r.boolean(o, "locked", false);
    v.passphraseHash = r.secret(o, "passphrase", "passphraseHash");
    v.autoMount = r.boolean(o, "autoMount", true);
    // Without a file system there is nothing to mount, so the default is false. readContainer()
    // corrects this for volumes that leave the file system out.
    v.mountable = r.boolean(o, "mountable", !v.fileSystem.isEmpty());
    v.damaged = r.boolean(o, "damaged", false);
    v.snapshots = r.list<Snapshot>(o, "snapshots", [&](const QJsonObject &x) { return readSnapshot(r, x); });
    v.rootEntries = r.strings(o, "rootEntries");
    v.mountSeq = r.integer(o, "mountSeq", 0);
    return v;
}

Container readContainer(Reader &r, const QJsonObject &o)
{
    Container c;
    c.bsdName = r.string(o, "bsdName");
    c.uuid = r.string(o, "uuid");
    c.size = r.integer(o, "size", 0);
    c.volumes = r.list<Volume>(o, "volumes", [&](const QJsonObject &x) {
        Volume v = readVolume(r, x);
        // In a container a missing file system means APFS. readVolume() has by then derived its
        // defaults from the empty string, so those that differ for APFS are redone here: {"uuid":
        // "X"} ends up with diskUUID "X" and mountable true. The default for writable is the same
        // in both cases.
        if (v.fileSystem.isEmpty()) {
            v.fileSystem = QStringLiteral("apfs");
            if (v.diskUUID.isEmpty())
                v.diskUUID = v.uuid;
            // Looks at the JSON and not at v.mountable, which is false both by default and when
            // set so; an explicit false must survive.
            if (!x.contains(QLatin1String("mountable")))
                v.mountable = true;
        }
        return v;
    });
    return c;
}

Partition readPartition(Reader &r, const QJsonObject &o)
{
    Partition p;
    p.bsdName = r.string(o, "bsdName");
    p.content = r.string(o, "content");
    p.size = r.integer(o, "size", 0);
    p.diskUUID = r.string(o, "diskUUID");
    if (auto v = r.object(o, "volume")) {
        Volume vol = readVolume(r, *v);
        // Has to follow readVolume(), so that a diskUUID given on the volume itself takes
        // precedence over the partition's.
        if (vol.diskUUID.isEmpty())
            vol.diskUUID = p.diskUUID;
        p.volume = vol;
    }
    if (auto c = r.object(o, "container"))
        p.container = readContainer(r, *c);
    return p;
}

Disk readDisk(Reader &r, const QJsonObject &o)
{
    Disk d;
    d.label = r.string(o, "label");
    d.bsdName = r.string(o, "bsdName");
    d.image = r.boolean(o, "image", false);
    // image has to be read before bus, and internal before removable and ejectable, because the
    // defaults build on them. {"image": true} alone gives the bus "Disk Image" and a disk that is
    // external, removable and ejectable.
    d.bus = r.string(o, "bus", d.image ? QStringLiteral("Disk Image") : QStringLiteral("USB"));
    d.internal = r.boolean(o, "internal", false);
    d.removable = r.boolean(o, "removable", !d.internal);
    d.ejectable = r.boolean(o, "ejectable", !d.internal);
    d.solidState = r.boolean(o, "solidState", true);
    d.mediaName = r.string(o, "mediaName");
    d.vendor = r.string(o, "vendor");
    d.smart = r.string(o, "smart", QStringLiteral("Not Supported"));
    d.raid = r.string(o, "raid");
    d.size = r.integer(o, "size", 0);
    d.scheme = r.string(o, "scheme");
    d.partitions = r.list<Partition>(o, "partitions", [&](const QJsonObject &x) { return readPartition(r, x); });
    // A volume directly on the disk, beside the partition list. There is no partition to take a
    // diskUUID from, so it keeps what readVolume() gave it.
    if (auto v = r.object(o, "volume"))
        d.volume = readVolume(r, *v);
    d.reads = quint64(r.integer(o, "reads", 0));
    d.writes = quint64(r.integer(o, "writes", 0));
    d.statisticsAvailable = r.boolean(o, "statisticsAvailable", true);
    return d;
}

// Empty strings are left out, which loses nothing: readSnapshot() gives an empty string for an
// absent key.
QJsonObject write(const Snapshot &s)
{
    QJsonObject o{{"name", s.name}, {"uuid", s.uuid}, {"sealed", s.sealed}};
    if (!s.mountPoint.isEmpty())
        o.insert("mountPoint", s.mountPoint);
    if (!s.bsdName.isEmpty())
        o.insert("bsdName", s.bsdName);
    return o;
}

// These must stand before writeList(). Its call to write() finds functions in this unnamed
// namespace only if they are declared above the template, since argument-dependent lookup does not
// reach into it. A further type used in a list needs its declaration here too, unless its write()
// is defined above.
QJsonObject write(const Volume &v);
QJsonObject write(const Container &c);
QJsonObject write(const Partition &p);
QJsonObject write(const Disk &d);
QJsonObject write(const TMDestination &t);
QJsonObject write(const ServerUser &u);
QJsonObject write(const ServerShare &s);
QJsonObject write(const Server &s);
QJsonObject write(const NetworkMount &m);
QJsonObject write(const Fault &f);
QJsonObject write(const BusyHold &b);
QJsonObject write(const YankedMount &y);

template <typename T>
QJsonArray writeList(const QList<T> &items)
{
    QJsonArray a;
    for (const T &item : items)
        a.append(write(item));
    return a;
}

QJsonObject write(const Volume &v)
{
    // 64-bit values are stored as doubles, in line with Reader::integer(), and are exact up to
    // 2^53. fileSystem and mountable are written even at their defaults, so a volume that
    // readContainer() filled in comes back the same without being derived again.
    QJsonObject o{{"bsdName", v.bsdName},       {"name", v.name},         {"uuid", v.uuid},
                  {"diskUUID", v.diskUUID},     {"fileSystem", v.fileSystem},
                  {"osInternal", v.osInternal}, {"mountPoint", v.mountPoint},
                  {"mountedReadOnly", v.mountedReadOnly},
                  {"writable", v.writable},     {"used", double(v.used)}, {"encrypted", v.encrypted},
                  {"locked", v.locked},         {"autoMount", v.autoMount}, {"mountable", v.mountable},
                  {"damaged", v.damaged},       {"mountSeq", double(v.mountSeq)}};
    if (!v.roles.isEmpty())
        o.insert("roles", QJsonArray::fromStringList(v.roles));
    // Only the hash is written. With no "passphrase" key in the output, Reader::secret() takes the
    // stored hash on the next load instead of hashing anew.
    if (!v.passphraseHash.isEmpty())
        o.insert("passphraseHash", v.passphraseHash);
    if (!v.snapshots.isEmpty())
        o.insert("snapshots", writeList(v.snapshots));
    if (!v.rootEntries.isEmpty())
        o.insert("rootEntries", QJsonArray::fromStringList(v.rootEntries));
    return o;
}

QJsonObject write(const Container &c)
{
    return QJsonObject{{"bsdName", c.bsdName}, {"uuid", c.uuid}, {"size", double(c.size)},
                       {"volumes", writeList(c.volumes)}};
}

QJsonObject write(const Partition &p)
{
    QJsonObject o{{"bsdName", p.bsdName}, {"content", p.content}, {"size", double(p.size)},
                  {"diskUUID", p.diskUUID}};
    // An unset optional leaves no key at all, which object() reads back as nullopt; an empty
    // object would come back as a volume with default values.
    if (p.volume)
        o.insert("volume", write(*p.volume));
    if (p.container)
        o.insert("container", write(*p.container));
    return o;
}

QJsonObject write(const Disk &d)
{
    QJsonObject o{{"label", d.label},         {"bsdName", d.bsdName},   {"bus", d.bus},
                  {"internal", d.internal},   {"removable", d.removable}, {"ejectable", d.ejectable},
                  {"image", d.image},         {"solidState", d.solidState}, {"mediaName", d.mediaName},
                  {"vendor", d.vendor},       {"smart", d.smart},       {"raid", d.raid},
                  {"size", double(d.size)},   {"scheme", d.scheme},     {"partitions", writeList(d.partitions)},
                  {"reads", double(d.reads)}, {"writes", double(d.writes)},
                  {"statisticsAvailable", d.statisticsAvailable}};
    if (d.volume)
        o.insert("volume", write(*d.volume));
    return o;
}

QJsonObject write(const TMDestination &t)
{
    return QJsonObject{{"id", t.id},
                       {"name", t.name},
                       {"kind", t.kind},
                       {"volumeUUID", t.volumeUUID},
                       {"mountPoint", t.mountPoint},
                       {"lastDestination", t.lastDestination}};
}

QJsonObject write(const ServerUser &u) { return QJsonObject{{"name", u.name}, {"passwordHash", u.passwordHash}}; }

QJsonObject write(const ServerShare &s)
{
    return QJsonObject{{"name", s.name}, {"readOnly", s.readOnly}, {"guest", s.guest},
                       {"size", double(s.size)}, {"used", double(s.used)}};
}

QJsonObject write(const Server &s)
{
    return QJsonObject{{"name", s.name},
                       {"hosts", QJsonArray::fromStringList(s.hosts)},
                       {"protocols", QJsonArray::fromStringList(s.protocols)},
                       {"guestAllowed", s.guestAllowed},
                       {"users", writeList(s.users)},
                       {"shares", writeList(s.shares)},
                       {"exports", writeList(s.exports)}};
}

QJsonObject write(const NetworkMount &m)
{
    return QJsonObject{{"source", m.source},   {"mountPoint", m.mountPoint}, {"fileSystem", m.fileSystem},
                       {"readOnly", m.readOnly}, {"server", m.server},       {"share", m.share},
                       {"mountSeq", double(m.mountSeq)}};
}

QJsonObject write(const Fault &f)
{
    QJsonObject o{{"tool", f.tool},         {"verb", f.verb},         {"target", f.target},
                  {"delayMs", f.delayMs},   {"hang", f.hang},         {"exitCode", f.exitCode},
                  {"toStdout", f.toStdout}, {"status", f.status},     {"remaining", f.remaining},
                  {"setAtRelease", double(f.setAtRelease)}};
    // An empty text is still written, because a set but empty failText differs from an unset one.
    // The reader keeps that difference by testing for the key.
    if (f.failText)
        o.insert("failText", *f.failText);
    return o;
}

QJsonObject write(const YankedMount &y)
{
    return {{"mountPoint", y.mountPoint}, {"detach", double(y.detach)}};
}

QJsonObject write(const BusyHold &b)
{
    return QJsonObject{{"target", b.target}, {"pid", double(b.pid)}, {"path", b.path}};
}

} // namespace

// Returns nullopt on failure and then describes the reason in `error`, which may be null. On
// success `error` is left untouched, so the result is what tells whether loading worked.
std::optional<State> State::fromJson(const QJsonObject &json, QString *error)
{
    Reader r;
    State s;
    s.version = int(r.integer(json, "version", 1));
    s.machine = r.string(json, "machine");
    s.adminPasswordHash = r.secret(json, "adminPassword", "adminPasswordHash");
    s.disks = r.list<Disk>(json, "disks", [&](const QJsonObject &o) { return readDisk(r, o); });
    s.parked = r.list<Disk>(json, "parked", [&](const QJsonObject &o) { return readDisk(r, o); });
    // Without "timeMachine" or its "backup", the members keep the values that a fresh State has.
    // The fallbacks below apply only to fields missing from a backup object that is present.
    if (auto tm = r.object(json, "timeMachine")) {
        s.tmDestinations = r.list<TMDestination>(*tm, "destinations", [&](const QJsonObject &o) {
            TMDestination d;
            d.id = r.string(o, "id");
            d.name = r.string(o, "name");
            d.kind = r.string(o, "kind", QStringLiteral("Local"));
            d.volumeUUID = r.string(o, "volumeUUID");
            d.mountPoint = r.string(o, "mountPoint");
            d.lastDestination = r.boolean(o, "lastDestination", true);
            return d;
        });
        if (auto b = r.object(*tm, "backup")) {
            s.tmBackup.running = r.boolean(*b, "running", false);
            s.tmBackup.phase = r.string(*b, "phase", QStringLiteral("Copying"));
            s.tmBackup.destinationID = r.string(*b, "destinationID");
            s.tmBackup.clientID = r.string(*b, "clientID", QStringLiteral("com.apple.backupd"));
            s.tmBackup.dateOfStateChange = r.string(*b, "dateOfStateChange");
            s.tmBackup.percent = r.real(*b, "percent", 0);
            s.tmBackup.bytes = r.integer(*b, "bytes", 0);
            s.tmBackup.totalBytes = r.integer(*b, "totalBytes", 0);
            s.tmBackup.files = r.integer(*b, "files", 0);
            s.tmBackup.totalFiles = r.integer(*b, "totalFiles", 0);
        }
    }
    // Shared by "shares" and "exports", so an NFS export has the same fields and defaults as a
    // share; its name holds the path that Network::nfsExport() compares. The default size is 10^12
    // bytes, or 1 TB.
    auto readShare = [&](const QJsonObject &o) {
        ServerShare sh;
        sh.name = r.string(o, "name");
        sh.readOnly = r.boolean(o, "readOnly", false);
        sh.guest = r.boolean(o, "guest", false);
        sh.size = r.integer(o, "size", 1'000'000'000'000);
        sh.used = r.integer(o, "used", 0);
        return sh;
    };
    s.servers = r.list<Server>(json, "servers", [&](const QJsonObject &o) {
        Server sv;
        sv.name = r.string(o, "name");
        sv.hosts = r.strings(o, "hosts");
        sv.protocols = r.strings(o, "protocols");
        sv.guestAllowed = r.boolean(o, "guestAllowed", false);
        sv.users = r.list<ServerUser>(o, "users", [&](const QJsonObject &u) {
            return ServerUser{r.string(u, "name"), r.secret(u, "password", "passwordHash")};
        });
        sv.shares = r.list<ServerShare>(o, "shares", readShare);
        sv.exports = r.list<ServerShare>(o, "exports", readShare);
        return sv;
    });
    s.networkMounts = r.list<NetworkMount>(json, "networkMounts", [&](const QJsonObject &o) {
        NetworkMount m;
        m.source = r.string(o, "source");
        m.mountPoint = r.string(o, "mountPoint");
        m.fileSystem = r.string(o, "fileSystem");
        m.readOnly = r.boolean(o, "readOnly", false);
        m.server = r.string(o, "server");
        m.share = r.string(o, "share");
        m.mountSeq = r.integer(o, "mountSeq", 0);
        return m;
    });
    s.faults = r.list<Fault>(json, "faults", [&](const QJsonObject &o) {
        Fault f;
        f.tool = r.string(o, "tool");
        f.verb = r.string(o, "verb");
        f.target = r.string(o, "target");
        f.delayMs = int(r.integer(o, "delayMs", 0));
        f.hang = r.boolean(o, "hang", false);
        // Tested by key, so that "failText": "" sets an empty text while leaving it out keeps the
        // optional unset.
        if (o.contains(QLatin1String("failText")))
            f.failText = r.string(o, "failText");
        f.exitCode = int(r.integer(o, "exitCode", 1));
        f.toStdout = r.boolean(o, "toStdout", false);
        f.status = int(r.integer(o, "status", 0));
        f.remaining = int(r.integer(o, "remaining", 1));
        f.setAtRelease = r.integer(o, "setAtRelease", -1); // absent: set now, see below
        return f;
    });
    s.busy = r.list<BusyHold>(json, "busy", [&](const QJsonObject &o) {
        return BusyHold{r.string(o, "target"), r.integer(o, "pid", 0), r.string(o, "path")};
    });
    // Saved so that numbering goes on after a reload: stored as 5, the next mount gets 6 and still
    // sorts after the earlier ones.
    s.mountSeq = r.integer(json, "mountSeq", 0);
    s.wakeCount = r.integer(json, "wakeCount", 0);
    s.detachCount = r.integer(json, "detachCount", 0);
    s.yanked = r.list<YankedMount>(json, "yanked", [&](const QJsonObject &o) {
        return YankedMount{r.string(o, "mountPoint"), r.integer(o, "detach", 0)};
    });
    s.releaseCount = r.integer(json, "releaseCount", 0);
    // Runs after releaseCount has been read, since the faults come earlier and cannot know it yet.
    // With a releaseCount of 7, a fault without setAtRelease gets 7, while one stored with 5 keeps
    // 5.
    for (Fault &f : s.faults) {
        if (f.setAtRelease < 0)
            f.setAtRelease = s.releaseCount;
    }
    s.approvalTimeoutMs = int(r.integer(json, "approvalTimeoutMs", 3000));
    s.systemVersion = int(r.integer(json, "systemVersion", 14));
    // Comes before the check for type errors, so a number out of range is reported even if an
    // earlier field had the wrong type. A systemVersion of the wrong type becomes 14 here, passes,
    // and is caught just below.
    if (s.systemVersion < 10 || s.systemVersion > 99) {
        if (error)
            *error = QStringLiteral("systemVersion: %1 is no macOS major version").arg(s.systemVersion);
        return std::nullopt;
    }
    // The one place where mismatches take effect. Up to here `s` may hold fallbacks in place of
    // bad values, so it must not be returned before this check.
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return std::nullopt;
    }
    return s;
}

QJsonObject State::toJson() const
{
    // Written whether or not a backup is running, so that the phase and the counts of an idle one
    // are kept as well.
    QJsonObject backup{{"running", tmBackup.running},
                       {"phase", tmBackup.phase},
                       {"destinationID", tmBackup.destinationID},
                       {"clientID", tmBackup.clientID},
                       {"dateOfStateChange", tmBackup.dateOfStateChange},
                       {"percent", tmBackup.percent},
                       {"bytes", double(tmBackup.bytes)},
                       {"totalBytes", double(tmBackup.totalBytes)},
                       {"files", double(tmBackup.files)},
                       {"totalFiles", double(tmBackup.totalFiles)}};
    // adminPasswordHash is stored without its plain counterpart, so a document that came in with
    // "adminPassword" no longer holds the password once it has been saved from here.
    return QJsonObject{{"version", version},
                       {"machine", machine},
                       {"adminPasswordHash", adminPasswordHash},
                       {"disks", writeList(disks)},
                       {"parked", writeList(parked)},
                       {"timeMachine", QJsonObject{{"destinations", writeList(tmDestinations)}, {"backup", backup}}},
                       {"servers", writeList(servers)},
                       {"networkMounts", writeList(networkMounts)},
                       {"faults", writeList(faults)},
                       {"busy", writeList(busy)},
                       {"mountSeq", double(mountSeq)},
                       {"wakeCount", double(wakeCount)},
                       {"detachCount", double(detachCount)},
                       {"yanked", writeList(yanked)},
                       {"releaseCount", double(releaseCount)},
                       {"approvalTimeoutMs", approvalTimeoutMs},
                       {"systemVersion", systemVersion}};
}

} // namespace larkspire::simmac
