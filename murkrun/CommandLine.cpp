/*
 * Sorts the arguments into one run kind: a leading "--headless" goes to Read_Headless, anything
 * else to Read_Window. Print_Usage then turns a Help or Usage_Error result into its stream and
 * exit code. Both readers return at the first help or error. The window reader never fills Base,
 * Script, Dump_Dir or Seed, so they keep their defaults.
 */
#include "murkrun/CommandLine.h"

#include "ui/devtools/DCDevScreen.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

const char* const Murkrun_Usage =
    "usage: murkrun [-mapgen | -tilegen [-width2] [-height2]]\n"
    "       murkrun --headless --base DIR --script FILE [--dump-dir DIR] [--seed N]\n"
    "       murkrun --help | -h\n"
    "\n"
    "Opens the game's window on the desktop. Without a display (neither DISPLAY nor WAYLAND_DISPLAY\n"
    "set) it says so and ends with status 1; SDL_VIDEODRIVER names SDL's video driver to use instead.\n"
    "  -mapgen            the map-generator preview instead of the main menu\n"
    "  -tilegen           the tile editor instead of the main menu\n"
    "  -width2, -height2  the tile editor's area 30 squares wide, high (15 without)\n"
    "                     These take \"-\" and the word in any letter case (-MapGen); with both\n"
    "                     -mapgen and -tilegen the map generator opens.\n"
    "  --headless         replays a script of input commands on the headless backends, no display:\n"
    "    --base DIR       the program folder whose data it plays\n"
    "    --script FILE    the script\n"
    "    --dump-dir DIR   the folder the script's dump commands write into\n"
    "    --seed N         the random generator's seed, which digs the maps (1 by default)\n"
    "  --help, -h         this text\n";

namespace {

bool Is_Help(const std::string& argument) {
    std::string lower;
    // Lowers each byte through unsigned char, since std::tolower takes no negative char; "--HELP"
    // becomes "--help".
    for (char c : argument) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "--help" || lower == "-h";
}

// One of the switches the developer screens read; they read the whole command line again themselves.
bool Is_Dev_Screen_Switch(const std::string& argument) {
    // A one-element list, so only this argument is judged; any flag set makes it a known switch.
    const TDev_Screen_Switches found = Dev_Screen_Switches({argument});
    return found.Map_Gen || found.Tile_Gen || found.Width_2 || found.Height_2;
}

TCommand_Line Read_Window(const std::vector<std::string>& args) {
    TCommand_Line line;
    // Help is looked for in every argument first, so {"-bogus", "-h"} gives Help rather than
    // Usage_Error.
    for (const std::string& argument : args)
        if (Is_Help(argument)) {
            line.Kind = TRun_Kind::Help;
            return line;
        }
    // An empty list passes both loops and stays Window.
    for (const std::string& argument : args)
        if (!Is_Dev_Screen_Switch(argument)) {
            line.Kind = TRun_Kind::Usage_Error;
            return line;
        }
    return line;
}

TCommand_Line Read_Headless(const std::vector<std::string>& args) {
    TCommand_Line line;
    line.Kind = TRun_Kind::Headless;
    auto error = [&line] {
        line.Kind = TRun_Kind::Usage_Error;
        return line;
    };
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Help counts only where a name is expected: "--base --help" takes "--help" as the folder.
        if (Is_Help(name)) {
            line.Kind = TRun_Kind::Help;
            return line;
        }
        // A name with no value after it, as a trailing "--seed", is an error.
        if (i + 1 >= args.size()) return error();
        const std::string& value = args[++i];
        // A repeated option keeps its last value.
        if (name == "--base")
            line.Base = value;
        else if (name == "--script")
            line.Script = value;
        else if (name == "--dump-dir")
            line.Dump_Dir = value;
        else if (name == "--seed") {
            char* end = nullptr;
            errno = 0;
            line.Seed = std::strtoull(value.c_str(), &end, 10);
            // Digits only: strtoull would skip blanks and wrap a minus sign round, and a seed past 64 bits
            // would quietly become the largest one.
            if (value.empty() || !std::isdigit(static_cast<unsigned char>(value[0])) || !end || *end != 0 ||
                errno == ERANGE)
                return error();
        } else
            return error();
    }
    // Dump_Dir and Seed may be left out (Seed stays 1); an empty value for --base or --script
    // fails here.
    if (line.Base.empty() || line.Script.empty()) return error();
    return line;
}

} // namespace

TCommand_Line Read_Command_Line(const std::vector<std::string>& args) {
    // Only an exact, first "--headless" chooses the scripted run; anywhere else it is left to
    // Read_Window's switch check.
    if (!args.empty() && args[0] == "--headless") return Read_Headless(args);
    return Read_Window(args);
}

int Print_Usage(TRun_Kind kind) {
    const bool help = kind == TRun_Kind::Help;
    // Every kind but Help goes to standard error with exit 2.
    std::fputs(Murkrun_Usage, help ? stdout : stderr);
    return help ? 0 : 2;
}
