// The game's entry: the window on the screen (SDL), with the developer switches, or a scripted headless
// run; murkrun --help prints the usage.
#include "murkrun/Entry.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return Murkrun_Main(std::vector<std::string>(argv + 1, argv + argc));
}
