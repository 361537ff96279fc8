/*
 * Keeps the installed busy-cursor sink, falling back to a do-nothing sink when none is installed.
 */
#include "core/seams/BusyCursorSeam.h"

namespace {
std::shared_ptr<TBusy_Cursor_Sink> Installed_Sink;
}

TBusy_Cursor_Sink& Busy_Cursor_Sink() {
    if (Installed_Sink) return *Installed_Sink;
    // Built once on first use and shared by every caller without an installed sink.
    static TNo_Busy_Cursor_Sink fallback;
    return fallback;
}

bool Busy_Cursor_Sink_Installed() {
    return Installed_Sink != nullptr;
}

void Install_Busy_Cursor_Sink(std::shared_ptr<TBusy_Cursor_Sink> sink) {
    Installed_Sink = std::move(sink);
}
