/*
 * Shuts the client libraries down once connection attempts end, else exits without static
 * destructors.
 */
#include "ClientShutdown.h"

#include "ClientLibrary.h"

#include <cstdio>
#include <cstdlib>

bool shutDownClientLibraries(AttemptClock::duration grace)
{
    if (!ConnectionAttempt::waitForAllToEnd(AttemptClock::now() + grace))
        return false;
    ClientLibrary::shutDownAll();
    return true;
}

int endClientLibraries(int status)
{
    if (!shutDownClientLibraries(kClientShutdownGrace)) {
        // std::_Exit skips stdio flushing, so buffered output is written first.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
