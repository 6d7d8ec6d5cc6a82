#include "Platform/Linux/PosixProcessLauncher.h"
#include "Utilities/Dispatch.h"
#include "support/ThrowAwayHome.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Before the application object: nothing a test does reaches the real home.
    const larkspire::test::ThrowAwayHome home;
    QCoreApplication app(argc, argv);
    larkspire::PosixProcessLauncher::installAsSystemDefault();
    ::testing::InitGoogleTest(&argc, argv);
    // Background work a test left running must not meet freed statics.
    return larkspire::Dispatch::endGlobalBeforeExit(RUN_ALL_TESTS(), 10000, "background work still running after the tests");
}
