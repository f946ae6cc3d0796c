#include "ApplicationSetup.h"
#include "CommandLine.h"
#include "DisplayCheck.h"
#include "TerminationSignal.h"
#include "WindowSession.h"
#include "Platform.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

int runWindow(int &argc, char *argv[])
{
    // Before QApplication starts any thread.
    blockTerminationSignals();
    std::unique_ptr<QApplication> app;
    {
        const DisplayFailureGuard guard;
        app = std::make_unique<QApplication>(argc, argv);
    }
    setUpApplication();
    return runWindowSession(*app);
}

} // namespace

int main(int argc, char *argv[])
{
    // The process holds passwords, in the window and in the commands alike.
    disableCoreDumps();
    // Any argument asks for the command line, which needs no display.
    if (argc > 1) {
        blockTerminationSignals();
        endOnTerminationSignal();
        return runCommandLine(argc, argv);
    }
    if (!displayNamed()) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return kNoDisplayExitStatus;
    }
    return runWindow(argc, argv);
}
