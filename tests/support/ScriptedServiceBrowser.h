#pragma once

#include "Platform/Linux/BonjourBrowseTally.h"
#include "Platform/ServiceBrowser.h"

#include <memory>
#include <vector>

namespace larkspire::test {

/// A ServiceBrowser driven by the test: it records every browse and resolve,
/// and the test announces and withdraws instances (per interface, as Avahi
/// reports them), fails browses and answers resolves when it chooses.
/// Everything runs synchronously on the calling thread.
class ScriptedServiceBrowser : public ServiceBrowser {
public:
    struct Browse {
        QString type;
        BrowseHandlers handlers;
        BonjourBrowseTally tally;
        bool cancelled = false;
    };
    struct Resolve {
        Service service;
        std::function<void(const ResolveReply &)> reply;
        bool cancelled = false;
    };

    std::unique_ptr<Operation> browse(const QString &type, BrowseHandlers handlers) override;
    std::unique_ptr<Operation> resolve(const Service &service,
                                       std::function<void(const ResolveReply &)> reply) override;

    /// An instance seen (or gone) on one interface of every running browse of
    /// `type`; each running browse then reports its whole set.
    void announce(const QString &type, const QString &name);
    void withdraw(const QString &type, const QString &name);
    /// Reports a state to every running browse of `type` (all types when empty).
    void setState(State state, int error, const QString &type = {});
    /// Answers the latest open resolve of the service named `name` (any type
    /// when `type` is empty); false when there is none.
    bool answer(const QString &name, const ResolveReply &reply, const QString &type = {});
    bool answer(const QString &name, const QString &hostTarget, int port, const QString &type = {});

    /// Browses and resolves still running.
    int runningBrowses() const;
    int openResolves() const;

    /// Resolves cannot start while this is set.
    bool refuseResolves = false;
    std::vector<std::shared_ptr<Browse>> browses;
    std::vector<std::shared_ptr<Resolve>> resolves;

private:
    void change(const QString &type, const QString &name, bool added);
};

} // namespace larkspire::test
