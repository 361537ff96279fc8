// The game's command line: the window with its developer switches, the scripted headless run, or the
// usage. Read whole before anything is opened, so a mistyped switch never starts the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TRun_Kind {
    Window,      // the game's window; the developer switches are read again by the screens
    Headless,    // a script replayed on the headless backends
    Help,        // the usage on standard output, exit 0
    Usage_Error, // the usage on standard error, exit 2
};

struct TCommand_Line {
    TRun_Kind Kind = TRun_Kind::Window;
    // The headless run's options.
    std::string Base, Script, Dump_Dir;
    // The one random generator's seed (and with it every map dug): a run replays the same game per seed.
    uint64_t Seed = 1;
};

// The arguments after the program's name. The window takes only the developer switches ("-" and the
// word, any letter case: -mapgen, -tilegen, -width2, -height2); "--help" or "-h" (any letter case)
// anywhere asks for the usage; "--headless" must come first and takes its options in pairs.
TCommand_Line Read_Command_Line(const std::vector<std::string>& args);

// The usage: every switch with a line on what it does.
extern const char* const Murkrun_Usage;

// The exit code of a command line that is not run (Help 0, Usage_Error 2), after printing the usage where
// it belongs.
int Print_Usage(TRun_Kind kind);
