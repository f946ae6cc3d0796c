/*
 * Builds the main window with termination and session-end hooks and runs the event loop. The
 * client libraries are shut down only after runWindow has returned and its window is destroyed.
 */
#include "WindowSession.h"

#include "ClientShutdown.h"
#include "Principal.h"
#include "TerminationSignal.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

namespace {

int runWindow(QApplication &app, const std::function<void(Tfrmprincipal &)> &shown)
{
    Tfrmprincipal window;
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &window,
                     [&window] { window.endSession(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager &) { window.endSession(); });

    window.show();
    window.raise();
    window.activateWindow();
    if (shown)
        QTimer::singleShot(0, &window, [&window, shown] { shown(window); });
    return app.exec();
}

} // namespace

int runWindowSession(QApplication &app, const std::function<void(Tfrmprincipal &)> &shown)
{
    return endClientLibraries(runWindow(app, shown));
}
