#include "WindowSession.h"

#include "ClientShutdown.h"
#include "Principal.h"
#include "TerminationSignal.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Time left to a connection attempt given up just before the end, so that SIGTERM still
// ends the program within two seconds.
constexpr std::chrono::milliseconds kClientShutdownGrace{1000};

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
    const int status = runWindow(app, shown);
    if (!shutDownClientLibraries(kClientShutdownGrace)) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
