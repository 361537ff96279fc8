// The program's entry, apart from main so the smoke test runs it in-process.
#pragma once

#include <string>
#include <vector>

// Reads the command-line arguments (after the program name) first: the usage for --help (0) or a switch it
// does not know (2). Otherwise a window run logs the new run, then runs the game (1 when no display can
// show its window); a headless run replays its script. The exit code.
int Murkrun_Main(const std::vector<std::string>& args);
