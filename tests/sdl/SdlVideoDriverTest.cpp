// Which of SDL's video drivers the window may use: the drivers offered to SDL by the displays named, the
// user's own SDL_VIDEODRIVER taken as it is, and no window where nothing could show it.
#include "platform/sdl/SdlVideoDriver.h"
#include "platform/sdl/SdlBackends.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(Sdl_Video_Driver, DisplaysNamedDecideTheDriversOffered) {
    const struct {
        plat::TVideo_Environment Environment; // SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY
        bool User_Chosen;
        const char* Drivers;
        bool Refused;
    } cases[] = {
        {{"", "", ""}, false, "", true},
        {{"", ":0", ""}, false, "x11", false},
        {{"", "", "wayland-0"}, false, "wayland", false},
        {{"", ":1", "wayland-1"}, false, "x11,wayland", false},
        // The user's own driver runs as asked, with or without a display.
        {{"offscreen", "", ""}, true, "", false},
        {{"dummy", ":0", "wayland-0"}, true, "", false},
        {{"kmsdrm", "", ""}, true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("SDL_VIDEODRIVER=" + c.Environment.Video_Driver + " DISPLAY=" + c.Environment.Display +
                     " WAYLAND_DISPLAY=" + c.Environment.Wayland_Display);
        const plat::TVideo_Driver_Choice choice = plat::Choose_Video_Drivers(c.Environment);
        EXPECT_EQ(choice.User_Chosen, c.User_Chosen);
        EXPECT_EQ(choice.Drivers, c.Drivers);
        EXPECT_EQ(!choice.Refusal.empty(), c.Refused);
        EXPECT_EQ(choice.Refusal.find('\n'), std::string::npos);
    }
    EXPECT_NE(plat::Choose_Video_Drivers({}).Refusal.find("DISPLAY"), std::string::npos);
}

TEST(Sdl_Video_Driver, DriversThatDrawIntoMemoryShowNothing) {
    const struct {
        const char* Driver;
        bool Shows_Nothing;
    } cases[] = {
        {"offscreen", true}, {"dummy", true},    {"evdev", true},   {"OFFSCREEN", true}, {"Dummy", true},
        {"x11", false},      {"wayland", false}, {"KMSDRM", false}, {"dummyx", false},   {"offscree", false},
        {"", false},         {"eVdEv", true},    {"xvdev", false},  {"dummz", false},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::Driver_Shows_Nothing(c.Driver), c.Shows_Nothing) << c.Driver;
}

// A variable set for one test and put back as it was after it.
class TScoped_Variable {
public:
    TScoped_Variable(const char* name, const char* value) : Name(name) {
        if (const char* old = std::getenv(name)) Old = old;
        Had = std::getenv(name) != nullptr;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TScoped_Variable() {
        if (Had)
            setenv(Name, Old.c_str(), 1);
        else
            unsetenv(Name);
    }
    TScoped_Variable(const TScoped_Variable&) = delete;
    TScoped_Variable& operator=(const TScoped_Variable&) = delete;

private:
    const char* Name;
    std::string Old;
    bool Had = false;
};

TEST(Sdl_Video_Driver, TheWindowIsRefusedBeforeAndAfterSdlPicksADriver) {
    const TScoped_Variable driver("SDL_VIDEODRIVER", nullptr), display("DISPLAY", nullptr),
        wayland("WAYLAND_DISPLAY", nullptr);
    std::string why;
    // No display named: refused before SDL's video starts at all.
    EXPECT_EQ(plat::Make_Sdl_Display("Murkhollow", why), nullptr);
    EXPECT_NE(why.find("DISPLAY"), std::string::npos) << why;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    // A display named, but SDL picks a driver that shows nothing all the same (here it is made to, as an
    // SDL that ignored the drivers offered would): refused once SDL has chosen, and SDL's video shut again.
    // (A Wayland display, named only: with DISPLAY set, D-Bus would look for its session through X and keep
    // allocations to the end of the process.)
    const TScoped_Variable named("WAYLAND_DISPLAY", "murk-no-compositor");
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto forced = plat::Make_Sdl_Display("Murkhollow", why);
    SDL_ClearHints();
    EXPECT_EQ(forced, nullptr);
    EXPECT_NE(why.find("\"dummy\""), std::string::npos) << why;
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    // The same driver named by the user runs as asked.
    const TScoped_Variable asked("SDL_VIDEODRIVER", "dummy");
    auto display_asked = plat::Make_Sdl_Display("Murkhollow", why);
    EXPECT_NE(display_asked, nullptr) << why;
    EXPECT_EQ(why, "");
}

TEST(Sdl_Video_Driver, SdlErrorsBecomeOneLine) {
    EXPECT_EQ(plat::One_Line("x11 not available"), "x11 not available");
    EXPECT_EQ(plat::One_Line("first\nsecond\r\nthird"), "first second  third");
    EXPECT_EQ(plat::One_Line(""), "unknown error");
}

} // namespace
