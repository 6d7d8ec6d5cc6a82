/*
 * Formats log lines, prints them and keeps the recent ones in memory in two versions, as logged
 * and with private arguments hidden. Logger::write is the way in: it formats the line, prints it,
 * then appends both versions under the store's mutex and trims the oldest. The functions that
 * return entries copy them out under the same mutex. The reveal flag is an atomic outside that
 * mutex, and write reads it once so that a line is treated the same way throughout.
 */
#include "Utilities/Log.h"
#include "Utilities/LogExport.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <atomic>
#include <deque>

namespace larkspire {
namespace {

constexpr auto kDefaultSubsystem = "com.tarnwick.larkspire";

// Shared by every thread that logs, with the mutex guarding all fields. Both deques must be
// pushed, popped and cleared together, because redactedEntries pairs them by index.
struct Store {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    /// Each entry's message with private arguments hidden, in step with `entries`.
    std::deque<QString> redacted;
    QString bundleIdentifier;
};

Store &store()
{
    // Never destroyed: a thread that outlives a bounded quit may still log.
    static Store *s = new Store;
    return *s;
}

std::atomic<bool> g_revealPrivate{false};

// The stored type decides the form, and `f` is the one conversion looked at: an integer under `%x`
// still prints in decimal, and a Boolean under `%f` prints as 1 or 0. A negative precision means
// none was given and becomes 6, as in printf. The integer 3 under `%.1f` gives "3.0".
QString formatNumber(const QVariant &value, QChar conversion, int precision)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        if (conversion == u'f')
            return QString::number(value.toDouble(), 'f', precision < 0 ? 6 : precision);
        // Uses Qt's default of six significant digits and ignores the precision, so 1234567.0
        // becomes "1.23457e+06".
        return QString::number(value.toDouble());
    default:
        if (conversion == u'f')
            return QString::number(value.toDouble(), 'f', precision < 0 ? 6 : precision);
        return value.toString();
    }
}

} // namespace

// Makes one pass over the format. Each specifier is read as optional attributes in braces, flags
// with width and precision, length modifiers and one conversion character, and then takes the next
// argument. Flags and width are skipped without effect, and surplus arguments are ignored.
QString Log::format(const char *fmt, std::initializer_list<LogArg> args, bool revealPrivate)
{
    const QString f = QString::fromUtf8(fmt);
    QString out;
    out.reserve(f.size() + 32);
    auto arg = args.begin();
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i + 1 < f.size() && f.at(i + 1) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        QString attributes;
        if (j < f.size() && f.at(j) == u'{') {
            const qsizetype close = f.indexOf(u'}', j);
            if (close < 0) {
                out += f.mid(i);
                break;
            }
            attributes = f.mid(j + 1, close - j - 1);
            j = close + 1;
        }
        int precision = -1;
        // In "%08.2f" the 0 and the 8 are stepped over and the digits after the dot give 2; a dot
        // without digits gives 0.
        while (j < f.size() && QStringLiteral("-+ #0123456789.").contains(f.at(j))) {
            if (f.at(j) == u'.') {
                int p = 0;
                qsizetype k = j + 1;
                while (k < f.size() && f.at(k).isDigit())
                    p = p * 10 + f.at(k++).digitValue();
                precision = p;
                j = k;
                continue;
            }
            ++j;
        }
        while (j < f.size() && QStringLiteral("hlqjzt").contains(f.at(j)))
            ++j;
        // The format ended inside a specifier, as in "50%", so the tail is copied as written and
        // no argument is used.
        if (j >= f.size()) {
            out += f.mid(i);
            break;
        }
        const QChar conversion = f.at(j);
        i = j;
        if (arg == args.end()) {
            out += QStringLiteral("<missing>");
            continue;
        }
        const QVariant &value = arg->value();
        ++arg;
        const QStringList attrs = attributes.split(u',', Qt::SkipEmptyParts);
        const bool isPublic = attrs.contains(QStringLiteral("public"));
        const bool isPrivate = attrs.contains(QStringLiteral("private"));
        // Strings are private unless marked public, as the system log does; numbers
        // and Booleans are public unless marked private.
        const bool isString = value.typeId() == QMetaType::QString;
        // "private" wins when both attributes are present. C strings and byte arrays follow the
        // string rule too, since LogArg stores them as QString.
        const bool hidden = !revealPrivate && (isPrivate || (isString && !isPublic));
        if (hidden) {
            out += QStringLiteral("<private>");
        } else if (attrs.contains(QStringLiteral("bool"))) {
            out += value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        } else if (isString) {
            out += value.toString();
        } else {
            out += formatNumber(value, conversion, precision);
        }
    }
    return out;
}

