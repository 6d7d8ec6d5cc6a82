#pragma once

#include <QString>

namespace larkspire {

/// Access to the system mount table file (/etc/fstab, through SystemPaths).
namespace FstabWriter {

/// The file's text; empty when it is missing, unreadable or not UTF-8.
QString readSystemFstabContents();

} // namespace FstabWriter
} // namespace larkspire
