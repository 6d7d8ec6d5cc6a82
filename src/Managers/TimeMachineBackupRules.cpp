/*
 * Parses the status text into a small value and then uses that value to pick the affected volumes.
 * The parser goes line by line and ignores nesting, so a key counts at any depth. Neither step
 * keeps state, so a status is only as fresh as the text it came from.
 */
#include "Managers/TimeMachineBackupRules.h"

namespace larkspire {
namespace {

// Blanks and tabs, not line breaks.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString trimmedBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QString trimmedQuotesAndSpaces(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto strip = [](QChar c) { return c == u'"' || c == u' '; };
    while (start < end && strip(text[start]))
        ++start;
    while (end > start && strip(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

TimeMachineBackupRules::Status TimeMachineBackupRules::status(const QString &tmutilStatusOutput)
{
    Status status;
    const QStringList lines = tmutilStatusOutput.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // Splitting at the first equals sign keeps later ones in the value. Lines without one,
        // such as a lone brace, are skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = trimmedBlanks(line.left(equals));
        QString value = trimmedBlanks(line.mid(equals + 1));
        // The semicolon stands outside the quotes, so it has to go first: "/Volumes/Backup";
        // becomes "/Volumes/Backup" and then /Volumes/Backup.
        if (value.endsWith(u';'))
            value.chop(1);
        value = trimmedQuotesAndSpaces(value);
        if (key == QLatin1String("Running"))
            status.isRunning = value == QLatin1String("1");
        else if (key == QLatin1String("DestinationMountPoint"))
            status.destinationMountPoint = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    }
    return status;
}

QList<Volume> TimeMachineBackupRules::volumesBeingBackedUp(const QList<Volume> &volumes, const Status &status)
{
    if (!status.isRunning)
        return {};
    QList<Volume> affected;
    for (const Volume &volume : volumes) {
        if (!volume.isMounted || !volume.isTimeMachine)
            continue;
        // An empty destination was parsed as absent, so it selects every mounted Time Machine
        // volume here.
        if (!status.destinationMountPoint || volume.mountPoint == status.destinationMountPoint)
            affected.append(volume);
    }
    return affected;
}

} // namespace larkspire
