/*
 * Turns the kernel's mount list into rows for the rest of the program. Both count and read go
 * through load, which reads the whole text afresh and hands it to parse; no rows are kept between
 * calls, so the table may change between a count and the read that follows. A failed load becomes
 * -1 in both, which keeps it apart from an empty table's 0.
 */
#include "Platform/Linux/LinuxMountTableSource.h"

#include <QFile>

#include <optional>

namespace larkspire {
namespace {

/// The kernel writes space, tab, newline and backslash in names as "\ooo".
QByteArray unescaped(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c == '\\' && i + 3 < field.size()) {
            const char a = field.at(i + 1), b = field.at(i + 2), d = field.at(i + 3);
            const auto octal = [](char x) { return x >= '0' && x <= '7'; };
            // A first digit of at most 3 keeps the value within one byte (\377 is 255). "\040"
            // gives 4 << 3 = 32, a space; anything else keeps its backslash as it stands.
            if (octal(a) && octal(b) && octal(d) && a <= '3') {
                out.append(char(((a - '0') << 6) | ((b - '0') << 3) | (d - '0')));
                i += 3;
                continue;
            }
        }
        out.append(c);
    }
    return out;
}

QByteArray macTypeName(const QByteArray &linuxType)
{
    if (linuxType == "cifs" || linuxType == "smb3")
        return "smbfs";
    if (linuxType == "nfs4")
        return "nfs";
    if (linuxType == "davfs" || linuxType == "fuse.davfs2")
        return "webdav";
    return linuxType;
}

bool hasReadOnlyFlag(const QByteArray &options)
{
    // Whole flags are compared, so "errors=remount-ro" does not count as read-only.
    const QList<QByteArray> flags = options.split(',');
    return flags.contains(QByteArrayLiteral("ro"));
}

} // namespace

LinuxMountTableSource::LinuxMountTableSource(QString mountInfoPath)
    : m_path(mountInfoPath.isEmpty() ? QStringLiteral("/proc/self/mountinfo") : std::move(mountInfoPath))
{
}

QList<MountTableSource::Row> LinuxMountTableSource::parse(const QByteArray &mountInfo)
{
    QList<Row> rows;
    for (const QByteArray &line : mountInfo.split('\n')) {
        if (line.isEmpty())
            continue;
        // id parent major:minor root mount-point mount-options [optional…] - type source super-options
        const QList<QByteArray> fields = line.split(' ');
        // Six fixed fields come first, so the search starts at index 6, where the dash stands when
        // there are no optional fields. A shorter line finds none and is skipped, which keeps
        // at(4) and at(5) below in range.
        const qsizetype separator = fields.indexOf(QByteArrayLiteral("-"), 6);
        if (separator < 0 || separator + 2 >= fields.size())
            continue;
        Row row;
        // Decoded only after the split, since a decoded space would break the name into two
        // fields.
        row.mountPoint = unescaped(fields.at(4));
        row.fileSystemType = macTypeName(unescaped(fields.at(separator + 1)));
        row.source = unescaped(fields.at(separator + 2));
        const QByteArray superOptions = separator + 3 < fields.size() ? fields.at(separator + 3) : QByteArray();
        // Either list suffices: a read-only bind mount can show a writable file system.
        row.isReadOnly = hasReadOnlyFlag(fields.at(5)) || hasReadOnlyFlag(superOptions);
        rows.append(row);
    }
    return rows;
}

std::optional<QList<MountTableSource::Row>> LinuxMountTableSource::load() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // procfs reports a size of 0; readAll reads on to the end all the same.
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parse(text);
}

int LinuxMountTableSource::count()
{
    const auto rows = load();
    return rows ? int(rows->size()) : -1;
}

int LinuxMountTableSource::read(std::span<Row> buffer)
{
    const auto rows = load();
    if (!rows)
        return -1;
    const std::size_t filled = std::min(buffer.size(), std::size_t(rows->size()));
    for (std::size_t i = 0; i < filled; ++i)
        buffer[i] = rows->at(qsizetype(i));
    return int(filled);
}

} // namespace larkspire
