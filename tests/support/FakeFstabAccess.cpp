/*
 * Plays the fstab file from a string in memory. A read yields a set or queued error, or else the
 * text with its UTF-8 bytes; an install replaces the text only if the caller's expected bytes
 * still match it. One mutex guards the text, queues and records, so a test can steer the fake
 * while jobs use it from other threads.
 */
#include "support/FakeFstabAccess.h"

namespace larkspire::test {

FstabResult<SystemFstabContents> FakeFstabAccess::readSystemFstab()
{
    ++m_reads;
    // Waits before taking the mutex, so a test can still call setText and the rest while a read is
    // held. The read is already counted by then.
    if (gated)
        m_gate.acquire();
    std::lock_guard lock(m_mutex);
    // Wins over the queued failures and leaves them in place.
    if (m_everyRead)
        return *m_everyRead;
    if (!m_readFailures.empty()) {
        FstabError error = m_readFailures.front();
        m_readFailures.pop_front();
        return error;
    }
    return SystemFstabContents{m_text, m_text.toUtf8()};
}

FstabRules::StartupBlockEligibility FakeFstabAccess::startupBlockEligibility(const QString &volumeUUID)
{
    std::lock_guard lock(m_mutex);
    m_questions.append(volumeUUID);
    // Upper case here and in setEligibility makes the lookup ignore letter case.
    return m_eligibility.value(volumeUUID.toUpper(), FstabRules::StartupBlockEligibility::eligible(QStringLiteral("apfs")));
}

std::optional<FstabError> FakeFstabAccess::install(const QString &contents, const QByteArray &expectedCurrent)
{
    // The hook is copied out and run unlocked: it may call setText, which takes the same
    // non-recursive mutex and would otherwise deadlock.
    std::function<void()> hook;
    {
        std::lock_guard lock(m_mutex);
        m_installs.push_back({contents, expectedCurrent});
        hook = m_beforeInstall;
    }
    if (hook)
        hook();
    std::lock_guard lock(m_mutex);
    if (!m_installFailures.empty()) {
        FstabError error = m_installFailures.front();
        m_installFailures.pop_front();
        return error;
    }
    // Compared after the hook, so text changed by it ends in fileChanged.
    if (m_text.toUtf8() != expectedCurrent)
        return FstabError{FstabError::fileChanged, QStringLiteral("changed")};
    m_text = contents; // as the real install: byte for byte
    return std::nullopt;
}

std::optional<QVariantMap> FakeFstabAccess::diskInfo(const QString &)
{
    return std::nullopt;
}

void FakeFstabAccess::setText(const QString &text)
{
    std::lock_guard lock(m_mutex);
    m_text = text;
}

QString FakeFstabAccess::text()
{
    std::lock_guard lock(m_mutex);
    return m_text;
}

void FakeFstabAccess::setEligibility(const QString &volumeUUID, FstabRules::StartupBlockEligibility eligibility)
{
    std::lock_guard lock(m_mutex);
    m_eligibility.insert(volumeUUID.toUpper(), eligibility);
}

void FakeFstabAccess::failReads(std::deque<FstabError> errors)
{
    std::lock_guard lock(m_mutex);
    m_readFailures = std::move(errors);
}

void FakeFstabAccess::failInstalls(std::deque<FstabError> errors)
{
    std::lock_guard lock(m_mutex);
    m_installFailures = std::move(errors);
}

void FakeFstabAccess::failEveryRead(std::optional<FstabError> error)
{
    std::lock_guard lock(m_mutex);
    m_everyRead = std::move(error);
}

void FakeFstabAccess::setBeforeInstall(std::function<void()> hook)
{
    std::lock_guard lock(m_mutex);
    m_beforeInstall = std::move(hook);
}

std::vector<FakeFstabAccess::Install> FakeFstabAccess::installs()
{
    std::lock_guard lock(m_mutex);
    return m_installs;
}

QStringList FakeFstabAccess::eligibilityQuestions()
{
    std::lock_guard lock(m_mutex);
    return m_questions;
}

} // namespace larkspire::test
