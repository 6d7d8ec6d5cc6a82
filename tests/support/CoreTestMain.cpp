#include "Platform/Linux/PosixProcessLauncher.h"
#include "Utilities/Dispatch.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    larkspire::PosixProcessLauncher::installAsSystemDefault();
    ::testing::InitGoogleTest(&argc, argv);
    // Background work a test left running must not meet freed statics.
    return larkspire::Dispatch::endGlobalBeforeExit(RUN_ALL_TESTS(), 10000, "background work still running after the tests");
}
