/*
 * Installs an Xlib handler for a broken connection that writes one fixed line to standard error
 * with write() and then ends the process through _exit.
 */
#include "platform/sdl/SdlLostDisplay.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace plat {

namespace {

int On_X_Connection_Lost(Display*) {
    static const char message[] = "the connection to the X display was lost; the program ends\n";
    // The byte count leaves out the array's terminating null; the result of write is not checked,
    // since the process ends on the next line whatever happens.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof(message) - 1);
    _exit(Lost_Display_Exit_Code);
}

} // namespace

void Exit_When_X_Display_Lost() {
    XSetIOErrorHandler(On_X_Connection_Lost);
}

} // namespace plat
