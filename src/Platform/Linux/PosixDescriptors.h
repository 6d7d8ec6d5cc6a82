#pragma once

#include <QString>

namespace larkspire::PosixDescriptors {

/// Moves `fd` to a number of 3 or more (close-on-exec), so that wiring a child's
/// standard streams can never overwrite another descriptor it still needs.
/// Returns the new descriptor, or -1 (and closes `fd`) on failure.
int aboveStandardStreams(int fd);

/// The system's text for an error number.
QString describe(int error);

} // namespace larkspire::PosixDescriptors
