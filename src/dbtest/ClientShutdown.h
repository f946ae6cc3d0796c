#pragma once

#include "ConnectionAttempt.h"

// Ends the client libraries' work before the process ends, so that no client thread and
// no exit handler of theirs runs while the process is torn down. Waits up to `grace` for
// connection attempts still running (a given-up attempt may still be inside a client),
// then calls each loaded client's own shutdown (fb_shutdown, mysql_library_end).
// Returns false when an attempt is still running after `grace`: the clients are then left
// alone, and the process must end without static destructors (std::_Exit), which would
// otherwise free memory under that thread.
bool shutDownClientLibraries(AttemptClock::duration grace);

// Time left to a connection attempt given up just before the end of the program, so that
// SIGTERM still ends it within two seconds.
constexpr std::chrono::milliseconds kClientShutdownGrace{1000};

// The end of a program that may have used the clients: shuts them down (kClientShutdownGrace)
// and returns `status`; when an attempt is still inside a client, ends the process at once
// with `status` instead (std::_Exit after flushing the output).
int endClientLibraries(int status);
