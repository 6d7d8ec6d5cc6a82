#pragma once

#include "Models/ProcessResult.h"

#include <ostream>
#include <string>

namespace larkspire {
// Readable failure output for a command's result in test assertions.
inline void PrintTo(const ProcessResult &r, std::ostream *os)
{
    *os << "{stdout=\"" << r.stdout.toStdString() << "\", stderr=\"" << r.stderr.toStdString() << "\", exitCode="
        << (r.exitCode ? std::to_string(*r.exitCode) : std::string("none")) << ", timedOut=" << r.timedOut << "}";
}
} // namespace larkspire
