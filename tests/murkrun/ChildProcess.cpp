/*
 * Starts a child program with an edited copy of this process's environment and, if asked, its
 * standard output and error sent to files. It then waits for the child within a deadline, or kills
 * and reaps it. The pid that Spawn_Child returns goes to Wait_For and Stop. Stop sets the caller's
 * pid to 0, so a second Stop does nothing. The other functions prepare runs: reading a file whole,
 * finding a program on PATH, and building a program folder.
 */
#include "tests/murkrun/ChildProcess.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The process's own environment, a null-terminated array of "NAME=value" strings, walked below to
// build the child's.
extern char** environ;

namespace {

// The name of a "NAME=value" entry, with its "=".
std::string Name_Of(const std::string& entry) {
    const size_t equals = entry.find('=');
    // An entry without "=" compares as its whole text plus "=", so "FOO" gives "FOO=" and matches
    // a Set entry "FOO=1".
    return equals == std::string::npos ? entry + "=" : entry.substr(0, equals + 1);
}

} // namespace

pid_t Spawn_Child(const std::vector<std::string>& args, const TChild_Environment& environment,
                  const std::string& stdout_file, const std::string& stderr_file) {
    std::vector<std::string> entries;
    for (char** v = environ; *v; ++v) {
        const std::string entry = *v;
        bool dropped = false;
        // Entries whose names appear in Set are dropped here and appended after the loop, so the
        // child gets one value per such name: the Set one.
        for (const std::string& mine : environment.Set) dropped |= Name_Of(entry) == Name_Of(mine);
        for (const std::string& name : environment.Removed) dropped |= Name_Of(entry) == name + "=";
        if (!dropped) entries.push_back(entry);
    }
    entries.insert(entries.end(), environment.Set.begin(), environment.Set.end());
    std::vector<char*> argv, envp;
    // The pointers point into args and entries, which must outlive the posix_spawn call below.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : entries) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!stdout_file.empty())
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdout_file.c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!stderr_file.empty())
        ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_file.c_str(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn, unlike posix_spawnp, does not search PATH, so args[0] must already be a path.
    const int failed = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : 0;
}

std::optional<int> Wait_For(pid_t pid, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + limit;
    for (;;) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs. A limit of 0 ms therefore checks
        // once and returns.
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        if (Clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Stop(pid_t& pid) {
    // Spawn_Child returns 0 on failure, so a child that never started is skipped.
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = 0;
}

std::string Read_Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Find_On_Path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    // Empty PATH entries are skipped, not taken as the current folder.
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0) return folder + "/" + name;
    return {};
}

void Make_Program_Folder(const TTemp_Folder& folder) {
    for (const char* name : {"Effects.txt", "Classes.txt", "Spells.txt"})
        folder.Write(std::string("Data/") + name,
                     Read_Text(std::string(MURK_SHIPPED_DATA_DIR) + "/Data/" + name));
    folder.Write("Data/Settings.txt", "Settings\r\n*BEGIN*\r\nGenerate Debug Log := TRUE\r\n*END*\r\n");
    folder.Make_Folder("log");
    std::filesystem::copy_file(MURKRUN_PROGRAM, folder.File("murkrun"));
}
