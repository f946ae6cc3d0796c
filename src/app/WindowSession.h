#pragma once

#include <functional>

class QApplication;
class Tfrmprincipal;

// Runs the configuration window from its creation to the end of the program and returns
// the exit status. Logging off, a shutdown, SIGTERM or SIGINT end it without the question
// (main() calls blockTerminationSignals() before anything else). Once the
// window (and its open connection) is gone, the database clients are shut down by their own
// calls; when a given-up connection attempt is still inside a client, the process ends
// here with std::_Exit instead of returning, since static destructors would run under it.
// `shown` runs once the window is on the screen (test drivers click from there).
int runWindowSession(QApplication &app, const std::function<void(Tfrmprincipal &)> &shown = {});
