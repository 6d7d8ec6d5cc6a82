#pragma once

#include "Platform/NotificationCenter.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace larkspire {

class UserDefaults;

/// Mount Again on Wake: what was unmounted before sleep or at screen lock is
/// recorded in a plan kept in the user defaults and mounted again after wake or
/// unlock. Main thread.
///
/// This build holds the service's launch and wake duties: `start` drops a plan
/// left by an earlier process and follows wake, and a wake waits for the unlock
/// while `waitsForUnlock` says so. Recording a plan and the mount attempts of a
/// run are not built yet; until they are, no plan is ever written, so a run
/// always finds nothing to mount.
class WakeRemountManager : public QObject {
    Q_OBJECT
public:
    static inline const QString planKey = QStringLiteral("larkspire_wakeRemountPlan_v1");
    static inline const QString enabledKey = QStringLiteral("remountOnWakeEnabled");

    /// `workspace`: where did-wake notifications come from (null: the installed
    /// platform's workspace, if any).
    explicit WakeRemountManager(UserDefaults &defaults, NotificationCenter *workspace = nullptr,
                                QObject *parent = nullptr);
    ~WakeRemountManager() override;

    /// The service of the application: the installed one, else one created on first use.
    static WakeRemountManager &shared();
    /// Installs the shared service (the composition root, or a test); returns the previous one.
    static WakeRemountManager *setShared(WakeRemountManager *manager);

    /// "remountOnWakeEnabled", true when absent or not a Boolean.
    bool isEnabled() const;
    /// A plan is saved.
    bool hasPlan() const;
    bool isRunning() const { return m_isRunning; }
    /// Raised by `start`, and by every run; late steps of an older value do nothing.
    quint64 generation() const { return m_generation; }

    /// Called once at launch: cancels any run, removes a saved plan (a plan of
    /// an earlier process is never run) and starts following wake, once.
    void start();

    /// True while a wake must leave the remount to the unlock.
    void setWaitsForUnlock(std::function<bool()> test);
    bool waitsForUnlock() const { return m_waitsForUnlock(); }

    /// The did-wake handler: runs, or waits for the unlock.
    void handleWake();
    /// Starts a run for `reason`; nothing while one runs. A run without a plan,
    /// or with an empty one, removes the key and ends.
    void run(const QString &reason);

private:
    UserDefaults &m_defaults;
    NotificationCenter *m_workspace;
    std::optional<NotificationCenter::Token> m_wakeToken;
    bool m_isRunning = false;
    quint64 m_generation = 0;
    std::function<bool()> m_waitsForUnlock = [] { return false; };
};

} // namespace larkspire
