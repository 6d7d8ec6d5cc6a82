#pragma once

#include <QObject>
#include <QString>

namespace larkspire {

/// The system's requests that the application end now: the end of the
/// session, a closed terminal, an interrupt from the keyboard. The
/// application answers each as its Quit command, through its event loop and
/// with the same clean-up.
class TerminationRequests : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequests(QObject *parent = nullptr) : QObject(parent) {}

    /// The first request received so far ("SIGTERM", …), empty when none has
    /// come. Main thread; also before the event loop runs.
    virtual QString received() const = 0;

Q_SIGNALS:
    /// A request came; emitted on the main thread from its event loop, also
    /// for one that came before the loop ran.
    void requested(const QString &name);
};

} // namespace larkspire
