/*
 * Plays the service library for a test: browse and resolve store a record shared with the handle
 * they return, and nothing is reported until the test triggers it. Cancelling or destroying a
 * handle only marks its record, which stays in the list, so later events skip it while the test
 * can still inspect it. Handlers run directly on the stack of the triggering call.
 */
#include "support/ScriptedServiceBrowser.h"

namespace larkspire::test {
namespace {

// Co-owns the record with the browser's list, so cancelling works even once the browser is gone.
// Dropping the handle is enough to stop its reports.
template <typename Record>
class Handle : public ServiceBrowser::Operation {
public:
    explicit Handle(std::shared_ptr<Record> record) : m_record(std::move(record)) {}
    ~Handle() override { cancel(); }
    void cancel() override { m_record->cancelled = true; }

private:
    std::shared_ptr<Record> m_record;
};

} // namespace

std::unique_ptr<ServiceBrowser::Operation> ScriptedServiceBrowser::browse(const QString &type, BrowseHandlers handlers)
{
    auto record = std::make_shared<Browse>();
    record->type = type;
    record->handlers = std::move(handlers);
    browses.push_back(record);
    return std::make_unique<Handle<Browse>>(record);
}

std::unique_ptr<ServiceBrowser::Operation> ScriptedServiceBrowser::resolve(const Service &service,
                                                                          std::function<void(const ResolveReply &)> reply)
{
    // Null stands for a resolve that did not start. No record is made, so openResolves stays as it
    // was.
    if (refuseResolves)
        return nullptr;
    auto record = std::make_shared<Resolve>();
    record->service = service;
    record->reply = std::move(reply);
    resolves.push_back(record);
    return std::make_unique<Handle<Resolve>>(record);
}

void ScriptedServiceBrowser::change(const QString &type, const QString &name, bool added)
{
    // Copied: a handler may start or end browses.
    const auto current = browses;
    // The flag is read when a browse's turn comes, so one cancelled by an earlier handler in this
    // loop is skipped. One started by a handler is not in the copy and waits for the next change.
    for (const auto &browse : current) {
        if (browse->cancelled || browse->type != type)
            continue;
        // As the library reports it: the type with a trailing dot.
        browse->tally.apply(added, name, type + QLatin1Char('.'), QStringLiteral("local."));
        const auto handler = browse->handlers.resultsChanged;
        if (handler)
            handler(browse->tally.services());
    }
}

void ScriptedServiceBrowser::announce(const QString &type, const QString &name)
{
    change(type, name, true);
}

void ScriptedServiceBrowser::withdraw(const QString &type, const QString &name)
{
    change(type, name, false);
}

void ScriptedServiceBrowser::setState(State state, int error, const QString &type)
{
    const auto current = browses;
    for (const auto &browse : current) {
        if (browse->cancelled || (!type.isEmpty() && browse->type != type))
            continue;
        const auto handler = browse->handlers.stateChanged;
        if (handler)
            handler(state, error);
    }
}

bool ScriptedServiceBrowser::answer(const QString &name, const ResolveReply &reply, const QString &type)
{
    // Newest first, so after a retry for the same name the latest uncancelled resolve gets the
    // reply. Answering does not close the record: until its handle is cancelled, a second answer
    // reaches it again.
    for (auto it = resolves.rbegin(); it != resolves.rend(); ++it) {
        const auto record = *it;
        if (record->cancelled || record->service.name != name || (!type.isEmpty() && record->service.type != type))
            continue;
        // The handler may start another resolve, which can reallocate the list and invalidate the
        // iterator. Hence the copies of record and handler, and the return straight after the
        // call.
        const auto handler = record->reply;
        handler(reply);
        return true;
    }
    return false;
}

bool ScriptedServiceBrowser::answer(const QString &name, const QString &hostTarget, int port, const QString &type)
{
    ResolveReply reply;
    reply.hostTarget = hostTarget;
    reply.port = port;
    return answer(name, reply, type);
}

int ScriptedServiceBrowser::runningBrowses() const
{
    int count = 0;
    for (const auto &browse : browses)
        count += !browse->cancelled;
    return count;
}

int ScriptedServiceBrowser::openResolves() const
{
    int count = 0;
    for (const auto &resolve : resolves)
        count += !resolve->cancelled;
    return count;
}

} // namespace larkspire::test
