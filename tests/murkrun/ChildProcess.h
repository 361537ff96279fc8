// The real program run as a child process, as a person or a desktop starts it: its environment edited,
// its output caught in files, its end waited for within a time.
#pragma once

#include "tests/support/TempFolder.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// How the child's environment differs from this process's.
struct TChild_Environment {
    std::vector<std::string> Set;     // "NAME=value", replacing any value this process has
    std::vector<std::string> Removed; // names the child does not get at all
};

// Starts args[0] with the arguments; its standard output and error go into the files when they are named
// (else they are this process's). 0 when it cannot start.
pid_t Spawn_Child(const std::vector<std::string>& args, const TChild_Environment& environment,
                  const std::string& stdout_file = "", const std::string& stderr_file = "");

// The child's wait status once it has ended within the time; nothing when it still runs.
std::optional<int> Wait_For(pid_t pid, std::chrono::milliseconds limit);

// Kills the child if it still runs and reaps it.
void Stop(pid_t& pid);

// A file's bytes; empty when it cannot be read.
std::string Read_Text(const std::string& path);

// A program on PATH; empty when there is none.
std::string Find_On_Path(const std::string& name);

// A program folder of its own: a copy of the program beside the few data files start-up needs, the log on
// (log/MK_Log.txt). The program finds its data beside itself.
void Make_Program_Folder(const TTemp_Folder& folder);
