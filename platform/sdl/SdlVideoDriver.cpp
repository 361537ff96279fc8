/*
 * Reads the three video variables from the environment and turns them into the driver list offered
 * to SDL, with helpers that judge the driver name SDL reports and flatten its error text.
 */
#include "platform/sdl/SdlVideoDriver.h"

#include <cctype>
#include <cstdlib>

namespace plat {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

TVideo_Environment Read_Video_Environment() {
    return {Variable("SDL_VIDEODRIVER"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

TVideo_Driver_Choice Choose_Video_Drivers(const TVideo_Environment& environment) {
    TVideo_Driver_Choice choice;
    if (!environment.Video_Driver.empty()) {
        choice.User_Chosen = true;
        return choice;
    }
    // SDL tries X before Wayland; a desktop that names both keeps that order.
    if (!environment.Display.empty()) choice.Drivers = "x11";
    if (!environment.Wayland_Display.empty())
        choice.Drivers += choice.Drivers.empty() ? "wayland" : ",wayland";
    if (choice.Drivers.empty())
        choice.Refusal = "no display to show the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return choice;
}

bool Driver_Shows_Nothing(const std::string& driver) {
    std::string name;
    // Each byte goes through unsigned char, so bytes above 127 never reach tolower as negative
    // values.
    for (char c : driver) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

std::string One_Line(const std::string& text) {
    std::string line = text;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line.empty() ? "unknown error" : line;
}

} // namespace plat
