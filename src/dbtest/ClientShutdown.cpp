#include "ClientShutdown.h"

#include "ClientLibrary.h"

bool shutDownClientLibraries(AttemptClock::duration grace)
{
    if (!ConnectionAttempt::waitForAllToEnd(AttemptClock::now() + grace))
        return false;
    ClientLibrary::shutDownAll();
    return true;
}
