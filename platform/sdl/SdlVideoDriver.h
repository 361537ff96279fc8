// Which of SDL's video drivers the game's window may use. A window on a driver that shows nothing (SDL's
// "offscreen", "dummy" or "evdev", which draw into memory only) leaves a program that no one can see or
// close spinning through frames, so the game opens its window only where a person can see it: on an X or
// Wayland display, or on whatever driver the user named himself in SDL_VIDEODRIVER.
#pragma once

#include <string>

namespace plat {

// The variables that decide it, as the environment holds them (empty when unset).
struct TVideo_Environment {
    std::string Video_Driver;    // SDL_VIDEODRIVER: the user's own choice of SDL's drivers
    std::string Display;         // DISPLAY: an X server
    std::string Wayland_Display; // WAYLAND_DISPLAY: a Wayland compositor
};
TVideo_Environment Read_Video_Environment();

// The decision made before SDL picks a driver.
struct TVideo_Driver_Choice {
    // SDL_VIDEODRIVER names the drivers: SDL uses them as asked, whatever they show.
    bool User_Chosen = false;
    // Otherwise the drivers offered to SDL, in SDL's own order ("x11,wayland"): only those with a display
    // named, so SDL neither falls back to a driver that shows nothing nor tries a server that is not there.
    std::string Drivers;
    // Why no window can be shown (one line); empty when one may be.
    std::string Refusal;
};
TVideo_Driver_Choice Choose_Video_Drivers(const TVideo_Environment& environment);

// Whether the driver SDL reports (by its name, any letter case) shows nothing to a person.
bool Driver_Shows_Nothing(const std::string& driver);

// SDL's text of a failure made one line: line breaks become blanks; "unknown error" when there is none.
std::string One_Line(const std::string& text);

} // namespace plat
