/*
 * Keeps a list of observers under a mutex and calls those whose name matches a posted
 * notification, in the order they were added.
 */
#include "Platform/NotificationCenter.h"

#include "Platform/Platform.h"

#include <algorithm>

namespace larkspire {

NotificationCenter &NotificationCenter::defaultCenter()
{
    return *Platform::current().notifications;
}

NotificationCenter::Token NotificationCenter::addObserver(const QString &name, QObject *context, Handler handler)
{
    std::lock_guard lock(m_mutex);
    const Token token = m_next++;
    // `hasContext` is stored separately because a null QPointer alone can't tell an observer added
    // without a context from one whose context was destroyed.
    m_entries.push_back({token, name, QPointer<QObject>(context), context != nullptr, std::move(handler)});
    return token;
}

void NotificationCenter::removeObserver(Token token)
{
    std::lock_guard lock(m_mutex);
    // An unknown or already removed token matches nothing and is ignored.
    std::erase_if(m_entries, [token](const Entry &e) { return e.token == token; });
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo)
{
    std::vector<Handler> handlers;
    {
        std::lock_guard lock(m_mutex);
        // Entries with a destroyed context are dropped here, whatever their name.
        std::erase_if(m_entries, [](const Entry &e) { return e.hasContext && e.context.isNull(); });
        for (const Entry &e : m_entries)
            if (e.name == name)
                handlers.push_back(e.handler);
    }
    // Handlers run without the lock so they may post or observe in turn.
    const Notification notification{name, userInfo};
    for (const Handler &h : handlers)
        h(notification);
}

} // namespace larkspire
