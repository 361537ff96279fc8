// Everything the world model and the generator reach only through an interface of their own, installed in
// one place: the window's start-up (the game, and the headless game that drives the same start-up). The
// world model never sees the window, the display object, the sound system or the generator's tables; it
// calls the seams of core/seams, the store restocker of the map, the module's death hook and the class
// table's names, and an empty one silently does nothing. A trap that never goes off or a summoning that
// makes nothing would then look like bad luck, so start-up checks that every one is filled and refuses to
// run without one.
//
// Left out on purpose: the random-range source and the dig-seed source (tests and the headless run replace
// the generator's numbers; the game draws them itself), the log and text observers (watchers for tests)
// and the callback set (the game screen hands it down with every call).
#pragma once

#include <memory>
#include <string>
#include <vector>

class TMessage_Sink;

// Installs the program's implementation of every seam (replacing what was there): messages through the
// window, progress and busy cursor through the game screen, the display flag and the display seam through
// the display object, the sound system, the generator's traps and summoning classes, the store restocker,
// the module's events and the character classes' names. Tests that want recorders install them after it.
void Install_World_Seams();
// Takes them out again at shut-down; the message sink stays (it works without a window).
void Remove_World_Seams();
// The names of the seams that are empty, in the order above; none when everything is installed.
std::vector<std::string> Missing_World_Seams();
// The names of every seam the check covers, in that order.
std::vector<std::string> World_Seam_Names();

// The message sink of the program: the root control's boxes while it exists, else the log, standard error
// and a platform box. The programs install it before the window exists; it stays after the window has gone.
std::shared_ptr<TMessage_Sink> Make_Window_Message_Sink();
