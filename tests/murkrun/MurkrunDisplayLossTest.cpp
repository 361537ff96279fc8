// The real program on an X server of its own (Xvfb): the server killed under the running game ends it
// within seconds, and SIGTERM and SIGHUP close it as its window's close does, with shut-down in order.
// Skipped only where Xvfb is not installed.
#include "tests/murkrun/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// An X server on a display number it picks itself, gone with the object.
class TX_Server {
public:
    explicit TX_Server(const std::string& program) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        Pid = Spawn_Child({program, "-displayfd", std::to_string(ends[1]), "-screen", "0", "800x600x24",
                           "-nolisten", "tcp", "-noreset"},
                          {});
        ::close(ends[1]);
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd wait{ends[0], POLLIN, 0};
        char c = 0;
        while (Pid && ::poll(&wait, 1, 10000) == 1 && ::read(ends[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(ends[0]);
        if (!number.empty()) Display = ":" + number;
    }
    ~TX_Server() { Stop(Pid); }
    TX_Server(const TX_Server&) = delete;
    TX_Server& operator=(const TX_Server&) = delete;

    pid_t Pid = 0;
    std::string Display; // empty when the server did not start
};

TEST(MurkrunDisplay, TheServerGoneEndsTheGameAndStopSignalsCloseIt) {
    const std::string xvfb = Find_On_Path("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    TTemp_Folder folder;
    Make_Program_Folder(folder);
    const std::string started = "TDlg_Main.FormCreate - End", ended = "TDlg_Main.FormDestroy - End";

    struct TCase {
        const char* Name;
        int Signal; // sent to the game; 0: the X server is killed instead
        int Exit_Code;
        bool Shuts_Down; // shut-down ran to its end, in order
    };
    const TCase cases[] = {
        {"server killed", 0, 1, false},
        {"SIGTERM", SIGTERM, 0, true},
        {"SIGHUP", SIGHUP, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TX_Server server(xvfb);
        ASSERT_FALSE(server.Display.empty()) << "Xvfb did not start";
        std::filesystem::remove(folder.File("log/MK_Log.txt"));
        // Under the sanitizers the leak check is off for this child: SDL's X11 start-up goes through D-Bus,
        // whose library keeps allocations to the end of the process. The game's own memory is checked by
        // the headless tests.
        // No SDL_VIDEODRIVER: the game picks X from DISPLAY itself, as on a person's desktop.
        pid_t game =
            Spawn_Child({folder.File("murkrun")}, {{"DISPLAY=" + server.Display, "SDL_AUDIODRIVER=dummy",
                                                    "XDG_CONFIG_HOME=" + folder.File("config"),
                                                    "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"},
                                                   {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}});
        ASSERT_NE(game, 0);
        // Start-up done, then a few frames drawn on the server.
        const Clock::time_point limit = Clock::now() + 30s;
        while (Read_Text(folder.File("log/MK_Log.txt")).find(started) == std::string::npos &&
               Clock::now() < limit && !Wait_For(game, 50ms))
            ;
        ASSERT_NE(Read_Text(folder.File("log/MK_Log.txt")).find(started), std::string::npos);
        std::this_thread::sleep_for(500ms);
        ASSERT_FALSE(Wait_For(game, 0ms)) << "the game ended by itself";

        if (c.Signal)
            ::kill(game, c.Signal);
        else
            Stop(server.Pid);
        const std::optional<int> status = Wait_For(game, 3s);
        if (!status) Stop(game);
        ASSERT_TRUE(status) << "the game still runs 3 s later";
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), c.Exit_Code);
        const std::string log = Read_Text(folder.File("log/MK_Log.txt"));
        EXPECT_EQ(log.find(ended) != std::string::npos, c.Shuts_Down)
            << log.substr(log.size() > 300 ? log.size() - 300 : 0);
    }
}

} // namespace
