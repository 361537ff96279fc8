// The game's window over the real SDL backends on SDL's dummy drivers, fed through SDL's own event queue;
// and the program itself replaying a script headless into its program folder's log.
#include "core/data/GlobalFuncs.h"
#include "core/seams/Messages.h"
#include "platform/DisplayBackend.h"
#include "platform/sdl/SdlBackends.h"
#include "tests/support/TempFolder.h"
#include "ui/screen/DCMain.h"
#include "ui/screen/DlgMain.h"
#include "ui/screen/MainLoop.h"
#include "ui/screen/WorldSeams.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

// Fills a fresh program folder: three shipped data files copied byte for byte into Data/, a
// Settings.txt with CRLF line ends that turns on the debug log, and an empty log folder for the
// log that both tests read.
void Write_Program_Folder(const TTemp_Folder& folder) {
    for (const char* name : {"Effects.txt", "Classes.txt", "Spells.txt"}) {
        std::ifstream in(std::string(MURK_SHIPPED_DATA_DIR) + "/Data/" + name, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        folder.Write(std::string("Data/") + name, bytes.str());
    }
    folder.Write("Data/Settings.txt", "Settings\r\n*BEGIN*\r\nGenerate Debug Log := TRUE\r\n*END*\r\n");
    folder.Make_Folder("log");
}

// A root screen that records each mouse press, mouse release and key press as one line of text,
// ignoring the coordinates, so the test can compare the events the window delivered and their
// order.
class TEvent_Root : public TDC_Main {
public:
    void Handle_MouseDown(int32_t button, int32_t shift, int32_t, int32_t) override {
        Events.push_back("down " + std::to_string(button) + " " + std::to_string(shift));
    }
    void Handle_MouseUp(int32_t button, int32_t shift, int32_t, int32_t, bool) override {
        Events.push_back("up " + std::to_string(button) + " " + std::to_string(shift));
    }
    void Handle_KeyDown(uint16_t& key, int32_t shift) override {
        Events.push_back("key " + std::to_string(key) + " " + std::to_string(shift));
    }
    std::vector<std::string> Events;
};

TEST(MurkrunSdlSmoke, TheWindowStartsHearsSdlEventsAndClosesOnQuit) {
    // Dummy drivers keep SDL off any real display or sound card; the test skips where even these
    // cannot start.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto display = plat::Make_Sdl_Display("Murkhollow");
    if (!display) GTEST_SKIP() << "SDL video cannot start here";
    plat::Install_Display_Backend(std::move(display));
    TTemp_Folder folder;
    Write_Program_Folder(folder);
    // These global overrides are undone after the window's block, in reverse order, so later tests
    // see none of them.
    Set_Program_Folder_Override(folder.Path());
    Install_Message_Sink(Make_Window_Message_Sink());
    TEvent_Root* root = nullptr;
    {
        TDlg_Main window;
        // The window owns the root it builds; the raw pointer kept here is valid only inside this
        // block, where it is checked.
        window.Root_Factory = [&root] {
            auto r = std::make_unique<TEvent_Root>();
            root = r.get();
            return r;
        };
        ASSERT_TRUE(window.FormCreate());
        // All four events wait in SDL's queue before the loop starts; the loop takes them in
        // order, and the final SDL_QUIT closes the window.
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_RIGHT;
        e.button.x = e.button.y = 10;
        e.button.clicks = 1;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
        // The focus goes while the button is down: the window still hears its release.
        e = SDL_Event{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
        e = SDL_Event{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        Run_Main_Loop(window);
        EXPECT_TRUE(window.Is_Closed());
        // The lost focus leaves the application inactive.
        EXPECT_FALSE(window.Application_Active);
        ASSERT_NE(root, nullptr);
        // The right button arrives as 1 and Escape as key 27; the shift value 16 seen while the
        // button is held is gone by the release.
        EXPECT_EQ(root->Events, (std::vector<std::string>{"down 1 16", "key 27 16", "up 1 0"}));
    }
    Install_Message_Sink(nullptr);
    Set_Program_Folder_Override("");
    plat::Install_Display_Backend(nullptr);
}

// Splits on '\n' and drops one trailing '\r', so CRLF log lines compare as plain text; empty text
// gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(MurkrunHeadless, TheProgramReplaysAScriptIntoItsProgramFolder) {
    TTemp_Folder folder;
    Write_Program_Folder(folder);
    folder.Make_Folder("dumps");
    const std::string script = folder.Write("run.script", "start\nrun 200\ndump page.bmp\nshutdown\n");
    const std::string command = std::string(MURKRUN_PROGRAM) + " --headless --base " + folder.Path() +
                                " --script " + script + " --dump-dir " + folder.File("dumps");
    // std::system returns the shell's wait status, so 0 means the program exited with code 0.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.File("dumps/page.bmp")));
    const std::vector<std::string> log = Lines(folder.Read("log/MK_Log.txt"));
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log.front().find(" - New Execution "), std::string::npos);
    EXPECT_NE(log.back().find(" TDlg_Main.FormDestroy - End"), std::string::npos);
    // The stamp's tick count is the virtual clock's.
    EXPECT_NE(log.back().find(" 200 TDlg_Main.FormDestroy - End"), std::string::npos);

    // An unknown script command ends the run with code 1; its complaint on standard error is
    // discarded.
    const std::string bad = folder.Write("bad.script", "start\nfly away\n");
    const int status = std::system((std::string(MURKRUN_PROGRAM) + " --headless --base " + folder.Path() +
                                    " --script " + bad + " 2>/dev/null")
                                       .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // --base with no folder after it is refused.
    EXPECT_NE(std::system((std::string(MURKRUN_PROGRAM) + " --headless --base 2>/dev/null").c_str()), 0);
    // A seed is a whole number; anything else is a usage error.
    for (const auto& [seed, code] : {std::pair<std::string, int>{"7", 0}, {"-3", 2}, {"7x", 2}, {"", 2}}) {
        const int run = std::system((std::string(MURKRUN_PROGRAM) + " --headless --base " + folder.Path() +
                                     " --script " + script + " --seed '" + seed + "' 2>/dev/null")
                                        .c_str());
        EXPECT_EQ(WEXITSTATUS(run), code) << seed;
    }
}

} // namespace
