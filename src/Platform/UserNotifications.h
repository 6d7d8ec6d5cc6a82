#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace larkspire {

/// The desktop's notification centre, as the notification manager needs it:
/// permission, one actionable category, posting, and the user's responses.
/// Completions and responses arrive on the main thread, never from inside the
/// call that started them.
class UserNotifications {
public:
    enum class AuthorizationStatus { notDetermined, denied, authorized };

    /// A category with its one action button.
    struct Category {
        QString identifier;
        QString actionIdentifier;
        QString actionTitle;

        friend bool operator==(const Category &, const Category &) = default;
    };

    /// One notification; a later request with the same identifier replaces it.
    struct Request {
        QString identifier;
        QString title;
        QString body;
        std::optional<QString> categoryIdentifier;

        friend bool operator==(const Request &, const Request &) = default;
    };

    /// The action identifier of a click on the notification's body.
    static inline const QString defaultActionIdentifier =
        QStringLiteral("com.apple.UNNotificationDefaultActionIdentifier");

    using ResponseHandler = std::function<void(const QString &actionIdentifier)>;
    using ErrorCompletion = std::function<void(const std::optional<QString> &error)>;

    virtual ~UserNotifications() = default;

    /// Where the user's clicks go (the delegate); replaces an earlier handler.
    virtual void setResponseHandler(ResponseHandler handler) = 0;
    /// Replaces the registered categories.
    virtual void setCategories(const QList<Category> &categories) = 0;
    /// Reads the current authorization status.
    virtual void authorizationStatus(std::function<void(AuthorizationStatus)> completion) = 0;
    /// Asks for permission to show alerts.
    virtual void requestAuthorization(std::function<void(bool granted, const std::optional<QString> &error)> completion) = 0;
    /// Posts at once; the completion gets the error text of a refused post.
    virtual void add(const Request &request, ErrorCompletion completion) = 0;
    /// Opens the system's notification settings of this application; the error
    /// text when there is no such page.
    virtual std::optional<QString> openSystemNotificationSettings() = 0;

    /// Why the desktop shows none of this application's notifications, as last seen.
    enum class DenialCause {
        unknown,
        noServer,  ///< no notification server answers
        refused,   ///< the server answered but refused a notification
    };
    virtual DenialCause denialCause() const { return DenialCause::unknown; }
};

} // namespace larkspire
