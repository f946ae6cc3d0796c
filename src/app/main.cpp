#include "ApplicationSetup.h"
#include "WindowSession.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();
    return runWindowSession(app);
}
