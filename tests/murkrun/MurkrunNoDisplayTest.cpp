// The real program started where no display can show its window: it says so in one line and ends at once
// instead of running unseen; --help and a switch it does not know print the usage and open nothing; and a
// video driver the user names himself in SDL_VIDEODRIVER runs as asked, closed by SIGTERM.
#include "tests/murkrun/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct TRun {
    bool Ended = false; // within the time
    int Exit_Code = -1; // -1 when it did not exit by itself
    std::string Out, Err;
};

// The variables of a machine with no display at all.
const std::vector<std::string> No_Display = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

// Under the sanitizers, for a child that starts SDL's video: SDL's start-up goes through D-Bus, whose
// library keeps allocations to the end of the process. The game's own memory is checked by the headless
// tests.
const std::string Sdl_Leaks_Unchecked = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

class TNo_Display : public testing::Test {
protected:
    void SetUp() override { Make_Program_Folder(Folder); }

    // Runs the program with the arguments, its environment without any display, the variables set on top.
    TRun Run(const std::vector<std::string>& args, const std::vector<std::string>& variables = {},
             std::chrono::milliseconds limit = 2s) {
        std::vector<std::string> argv = {Folder.File("murkrun")};
        argv.insert(argv.end(), args.begin(), args.end());
        // A runtime folder of its own: no Wayland compositor of the machine's is ever reached.
        TChild_Environment environment{{"XDG_CONFIG_HOME=" + Folder.File("config"), "SDL_AUDIODRIVER=dummy",
                                        "XDG_RUNTIME_DIR=" + Folder.Make_Folder("runtime")},
                                       No_Display};
        environment.Set.insert(environment.Set.end(), variables.begin(), variables.end());
        pid_t game = Spawn_Child(argv, environment, Folder.File("out.txt"), Folder.File("err.txt"));
        TRun run;
        if (game == 0) return run;
        const std::optional<int> status = Wait_For(game, limit);
        if (!status) Stop(game);
        run.Ended = status.has_value();
        if (status && WIFEXITED(*status)) run.Exit_Code = WEXITSTATUS(*status);
        run.Out = Read_Text(Folder.File("out.txt"));
        run.Err = Read_Text(Folder.File("err.txt"));
        return run;
    }

    std::string Log() const { return Read_Text(Folder.File("log/MK_Log.txt")); }

    TTemp_Folder Folder;
};

TEST_F(TNo_Display, TheGameSaysSoInOneLineAndEndsAtOnce) {
    const struct {
        const char* Name;
        std::vector<std::string> Args;
        std::vector<std::string> Variables;
        bool Sdl_Falls_Back; // SDL goes through its own list of drivers, down to the graphics card's
    } cases[] = {
        {"no display variable", {}, {}, false},
        {"display variables empty", {}, {"DISPLAY=", "WAYLAND_DISPLAY="}, false},
        {"the map generator", {"-MapGen"}, {}, false},
        {"the tile editor, twice the area", {"-tilegen", "-WIDTH2", "-Height2"}, {}, false},
        // The cases below start SDL's video: the leak check is off for them (the ones above keep it).
        // A display named with nothing behind it: SDL is offered only that display's driver, so it neither
        // falls back to one that draws into memory nor tries others that write their own complaints.
        {"no X server behind DISPLAY", {}, {"DISPLAY=:64999", Sdl_Leaks_Unchecked}, false},
        // An empty SDL_VIDEODRIVER names no driver, yet SDL then ignores the drivers offered and tries its
        // own list down to "offscreen": refused once SDL has chosen it.
        {"empty SDL_VIDEODRIVER", {}, {"SDL_VIDEODRIVER=", "DISPLAY=:64999", Sdl_Leaks_Unchecked}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Where the machine has a graphics card of its own, SDL could open the window on its console.
        if (c.Sdl_Falls_Back && std::filesystem::exists("/dev/dri")) continue;
        const Clock::time_point start = Clock::now();
        const TRun run = Run(c.Args, c.Variables);
        ASSERT_TRUE(run.Ended) << "still running after 2 s";
        EXPECT_LT(Clock::now() - start, 2s);
        EXPECT_EQ(run.Exit_Code, 1);
        EXPECT_EQ(run.Out, "");
        ASSERT_FALSE(run.Err.empty());
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;
        EXPECT_EQ(run.Err.rfind("murkrun: ", 0), 0u) << run.Err;
    }
    // The line names what is missing.
    EXPECT_NE(Run({}).Err.find("DISPLAY"), std::string::npos);
}

TEST_F(TNo_Display, HelpAndUnknownSwitchesPrintTheUsageAndOpenNothing) {
    const struct {
        std::vector<std::string> Args;
        int Exit_Code;
    } cases[] = {
        {{"--help"}, 0},
        {{"-h"}, 0},
        {{"-TileGen", "-H"}, 0},
        {{"--headless", "--help"}, 0},
        {{"-nonsense"}, 2},
        {{"/mapgen"}, 2},
        {{"mapgen"}, 2},
        {{"-mapgen", "--tilegen"}, 2},
        {{"--headless", "--nonsense", "x"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        const TRun run = Run(c.Args);
        ASSERT_TRUE(run.Ended) << "still running after 2 s";
        EXPECT_EQ(run.Exit_Code, c.Exit_Code);
        // Help on standard output, an error's usage on standard error; the other stays empty.
        const std::string& usage = c.Exit_Code == 0 ? run.Out : run.Err;
        EXPECT_EQ(c.Exit_Code == 0 ? run.Err : run.Out, "");
        EXPECT_EQ(usage.rfind("usage: murkrun", 0), 0u) << usage;
        for (const char* option : {"-mapgen", "-tilegen", "-width2", "-height2", "--headless", "--base DIR",
                                   "--script FILE", "--dump-dir DIR", "--seed N", "--help", "-h"})
            EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // Not one of them started a run: the log holds no banner.
    EXPECT_EQ(Log().find("New Execution"), std::string::npos) << Log();
}

TEST_F(TNo_Display, AVideoDriverTheUserNamesRunsAsAsked) {
    std::vector<std::string> argv = {Folder.File("murkrun")};
    pid_t game = Spawn_Child(argv,
                             {{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                               "XDG_CONFIG_HOME=" + Folder.File("config"), Sdl_Leaks_Unchecked},
                              {"DISPLAY", "WAYLAND_DISPLAY"}},
                             "", Folder.File("err.txt"));
    ASSERT_NE(game, 0);
    const std::string started = "TDlg_Main.FormCreate - End", ended = "TDlg_Main.FormDestroy - End";
    const Clock::time_point limit = Clock::now() + 30s;
    while (Log().find(started) == std::string::npos && Clock::now() < limit && !Wait_For(game, 50ms))
        ;
    if (Log().find(started) == std::string::npos) Stop(game);
    ASSERT_NE(Log().find(started), std::string::npos) << Read_Text(Folder.File("err.txt"));
    std::this_thread::sleep_for(300ms);
    const std::optional<int> early = Wait_For(game, 0ms);
    if (early) game = 0;
    ASSERT_FALSE(early) << "the game ended by itself: " << Read_Text(Folder.File("err.txt"));

    ::kill(game, SIGTERM);
    const std::optional<int> status = Wait_For(game, 5s);
    if (!status) Stop(game);
    ASSERT_TRUE(status) << "the game still runs 5 s after SIGTERM";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_NE(Log().find(ended), std::string::npos);
}

} // namespace
