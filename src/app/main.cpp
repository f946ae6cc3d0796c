#include "ApplicationSetup.h"
#include "Principal.h"
#include "TerminationSignal.h"

#include <QApplication>
#include <QSessionManager>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    setUpApplication();

    Tfrmprincipal window;
    // Logging off, a shutdown or a plain termination ends the program without the question.
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &window,
                     [&window] { window.endSession(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.endSession(); });

    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
