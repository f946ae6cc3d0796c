#pragma once

#include <QString>

// The command line's output, in UTF-8, one line per call.

// A line of the command's result, on standard output.
void printLine(const QString &line);
// The one line of an error, on standard error, after the program's name.
void printError(const QString &message);
