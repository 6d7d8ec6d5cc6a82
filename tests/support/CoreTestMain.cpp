#include "Platform/Linux/PosixProcessLauncher.h"
#include "Utilities/Dispatch.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    larkspire::PosixProcessLauncher::installAsSystemDefault();
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    // Background work a test left running must not meet freed statics.
    if (!larkspire::Dispatch::shutdownGlobal(10000, [] { QCoreApplication::processEvents(); })) {
        std::fprintf(stderr, "background work still running after the tests\n");
        std::fflush(nullptr);
        std::quick_exit(status);
    }
    return status;
}
