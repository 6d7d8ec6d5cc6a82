#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace larkspire {

/// One value handed to a log line; the format's specifier decides whether it is
/// shown or written as "<private>".
class LogArg {
public:
    LogArg(const QString &s) : m_value(s) {}
    LogArg(const char *s) : m_value(QString::fromUtf8(s)) {}
    LogArg(const QByteArray &s) : m_value(QString::fromUtf8(s)) {}
    LogArg(bool b) : m_value(b) {}
    LogArg(int v) : m_value(qlonglong(v)) {}
    LogArg(long v) : m_value(qlonglong(v)) {}
    LogArg(long long v) : m_value(qlonglong(v)) {}
    LogArg(unsigned v) : m_value(qulonglong(v)) {}
    LogArg(unsigned long v) : m_value(qulonglong(v)) {}
    LogArg(unsigned long long v) : m_value(qulonglong(v)) {}
    LogArg(double v) : m_value(v) {}
    const QVariant &value() const { return m_value; }

private:
    QVariant m_value;
};

enum class LogLevel { Debug, Info, Default, Warning, Error, Fault };

struct LogEntry {
    QDateTime time;
    QString subsystem;
    QString category;
    LogLevel level = LogLevel::Default;
    QString message;
};

/// A logger of one category. Formats use the system log's specifiers
/// (`%{public}s`, `%{private}s`, `%{bool,public}d`, `%{public}.1f`, `%ld` …);
/// private arguments are written as "<private>" unless revealing is on.
class Logger {
public:
    explicit Logger(QString category) : m_category(std::move(category)) {}
    const QString &category() const { return m_category; }

    void debug(const char *format, std::initializer_list<LogArg> args = {}) const { write(LogLevel::Debug, format, args); }
    void info(const char *format, std::initializer_list<LogArg> args = {}) const { write(LogLevel::Info, format, args); }
    void notice(const char *format, std::initializer_list<LogArg> args = {}) const { write(LogLevel::Default, format, args); }
    /// Something the user may want to know about that the program works around.
    void warning(const char *format, std::initializer_list<LogArg> args = {}) const { write(LogLevel::Warning, format, args); }
    void error(const char *format, std::initializer_list<LogArg> args = {}) const { write(LogLevel::Error, format, args); }
    void fault(const char *format, std::initializer_list<LogArg> args = {}) const { write(LogLevel::Fault, format, args); }

    void write(LogLevel level, const char *format, std::initializer_list<LogArg> args) const;

private:
    QString m_category;
};

/// The application's loggers, one per category, and the in-memory record of
/// recent lines that the diagnostics report reads.
namespace Log {

QString subsystem();
/// Overrides the bundle identifier used as subsystem; empty restores the default.
void setBundleIdentifier(const QString &identifier);

const Logger &drive();
const Logger &keepAlive();
const Logger &persistence();
const Logger &network();
const Logger &app();
const Logger &hotkey();
const Logger &mounter();
const Logger &shell();

/// Debug setting: write private arguments in the clear.
void setRevealPrivate(bool reveal);
bool revealsPrivate();

/// Substitutes the arguments into a system-log style format.
QString format(const char *format, std::initializer_list<LogArg> args, bool revealPrivate);

/// Recent entries, oldest first, no older than `since` (all when invalid).
std::vector<LogEntry> entries(const QDateTime &since = {});
void clearEntries();
/// Upper bound of kept entries; older ones are dropped first.
constexpr std::size_t maxEntries = 5000;

} // namespace Log
} // namespace larkspire
