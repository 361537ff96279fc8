#include "platform/StopSignals.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace plat {

namespace {

volatile std::sig_atomic_t Requested = 0;

void On_Stop_Signal(int signal) {
    if (Requested) _exit(128 + signal);
    Requested = 1;
}

} // namespace

void Install_Stop_Signals() {
    struct sigaction action {};
    action.sa_handler = On_Stop_Signal;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a request must not make a file read or write of the game fail half-way.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
}

bool Stop_Requested() {
    return Requested != 0;
}

} // namespace plat
