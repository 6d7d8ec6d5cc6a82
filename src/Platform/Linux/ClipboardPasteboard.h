#pragma once

#include "Platform/Pasteboard.h"

namespace larkspire {

/// The pasteboard as the desktop's clipboard; needs a GUI application object.
class ClipboardPasteboard : public Pasteboard {
public:
    bool setString(const QString &text) override;
};

} // namespace larkspire
