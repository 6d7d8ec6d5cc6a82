#include "Platform/Linux/PosixProcessLauncher.h"
#include "Platform/Platform.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    larkspire::PosixProcessLauncher::installAsSystemDefault();
    larkspire::PlatformScope platform;
    return 0;
}
