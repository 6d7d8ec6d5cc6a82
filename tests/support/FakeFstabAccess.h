#pragma once

#include "Managers/StartupBlockFstabAccess.h"

#include <QHash>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace larkspire::test {

/// An /etc/fstab held in memory for the fstab jobs: reads give its text,
/// successful installs replace it. Volumes are eligible ("apfs") unless told
/// otherwise; reads and installs fail with the errors queued for them, in turn.
class FakeFstabAccess : public StartupBlockFstabAccess {
public:
    struct Install {
        QString contents;
        QByteArray expectedCurrent;
    };

    explicit FakeFstabAccess(QString text = {}) : m_text(std::move(text)) {}

    FstabResult<SystemFstabContents> readSystemFstab() override;
    FstabRules::StartupBlockEligibility startupBlockEligibility(const QString &volumeUUID) override;
    std::optional<FstabError> install(const QString &contents, const QByteArray &expectedCurrent) override;
    std::optional<QVariantMap> diskInfo(const QString &identifier) override;

    void setText(const QString &text);
    QString text();
    /// The answer for one volume UUID (any letter case).
    void setEligibility(const QString &volumeUUID, FstabRules::StartupBlockEligibility eligibility);
    /// The next reads, installs fail with these, one each.
    void failReads(std::deque<FstabError> errors);
    void failInstalls(std::deque<FstabError> errors);
    /// Every read fails with this from now on (absent: none does).
    void failEveryRead(std::optional<FstabError> error);
    /// Runs inside every install, before it takes effect (for example to change
    /// the file underneath).
    void setBeforeInstall(std::function<void()> hook);

    std::vector<Install> installs();
    int readCount() const { return m_reads; }
    QStringList eligibilityQuestions();

    /// While set, each read waits for one `release`.
    std::atomic<bool> gated{false};
    void release(int count = 1) { m_gate.release(count); }

private:
    std::mutex m_mutex;
    QString m_text;
    QHash<QString, FstabRules::StartupBlockEligibility> m_eligibility;
    std::deque<FstabError> m_readFailures;
    std::deque<FstabError> m_installFailures;
    std::optional<FstabError> m_everyRead;
    std::function<void()> m_beforeInstall;
    std::vector<Install> m_installs;
    QStringList m_questions;
    std::atomic<int> m_reads{0};
    QSemaphore m_gate;
};

} // namespace larkspire::test
