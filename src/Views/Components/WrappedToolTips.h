#pragma once

#include <QString>

class QCoreApplication;

namespace larkspire {

/// Tool tips that wrap. Qt shows a plain-text tool tip on one line, however
/// long (a help text runs to the screen's edge); installed on the application,
/// this shows every plain widget tool tip as a paragraph that wraps within a
/// readable width, its text unchanged. Rich tool tips are left to Qt, which
/// wraps them itself.
namespace WrappedToolTips {

void install(QCoreApplication *app);

/// `text` as a tool tip shows it: a long plain text as a paragraph that
/// wraps; a short or rich one unchanged.
QString shown(const QString &text);

} // namespace WrappedToolTips
} // namespace larkspire
