#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace larkspire {

class NotificationCenter;
class MainScheduler;

/// Holds back mounts asked for from the system's will-sleep until its wake:
/// a mount started while the sleep unmount runs, or while the machine sleeps,
/// would leave something mounted through the sleep that the unmount before it
/// was meant to take away. Mounts already under way at the will-sleep are the
/// sleep unmount's to wait for; this only keeps new ones back. Held-back work
/// runs on the main thread at wake, in the order it was asked for, so a caller
/// waiting on it (a Shortcuts request) is answered only once it has run.
///
/// Follows the workspace's will-sleep and did-wake notifications. A wake that
/// never comes (a sleep service that left the bus) lets go after
/// `releaseWithoutWakeMs` of waking time, so nothing waits for good.
class SleepMountHold : public QObject {
    Q_OBJECT
public:
    static constexpr int releaseWithoutWakeMs = 120'000;

    /// `workspace`: whose sleep and wake are followed (null: the installed
    /// platform's workspace, if any). `scheduler`: for the release without a
    /// wake (null: main-run-loop timers). Main thread.
    explicit SleepMountHold(NotificationCenter *workspace = nullptr, MainScheduler *scheduler = nullptr,
                            QObject *parent = nullptr);
    ~SleepMountHold() override;

    /// Any thread. While held, keeps `work` for the wake, logs `what` (a
    /// description for the log, without outside text) and returns true;
    /// otherwise returns false and the caller goes on at once.
    bool deferUntilWake(std::function<void()> work, const char *what);
    /// Any thread.
    bool isHeld() const;
    /// Mounts asked for from now on wait (main thread).
    void hold();
    /// Runs what waited (main thread).
    void release();

Q_SIGNALS:
    /// The hold began (will-sleep) or ended (wake, or the bound without one);
    /// emitted on the main thread before anything that waited runs.
    void heldChanged(bool held);

private:
    NotificationCenter *m_workspace = nullptr;
    MainScheduler *m_scheduler = nullptr;
    mutable std::mutex m_lock;
    bool m_held = false;
    std::vector<std::function<void()>> m_waiting;
    /// Raised by every hold and release: a stale release timer does nothing.
    quint64 m_generation = 0;
};

} // namespace larkspire
