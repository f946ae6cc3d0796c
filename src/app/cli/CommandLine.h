#pragma once

// Runs the command that the arguments name, with Qt's core only: no display is needed and
// no window opens. Returns the process's exit status (ExitStatus).
int runCommandLine(int argc, char *argv[]);
