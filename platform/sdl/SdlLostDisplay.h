// The end of the program when its X display goes away (the session ended, the server crashed).
//
// Xlib's own handler for a broken connection calls exit(); the exit then runs the program's destructors,
// and the display backend's teardown (SDL destroying the window and quitting video) waits on the dead
// connection forever, spinning, with the stop signals never heard. So the handler installed here ends the
// process at once with _exit, touching nothing: no frame can be shown any more, the debug log is closed
// after every line, and the saves are complete files or none.
#pragma once

namespace plat {

constexpr int Lost_Display_Exit_Code = 1;

// Takes over Xlib's handler of a broken connection, process-wide. Call once SDL's X11 video is up.
void Exit_When_X_Display_Lost();

} // namespace plat
