#include "Managers/FstabRules.h"

namespace larkspire {
namespace {

bool isHorizontalSpace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedLine(const QString &line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isHorizontalSpace(line.at(start)))
        ++start;
    while (end > start && isHorizontalSpace(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

QStringList fields(const QString &line)
{
    QStringList out;
    QString current;
    for (QChar c : line) {
        if (c == u' ' || c == u'\t') {
            if (!current.isEmpty())
                out.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        out.append(current);
    return out;
}

/// The marker prefix a trimmed line begins with; custom mount is tested first.
QString markerOf(const QString &trimmed)
{
    if (trimmed.startsWith(FstabRules::customMountMarker))
        return FstabRules::customMountMarker;
    if (trimmed.startsWith(FstabRules::blockMarker))
        return FstabRules::blockMarker;
    return {};
}

QString uuidToken(const QString &trimmed)
{
    QString token;
    for (qsizetype i = 5; i < trimmed.size() && !trimmed.at(i).isSpace(); ++i)
        token.append(trimmed.at(i));
    return token;
}

} // namespace

QStringList FstabRules::fstabLines(const QString &text)
{
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool isBreak = c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == 0x85 || c == 0x2028
                             || c == 0x2029;
        if (!isBreak) {
            current.append(text.at(i));
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        lines.append(current);
        current.clear();
    }
    lines.append(current);
    return lines;
}

bool FstabRules::isBlockRuleLine(const QString &line)
{
    const QStringList f = fields(line);
    if (f.size() <= 3)
        return false;
    if (!f.at(0).startsWith(QLatin1String("UUID=")) || f.at(0).size() <= 5)
        return false;
    if (f.at(1) != QLatin1String("none"))
        return false;
    return f.at(3).split(u',').contains(QStringLiteral("noauto"));
}

QSet<QString> FstabRules::managedFstabVolumeUUIDs(const QSet<QString> &kinds, const QString &text)
{
    const QStringList lines = fstabLines(text);
    QSet<QString> result;
    qsizetype i = 0;
    while (i < lines.size()) {
        const QString marker = markerOf(trimmedLine(lines.at(i)));
        if (marker.isEmpty() || i + 1 >= lines.size()) {
            ++i;
            continue;
        }
        if (marker == blockMarker && !isBlockRuleLine(lines.at(i + 1))) {
            ++i;
            continue;
        }
        if (!kinds.contains(marker)) {
            ++i;
            continue;
        }
        const QString entry = trimmedLine(lines.at(i + 1));
        if (entry.startsWith(QLatin1String("UUID="))) {
            const QString token = uuidToken(entry);
            if (!token.isEmpty())
                result.insert(token.toUpper());
        }
        i += 2;
    }
    return result;
}

QList<FstabRules::CustomMountRule> FstabRules::customMountRules(const QString &text)
{
    const QStringList lines = fstabLines(text);
    QList<CustomMountRule> rules;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString marker = trimmedLine(lines.at(i));
        if (!marker.startsWith(customMountMarker))
            continue;
        const QStringList f = fields(lines.at(i + 1));
        if (f.size() <= 2 || !f.at(0).startsWith(QLatin1String("UUID=")) || f.at(0).size() <= 5)
            continue;
        rules.append({trimmedLine(marker.mid(customMountMarker.size())), f.at(0).mid(5),
                      fstabUnescapedField(f.at(1)), f.at(2)});
    }
    return rules;
}

QString FstabRules::fstabUnescapedField(const QString &field)
{
    QString out;
    qsizetype i = 0;
    while (i < field.size()) {
        if (field.at(i) != u'\\') {
            out.append(field.at(i++));
            continue;
        }
        const QStringView rest = QStringView(field).mid(i);
        if (rest.startsWith(u"\\\\")) {
            out.append(u'\\');
            i += 2;
        } else if (rest.startsWith(u"\\040")) {
            out.append(u' ');
            i += 4;
        } else if (rest.startsWith(u"\\011")) {
            out.append(u'\t');
            i += 4;
        } else {
            out.append(u'\\');
            i += 1;
        }
    }
    return out;
}

QList<FstabRules::CustomMountRule> FstabRules::unsupportedCustomMountRules(const QList<CustomMountRule> &rules)
{
    const QSet<QString> &supported = startupBlockFileSystemTypes();
    QList<CustomMountRule> out;
    for (const CustomMountRule &rule : rules) {
        if (!supported.contains(rule.fileSystemType.toLower()))
            out.append(rule);
    }
    return out;
}

QList<FstabRules::CustomMountRule> FstabRules::untrackedCustomMountRules(
    const QList<CustomMountRule> &rules, const QList<VolumeCustomMountPoint> &savedEntries)
{
    const QList<CustomMountRule> unsupported = unsupportedCustomMountRules(rules);
    QList<CustomMountRule> out;
    for (const CustomMountRule &rule : rules) {
        if (unsupported.contains(rule))
            continue;
        bool tracked = false;
        for (const VolumeCustomMountPoint &entry : savedEntries) {
            if (entry.id() == rule.identifier || entry.volumeUUID.toUpper() == rule.volumeUUID.toUpper()) {
                tracked = true;
                break;
            }
        }
        if (!tracked)
            out.append(rule);
    }
    return out;
}

} // namespace larkspire
namespace larkspire::FstabRules {

const QSet<QString> &startupBlockFileSystemTypes()
{
    static const QSet<QString> types{QStringLiteral("apfs"), QStringLiteral("hfs"), QStringLiteral("exfat"),
                                     QStringLiteral("msdos")};
    return types;
}

std::optional<QString> knownUnsupportedCustomMountPointFileSystem(const std::optional<QString> &contentType,
                                                                  const std::optional<QString> &mountedType)
{
    const QString ntfs = QStringLiteral("NTFS");
    if (mountedType && !mountedType->isEmpty()) {
        // What the kernel actually mounted wins over the partition's label.
        const QString lowered = mountedType->toLower();
        if (startupBlockFileSystemTypes().contains(lowered))
            return std::nullopt;
        if (lowered.contains(QLatin1String("ntfs")))
            return ntfs;
        return *mountedType;
    }
    if (contentType && contentType->toLower().contains(QLatin1String("ntfs")))
        return ntfs;
    return std::nullopt;
}

} // namespace larkspire::FstabRules
