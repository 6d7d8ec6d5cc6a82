#include "Platform/Linux/PosixProcessLauncher.h"
#include "Utilities/Dispatch.h"
#include "support/ThrowAwayHome.h"
#include "Views/Components/TextInkRoom.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Before the application object: nothing a test does reaches the real home.
    const larkspire::test::ThrowAwayHome home;
    QApplication app(argc, argv);
    larkspire::PosixProcessLauncher::installAsSystemDefault();
    // As the application does: labels keep room for marks past the font's metrics.
    larkspire::TextInkRoom::install(&app);
    ::testing::InitGoogleTest(&argc, argv);
    // Background work a test left running must not meet freed statics.
    return larkspire::Dispatch::endGlobalBeforeExit(RUN_ALL_TESTS(), 10000, "background work still running after the tests");
}
