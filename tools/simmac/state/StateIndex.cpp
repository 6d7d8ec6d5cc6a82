/*
 * Locates the elements of the top-level "disks" array in a state file's JSON text by byte position
 * and keeps those positions, with the names each disk can be called by, in a small binary file.
 * The text is scanned a second time after parsing because parsed JSON values no longer carry their
 * offsets. A stored index opens with the identity of the state file it was made from, and reading
 * it for another identity yields none. A lookup by name then searches the stored names and returns
 * positions in the array, which callers use to pick out byte spans.
 */
#include "state/StateIndex.h"

#include "state/Media.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>

namespace larkspire::simmac {

bool FileIdentity::operator==(const FileIdentity &other) const
{
    // timespec has no equality operator, so seconds and nanoseconds are compared one by one. The
    // nanoseconds tell apart two versions written within the same second.
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

namespace {

constexpr quint32 kMagic = 0x4c4b5349; // "LKSI"
// readHeader refuses other numbers, so a change to the order or type of the written fields needs a
// new one here.
constexpr quint32 kFormat = 1;
// Bounds the stored count (1,048,576 disks) before memory is reserved for it, so that a damaged
// count cannot ask for a huge allocation.
constexpr qint64 kMostDisks = 1 << 20;

/// Walks JSON text that a parser already accepted, without building values.
class Scanner {
public:
    explicit Scanner(const QByteArray &bytes) : m_p(bytes.constData()), m_begin(m_p), m_end(m_p + bytes.size()) {}

    qint64 position() const { return m_p - m_begin; }
    bool atEnd() { return skipSpace(), m_p >= m_end; }
    void skipSpace()
    {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
    }
    // Skips white space and consumes `c` if it comes next. On a mismatch the character stays
    // unread, so callers can try one delimiter and then another.
    bool take(char c)
    {
        skipSpace();
        if (m_p >= m_end || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    /// A string; `raw` gets its bytes between the quotes, escapes as written.
    bool string(QByteArrayView *raw = nullptr)
    {
        if (!take('"'))
            return false;
        const char *start = m_p;
        while (m_p < m_end) {
            if (*m_p == '\\') {
                m_p += 2;
                continue;
            }
            if (*m_p == '"') {
                if (raw)
                    *raw = QByteArrayView(start, m_p - start);
                ++m_p;
                return true;
            }
            ++m_p;
        }
        return false;
    }
    // Moves past one value of whatever type, leaving the position just behind its last byte;
    // diskSpans derives lengths from that.
    bool value()
    {
        skipSpace();
        if (m_p >= m_end)
            return false;
        if (*m_p == '"')
            return string();
        if (*m_p == '{' || *m_p == '[') {
            // One counter serves both kinds of bracket, since the parser has already checked that
            // they pair up. For {"a":[1]} it goes 1, 2, 1, 0 and the scan ends behind the last
            // brace.
            int depth = 0;
            while (m_p < m_end) {
                const char c = *m_p;
                if (c == '"') {
                    // Strings are skipped whole, so a bracket inside a name does not change the
                    // depth.
                    if (!string())
                        return false;
                    continue;
                }
                if (c == '{' || c == '[') {
                    ++depth;
                } else if (c == '}' || c == ']') {
                    if (--depth == 0) {
                        ++m_p;
                        return true;
                    }
                }
                ++m_p;
            }
            return false;
        }
        // A number, true, false or null runs up to the next delimiter; an empty run means there
        // was no value.
        const char *start = m_p;
        while (m_p < m_end && *m_p != ',' && *m_p != '}' && *m_p != ']' && !isSpace(*m_p))
            ++m_p;
        return m_p > start;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    const char *m_p;
    const char *m_begin;
    const char *m_end;
};

// The names of one disk's media as a searchable text, such as "\ndisk4\ndisk4s1\n". The line feeds
// around each name make a search for "\ndisk4\n" miss "disk4s1". Volume names are not included.
QByteArray namesOf(const State &state, int disk)
{
    QStringList names;
    auto add = [&names](const QString &name) {
        if (!name.isEmpty())
            names << name.toLower();
    };
    for (const MediaRef &m : Media::mediaOf(state, disk)) {
        add(m.bsdName(state));
        if (const Snapshot *snap = m.snapshotIn(state)) {
            add(snap->mountPoint);
            continue;
        }
        if (const Volume *v = m.volumeIn(state)) {
            add(v->mountPoint);
            add(v->uuid);
        }
        if (m.kind == MediaKind::Partition)
            add(m.partitionIn(state)->diskUUID);
        if (m.kind == MediaKind::Container)
            add(m.containerIn(state)->uuid);
    }
    return (u'\n' + names.join(u'\n') + u'\n').toUtf8();
}

void writeIdentity(QDataStream &out, const FileIdentity &id)
{
    // The casts fix the width of each field, whatever the platform's types are. The order must
    // match readHeader.
    out << quint64(id.device) << quint64(id.inode) << qint64(id.size) << qint64(id.modified.tv_sec)
        << qint64(id.modified.tv_nsec) << qint64(id.changed.tv_sec) << qint64(id.changed.tv_nsec);
}

/// Reads the header; true when it is this format and names `identity`.
bool readHeader(QDataStream &in, const FileIdentity &identity)
{
    quint32 magic = 0;
    quint32 format = 0;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 times[4] = {};
    in >> magic >> format >> device >> inode >> size >> times[0] >> times[1] >> times[2] >> times[3];
    // A file too short for the header sets the stream's status, so a truncated index is refused
    // here too.
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
        return false;
    FileIdentity read;
    read.device = dev_t(device);
    read.inode = ino_t(inode);
    read.size = off_t(size);
    read.modified = timespec{time_t(times[0]), long(times[1])};
    read.changed = timespec{time_t(times[2]), long(times[3])};
    return read == identity;
}

} // namespace

// For {"disks":[{"a":1}, {}]} the result is (10, 7) and (19, 2): offsets count from the first byte
// of the text, and lengths leave out commas and the space between elements.
std::optional<QList<std::pair<qint64, qint64>>> StateIndex::diskSpans(const QByteArray &bytes)
{
    Scanner scan(bytes);
    if (!scan.take('{'))
        return std::nullopt;
    std::optional<QList<std::pair<qint64, qint64>>> spans;
    if (scan.take('}'))
        return std::nullopt;
    for (;;) {
        QByteArrayView key;
        if (!scan.string(&key) || !scan.take(':'))
            return std::nullopt;
        // A key spelled with escapes could be "disks" too: such a text is not indexed.
        if (key.contains('\\'))
            return std::nullopt;
        if (key == "disks") {
            // With a second "disks" key it would be unclear which array the parsed state came
            // from, so the text is refused.
            if (spans || !scan.take('['))
                return std::nullopt;
            spans.emplace();
            if (!scan.take(']')) {
                for (;;) {
                    // White space is skipped first, so that the offset is that of the element's
                    // own first byte.
                    scan.skipSpace();
                    const qint64 start = scan.position();
                    if (!scan.value())
                        return std::nullopt;
                    spans->append({start, scan.position() - start});
                    if (scan.take(']'))
                        break;
                    if (!scan.take(','))
                        return std::nullopt;
                }
            }
        } else if (!scan.value()) {
            return std::nullopt;
        }
        if (scan.take('}'))
            break;
        if (!scan.take(','))
            return std::nullopt;
    }
    if (!scan.atEnd())
        return std::nullopt;
    return spans;
}

std::optional<StateIndex> StateIndex::make(const FileIdentity &identity, const QByteArray &bytes,
                                           const QJsonObject &json, const State &state)
{
    const auto spans = diskSpans(bytes);
    // Spans and parsed disks are matched by position alone, so their counts must agree before
    // names are attached.
    if (!spans || spans->size() != state.disks.size())
        return std::nullopt;
    StateIndex index;
    index.identity = identity;
    QJsonObject rest = json;
    rest.remove(QStringLiteral("disks"));
    // Parked disks are dropped as well, so a state rebuilt from the index has none.
    rest.remove(QStringLiteral("parked"));
    index.rest = QJsonDocument(rest).toJson(QJsonDocument::Compact);
    index.disks.reserve(spans->size());
    for (qsizetype i = 0; i < spans->size(); ++i)
        index.disks.append(DiskSpan{spans->at(i).first, spans->at(i).second, namesOf(state, int(i))});
    return index;
}

bool StateIndex::describes(const QString &path, const FileIdentity &identity)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    return readHeader(in, identity);
}

std::optional<StateIndex> StateIndex::read(const QString &path, const FileIdentity &identity)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    if (!readHeader(in, identity))
        return std::nullopt;
    StateIndex index;
    index.identity = identity;
    qint64 count = 0;
    in >> index.rest >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > kMostDisks)
        return std::nullopt;
    index.disks.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        DiskSpan span;
        in >> span.offset >> span.length >> span.names;
        // A span must be non-empty and lie within the state file, whose size is part of the
        // identity.
        if (in.status() != QDataStream::Ok || span.offset < 0 || span.length <= 0 ||
            span.offset + span.length > qint64(identity.size))
            return std::nullopt;
        index.disks.append(std::move(span));
    }
    return index;
}

bool StateIndex::write(const QString &path) const
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDataStream out(&file);
    out << kMagic << kFormat;
    writeIdentity(out, identity);
    out << rest << qint64(disks.size());
    for (const DiskSpan &span : disks)
        out << span.offset << span.length << span.names;
    // If the stream failed, commit is not reached and QSaveFile discards its temporary file,
    // leaving an earlier index in place.
    return out.status() == QDataStream::Ok && file.commit();
}

QList<int> StateIndex::candidates(const QString &identifier) const
{
    // Every spelling diskutil resolves to a medium: the identifier as given,
    // as a device name ("/dev/rdisk4s1" is "disk4s1") and without trailing slashes.
    QSet<QByteArray> spellings;
    QString id = identifier.trimmed();
    for (;;) {
        // Both sides are lower-cased, so names differing only in case also match. For
        // "/Volumes/Data//" the loop adds that text, then "/Volumes/Data/", then "/Volumes/Data";
        // a lone "/" is kept as it is.
        spellings.insert(id.toLower().toUtf8());
        spellings.insert(Media::normalizedBSDName(id).toLower().toUtf8());
        if (id.size() <= 1 || !id.endsWith(u'/'))
            break;
        id = id.chopped(1).trimmed();
    }
    QList<int> found;
    for (qsizetype i = 0; i < disks.size(); ++i) {
        for (const QByteArray &spelling : std::as_const(spellings)) {
            // An empty spelling would search for two line feeds in a row, which is just what a
            // disk without names has, so it is skipped.
            if (!spelling.isEmpty() && disks[i].names.contains('\n' + spelling + '\n')) {
                found << int(i);
                break;
            }
        }
    }
    return found;
}

} // namespace larkspire::simmac
