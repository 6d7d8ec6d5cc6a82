#pragma once

#include <QString>

namespace larkspire {

/// The general pasteboard (the desktop clipboard). Main thread.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    /// Replaces the pasteboard's contents with `text` as plain text; false
    /// when the pasteboard did not take it.
    virtual bool setString(const QString &text) = 0;
};

} // namespace larkspire
