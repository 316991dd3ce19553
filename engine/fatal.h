// The fatal exit every subsystem ends through on a broken input or a failed
// OpenGL call.
#pragma once

#include <string>

// Pause before a fatal exit, in milliseconds. Tests shorten it; the program
// keeps the 5 s so the message can be read before the window goes.
extern int fatalPauseMilliseconds;

// Writes the message as one line to standard output, waits, exits with -1.
[[noreturn]] void exitWithMessage(const std::string& message);
// Ends through exitWithMessage with the GLU text of a pending OpenGL error.
void checkGlError();
