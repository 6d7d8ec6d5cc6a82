#include "Platform/Platform.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    larkspire::PlatformScope platform;
    return 0;
}
