#pragma once

#include <QObject>

namespace larkspire {

/// The desktop's wish for less motion on screen (Reduce Motion): animations
/// then jump to their end.
class MotionPreference : public QObject {
    Q_OBJECT
public:
    explicit MotionPreference(QObject *parent = nullptr) : QObject(parent) {}
    /// True while the desktop asks for reduced motion. Any thread.
    virtual bool prefersReducedMotion() const = 0;

Q_SIGNALS:
    /// The desktop's wish changed (main thread).
    void changed(bool reduced);
};

} // namespace larkspire
