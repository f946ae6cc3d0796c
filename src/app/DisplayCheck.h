#pragma once

// The window needs a display. Without one Qt ends the process with an abort (status 134)
// and several lines of its own; the program says why in one line and ends with status 1.

// The one line said when there is no display to open the window on.
extern const char *const kNoDisplayMessage;
// The exit status when the window cannot open.
constexpr int kNoDisplayExitStatus = 1;

// Whether the environment names a display (or a platform chosen by hand); decided before
// any Qt application object exists.
bool displayNamed();

// While alive, a fatal Qt message (the platform plugin could not connect to the display
// that the environment names) prints kNoDisplayMessage and ends the process with
// kNoDisplayExitStatus. Other messages are held back and passed on when the guard ends,
// so that a failed start says one line.
class DisplayFailureGuard
{
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard &) = delete;
    DisplayFailureGuard &operator=(const DisplayFailureGuard &) = delete;
};
