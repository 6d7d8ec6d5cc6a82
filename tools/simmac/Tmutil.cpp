/*
 * Answers the status and destinationinfo queries of tmutil from one read of the state, which it
 * never changes. runTmutil applies the fault, reads the state and picks the handler. status
 * gathers its fields in a QVariantMap, whose sorted keys fix the print order, and prints them as
 * an old-style description through value and quoted. destinationInfo builds a property list and a
 * plain text side by side and prints one of them. Both leave out a mount point when
 * destinationMountPoint finds none.
 */
#include "Tools.h"

#include "PlistWriter.h"
#include "ToolContext.h"

#include "state/Media.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace larkspire::simmac {
namespace {

// The mount point of a destination, empty when it is not mounted.
QString destinationMountPoint(const State &s, const TMDestination &d)
{
    // A network destination carries its own mount point; others are looked up by volume UUID,
    // without regard to case. The emptiness test keeps a destination without a UUID from matching
    // a volume without one.
    if (d.kind == QLatin1String("Network"))
        return d.mountPoint;
    for (const MediaRef &m : Media::allVolumes(s)) {
        const Volume *v = m.volumeIn(s);
        if (!d.volumeUUID.isEmpty() && v->uuid.compare(d.volumeUUID, Qt::CaseInsensitive) == 0)
            return v->mountPoint;
    }
    return {};
}

// Values and keys as the old-style description prints them: bare words plain,
// everything else in double quotes.
QString quoted(const QString &text)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9]+$"));
    if (bare.match(text).hasMatch())
        return text;
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped, or the backslash added for a quote would
    // be doubled too. A key such as a_b only gains the outer quotes, and an empty text prints as a
    // bare pair of them.
    escaped.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + escaped + u'"';
}

// The depth is the level of the line the value stands on: at depth 1 the pairs of a nested map are
// indented by 8 spaces and its closing brace by 4.
QString value(const QVariant &v, int depth)
{
    if (v.typeId() == QMetaType::QVariantMap) {
        const QString pad(4 * depth, u' ');
        QString out = QStringLiteral("    {\n");
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            out += pad + QStringLiteral("    ") + quoted(it.key()) + QStringLiteral(" = ") + value(it.value(), depth + 1) + QStringLiteral(";\n");
        out += pad + u'}';
        return out;
    }
    // Doubles are quoted whatever their digits, so 1.0 prints as "1". Sixteen digits keep 0.1 as
    // "0.1", where 17 would show 0.10000000000000001.
    if (v.typeId() == QMetaType::Double)
        return u'"' + QString::number(v.toDouble(), 'g', 16) + u'"';
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QString::number(v.toLongLong());
    return quoted(v.toString());
}

int status(ToolContext &ctx, const State &s)
{
    // Running is stored as an integer to print 1 or 0; a bool would come out as true or false.
    QVariantMap fields{{"ClientID", s.tmBackup.clientID}, {"Running", qlonglong(s.tmBackup.running ? 1 : 0)}};
    if (s.tmBackup.running) {
        const TMBackup &b = s.tmBackup;
        fields.insert("BackupPhase", b.phase);
        if (!b.dateOfStateChange.isEmpty())
            fields.insert("DateOfStateChange", b.dateOfStateChange);
        fields.insert("Percent", b.percent);
        fields.insert("Stopping", qlonglong(0));
        QVariantMap progress{{"Percent", b.percent},
                             {"_raw_Percent", b.percent},
                             {"_raw_totalBytes", qlonglong(b.totalBytes)},
                             {"bytes", qlonglong(b.bytes)},
                             {"files", qlonglong(b.files)},
                             {"totalBytes", qlonglong(b.totalBytes)},
                             {"totalFiles", qlonglong(b.totalFiles)}};
        fields.insert("Progress", progress);
        for (const TMDestination &d : s.tmDestinations) {
            if (d.id != b.destinationID)
                continue;
            fields.insert("DestinationID", d.id);
            const QString mountPoint = destinationMountPoint(s, d);
            if (!mountPoint.isEmpty())
                fields.insert("DestinationMountPoint", mountPoint);
        }
    }
    QString out = QStringLiteral("Backup session status:\n{\n");
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        out += QStringLiteral("    ") + quoted(it.key()) + QStringLiteral(" = ") + value(it.value(), 1) + QStringLiteral(";\n");
    out += QStringLiteral("}\n");
    ctx.out(out);
    return 0;
}

int destinationInfo(ToolContext &ctx, const State &s, bool plist)
{
    // Having no destinations is an error for the plain form only; with -X the result is an empty
    // Destinations array and exit code 0.
    if (s.tmDestinations.isEmpty() && !plist) {
        ctx.err(QStringLiteral("tmutil: No destinations configured.\n"));
        return 1;
    }
    QVariantList destinations;
    QString text;
    for (const TMDestination &d : s.tmDestinations) {
        QVariantMap entry{{"ID", d.id}, {"Kind", d.kind}, {"LastDestination", qlonglong(d.lastDestination ? 1 : 0)}, {"Name", d.name}};
        const QString mountPoint = destinationMountPoint(s, d);
        if (!mountPoint.isEmpty())
            entry.insert("MountPoint", mountPoint);
        destinations << entry;
        text += QStringLiteral("====================================================\n"
                               "Name          : %1\nKind          : %2\n").arg(d.name, d.kind);
        if (!mountPoint.isEmpty())
            text += QStringLiteral("Mount Point   : %1\n").arg(mountPoint);
        text += QStringLiteral("ID            : %1\n").arg(d.id);
    }
    if (plist)
        ctx.outBytes(PlistWriter::toXml(QVariantMap{{"Destinations", destinations}}));
    else
        ctx.out(text);
    return 0;
}

} // namespace

int runTmutil(ToolContext &ctx)
{
    const QStringList &args = ctx.args();
    if (auto code = ctx.applyFault(args.value(0)))
        return *code;
    auto s = ctx.readState();
    if (!s)
        return 70;
    if (args == QStringList{QStringLiteral("status")})
        return status(ctx, *s);
    // The size tests come before args[1], which is thus read only when there are exactly two
    // arguments.
    if (args.value(0) == QLatin1String("destinationinfo") && args.size() <= 2
        && (args.size() == 1 || args[1] == QLatin1String("-X")))
        return destinationInfo(ctx, *s, args.size() == 2);
    ctx.err(QStringLiteral("Usage: tmutil status | tmutil destinationinfo [-X]\n"));
    return 1;
}

} // namespace larkspire::simmac
