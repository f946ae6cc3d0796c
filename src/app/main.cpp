#include "ApplicationSetup.h"
#include "WindowSession.h"
#include "platform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    disableCoreDumps();
    QApplication app(argc, argv);
    setUpApplication();
    return runWindowSession(app);
}
