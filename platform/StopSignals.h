// Requests to end the program from outside it. SIGTERM (the session's or a service manager's stop), SIGHUP
// (the terminal or session went away) and SIGINT (Ctrl+C) set one flag that the frame loop reads and then
// closes the window as its own close does, so shut-down runs in order. The handler only sets the flag: a
// request can arrive in the middle of anything, and nothing else is safe there.
//
// A second request before the first was taken (the program is stuck inside one long step, or in its
// shut-down) ends the process at once with 128 + the signal's number, the shell's code for a signal.
#pragma once

namespace plat {

// Installs the handlers; call before anything else (SDL) installs its own, which it then leaves alone.
void Install_Stop_Signals();
// True once a request has come.
bool Stop_Requested();

} // namespace plat
