#include "Managers/StartupBlockCoordinator.h"

#include "Managers/FstabRules.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <deque>
#include <mutex>

namespace larkspire {

struct StartupBlockCoordinator::Chain {
    std::mutex mutex;
    std::deque<Job> pending;
    bool running = false;
    /// Set when the coordinator goes away: jobs not started yet are dropped.
    bool cancelled = false;

    static void startNext(const std::shared_ptr<Chain> &chain)
    {
        Job job;
        {
            std::lock_guard lock(chain->mutex);
            if (chain->pending.empty() || chain->cancelled) {
                chain->running = false;
                return;
            }
            job = std::move(chain->pending.front());
            chain->pending.pop_front();
        }
        // Jobs may block (administrator prompt, commands): never on the main thread.
        Dispatch::global([chain, job = std::move(job)] {
            auto finished = std::make_shared<std::atomic<bool>>(false);
            job([chain, finished] {
                if (!finished->exchange(true))
                    startNext(chain);
            });
        });
    }
};

StartupBlockCoordinator::StartupBlockCoordinator(UserDefaults &defaults,
                                                 std::shared_ptr<StartupBlockFstabAccess> access,
                                                 StartupBlockHost *host, QObject *hostObject, double scheduleDelay)
    : m_defaults(defaults), m_access(std::move(access)), m_host(host), m_hostObject(hostObject),
      m_scheduleDelay(scheduleDelay), m_chain(std::make_shared<Chain>())
{
}

StartupBlockCoordinator::~StartupBlockCoordinator()
{
    std::lock_guard lock(m_chain->mutex);
    m_chain->cancelled = true;
    m_chain->pending.clear();
}

QString StartupBlockCoordinator::backgroundDeclinedKey()
{
    return QStringLiteral("startupBlockBackgroundDeclined");
}

void StartupBlockCoordinator::enqueueFstabJob(Job job)
{
    bool start = false;
    {
        std::lock_guard lock(m_chain->mutex);
        m_chain->pending.push_back(std::move(job));
        if (!m_chain->running) {
            m_chain->running = true;
            start = true;
        }
    }
    if (start)
        Chain::startNext(m_chain);
}

StartupBlockCoordinator::Job StartupBlockCoordinator::reconcile(bool userInitiated, bool silentOnCancel,
                                                                bool fromToggle,
                                                                std::function<void(bool)> completion)
{
    Q_UNUSED(fromToggle) // chooses only the wording of the confirmation panel
    UserDefaults *defaults = &m_defaults;
    std::shared_ptr<StartupBlockFstabAccess> access = m_access;
    StartupBlockHost *host = m_host;
    QPointer<QObject> hostObject = m_hostObject;

    return [=](std::function<void()> done) {
        if (!userInitiated && defaults->boolValue(backgroundDeclinedKey())) {
            done();
            return;
        }
        if (userInitiated)
            defaults->setValue(backgroundDeclinedKey(), false);

        // The job works from the state of the moment it starts, not of the request.
        const std::optional<StartupBlockState> state =
            MainQueue::value([host, hostObject]() -> std::optional<StartupBlockState> {
                if (!hostObject)
                    return std::nullopt;
                return host->startupBlockState();
            }).result();

        StartupBlockRewrite outcome;
        if (!state) {
            outcome.error = {FstabError::systemError, QStringLiteral("The settings store is gone.")};
        } else if (!access) {
            outcome.error = {FstabError::systemError,
                             QCoreApplication::translate("StartupBlockCoordinator",
                                                         "The system mount rules are not available.")};
        } else {
            outcome = access->rewriteStartupBlockEntries(*state);
        }

        MainQueue::perform([=] {
            const bool alive = !hostObject.isNull();
            if (outcome.resultingContents) {
                const QSet<QString> uuids =
                    FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker}, *outcome.resultingContents);
                if (alive)
                    host->startupBlockRulesDidChange(uuids);
                if (completion)
                    completion(true);
            } else {
                Log::persistence().error("Startup block rules not updated: %{public}d %{public}s",
                                         {outcome.error.code, outcome.error.localizedDescription});
                const bool cancelled = outcome.error.code == FstabError::adminPromptCancelled;
                if (userInitiated) {
                    if (alive && !(cancelled && silentOnCancel)) {
                        const QString title =
                            QCoreApplication::translate("StartupBlockCoordinator", "System Mount Rule Not Updated");
                        const QString message =
                            cancelled ? QCoreApplication::translate("StartupBlockCoordinator",
                                                                    "System Mount Rule Update Cancelled")
                                      : QCoreApplication::translate("StartupBlockCoordinator",
                                                                    "System Mount Rule Update Failed: %1")
                                            .arg(outcome.error.localizedDescription);
                        host->startupBlockDidFail(title, message);
                    }
                } else {
                    // Stay quiet in the background until the user acts again.
                    defaults->setValue(backgroundDeclinedKey(), true);
                }
                if (completion)
                    completion(false);
            }
            if (userInitiated && !hostObject.isNull())
                host->startupBlockUpdateInProgress(false);
            done();
        });
    };
}

void StartupBlockCoordinator::scheduleReconcile()
{
    MainQueue::perform([this, self = QPointer<StartupBlockCoordinator>(this)] {
        if (!self || !m_hostObject || m_reconcilePending)
            return;
        if (!m_host->startupBlockState().enabled)
            return;
        m_reconcilePending = true;
        QTimer::singleShot(int(m_scheduleDelay * 1000), this, [this] {
            m_reconcilePending = false;
            enqueueFstabJob(reconcile(false, false, false, nullptr));
        });
    });
}

} // namespace larkspire