QString Log::subsystem()
{
    auto &s = store();
    std::lock_guard lock(s.mutex);
    return s.bundleIdentifier.isEmpty() ? QString::fromLatin1(kDefaultSubsystem) : s.bundleIdentifier;
}

void Log::setBundleIdentifier(const QString &identifier)
{
    auto &s = store();
    std::lock_guard lock(s.mutex);
    s.bundleIdentifier = identifier;
}

void Log::setRevealPrivate(bool reveal) { g_revealPrivate = reveal; }
bool Log::revealsPrivate() { return g_revealPrivate; }

// Defines one accessor per category. Its Logger is built on the first call, and only once even
// when several threads arrive together.
#define LARKSPIRE_LOGGER(fn, name)                                                                 \
    const Logger &Log::fn()                                                                        \
    {                                                                                              \
        static const Logger logger(QStringLiteral(name));                                          \
        return logger;                                                                             \
    }
LARKSPIRE_LOGGER(drive, "drive")
LARKSPIRE_LOGGER(keepAlive, "keepAlive")
LARKSPIRE_LOGGER(persistence, "persistence")
LARKSPIRE_LOGGER(network, "network")
LARKSPIRE_LOGGER(app, "app")
LARKSPIRE_LOGGER(hotkey, "hotkey")
LARKSPIRE_LOGGER(mounter, "mounter")
LARKSPIRE_LOGGER(shell, "shell")
#undef LARKSPIRE_LOGGER

std::vector<LogEntry> Log::entries(const QDateTime &since)
{
    auto &s = store();
    std::lock_guard lock(s.mutex);
    std::vector<LogEntry> result;
    for (const auto &e : s.entries)
        if (!since.isValid() || e.time >= since)
            result.push_back(e);
    return result;
}

void Log::clearEntries()
{
    auto &s = store();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
    s.redacted.clear();
}

std::vector<LogEntry> Log::redactedEntries(const QDateTime &since)
{
    auto &s = store();
    std::lock_guard lock(s.mutex);
    std::vector<LogEntry> result;
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        const LogEntry &e = s.entries[i];
        if (since.isValid() && e.time < since)
            continue;
        result.push_back(e);
        result.back().message = s.redacted[i];
    }
    return result;
}

void Logger::write(LogLevel level, const char *fmt, std::initializer_list<LogArg> args) const
{
    const bool reveal = Log::revealsPrivate();
    // Log::subsystem locks the store's mutex, which is not recursive, so this must run before the
    // lock further down or the thread would deadlock.
    LogEntry entry{QDateTime::currentDateTimeUtc(), Log::subsystem(), m_category, level,
                   Log::format(fmt, args, reveal)};
    // Indexed by the numeric value of LogLevel, so the order must follow the enum.
    static const char *const levelNames[] = {"debug", "info", "default", "warning", "error", "fault"};
    // Debug lines are printed only while revealing is on, but they are recorded either way.
    if (level != LogLevel::Debug || reveal) {
        qInfo().noquote() << QStringLiteral("[%1/%2] %3:").arg(entry.subsystem, m_category, QLatin1String(levelNames[int(level)]))
                          << entry.message;
    }
    // With revealing off the message is already the redacted text. It has to be copied here,
    // before the entry is moved into the store.
    QString redacted = reveal ? Log::format(fmt, args, false) : entry.message;
    auto &s = store();
    std::lock_guard lock(s.mutex);
    s.entries.push_back(std::move(entry));
    s.redacted.push_back(std::move(redacted));
    while (s.entries.size() > Log::maxEntries) {
        s.entries.pop_front();
        s.redacted.pop_front();
    }
}

} // namespace larkspire
