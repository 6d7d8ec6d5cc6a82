#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <vector>

namespace larkspire {

struct Notification {
    QString name;
    QVariantMap userInfo;
};

/// Named notifications inside the application. Delivery is synchronous, on the
/// posting thread, as the default notification center does; observers that need
/// the main thread hop there themselves.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification &)>;
    using Token = quint64;

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    /// The installed platform's center.
    static NotificationCenter &defaultCenter();

    /// Observes `name`; the observation ends with `removeObserver` or when
    /// `context` (optional) is destroyed.
    Token addObserver(const QString &name, QObject *context, Handler handler);
    void removeObserver(Token token);
    void post(const QString &name, const QVariantMap &userInfo = {});

private:
    struct Entry {
        Token token;
        QString name;
        QPointer<QObject> context;
        bool hasContext;
        Handler handler;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_entries;
    Token m_next = 1;
};

} // namespace larkspire
