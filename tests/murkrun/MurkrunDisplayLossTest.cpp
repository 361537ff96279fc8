// The real program on an X server of its own (Xvfb): the server killed under the running game ends it
// within seconds, and SIGTERM and SIGHUP close it as its window's close does, with shut-down in order.
// Skipped only where Xvfb is not installed.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::string Find_On_Path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0) return folder + "/" + name;
    return {};
}

// Starts a program with this process's environment, the given variables replaced; 0 when it cannot start.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& variables) {
    std::vector<std::string> environment;
    for (char** v = environ; *v; ++v) {
        const std::string entry = *v;
        bool replaced = false;
        for (const std::string& mine : variables)
            replaced |= entry.compare(0, mine.find('=') + 1, mine, 0, mine.find('=') + 1) == 0;
        if (!replaced) environment.push_back(entry);
    }
    environment.insert(environment.end(), variables.begin(), variables.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : 0;
}

// The child's wait status once it has ended within the time; nothing when it still runs.
std::optional<int> Wait_For(pid_t pid, std::chrono::milliseconds limit) {
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        if (Clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(20ms);
    }
}

void Stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

// An X server on a display number it picks itself, gone with the object.
class TX_Server {
public:
    explicit TX_Server(const std::string& program) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        Pid = Spawn({program, "-displayfd", std::to_string(ends[1]), "-screen", "0", "800x600x24",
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

std::string Read_Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A program folder of its own: the program beside the few data files start-up needs, the log on.
void Make_Program_Folder(const TTemp_Folder& folder) {
    for (const char* name : {"Effects.txt", "Classes.txt", "Spells.txt"})
        folder.Write(std::string("Data/") + name,
                     Read_Text(std::string(MURK_SHIPPED_DATA_DIR) + "/Data/" + name));
    folder.Write("Data/Settings.txt", "Settings\r\n*BEGIN*\r\nGenerate Debug Log := TRUE\r\n*END*\r\n");
    folder.Make_Folder("log");
    // The program finds its data beside itself.
    std::filesystem::copy_file(MURKRUN_PROGRAM, folder.File("murkrun"));
}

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
        pid_t game = Spawn({folder.File("murkrun")},
                           {"DISPLAY=" + server.Display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                            "WAYLAND_DISPLAY=", "XDG_CONFIG_HOME=" + folder.File("config"),
                            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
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
