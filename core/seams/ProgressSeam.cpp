/*
 * Keeps the installed progress sink; with none, a static do-nothing sink answers every progress
 * call.
 */
#include "core/seams/ProgressSeam.h"

namespace {
std::shared_ptr<TProgress_Sink> Installed_Sink;
}

TProgress_Sink& Progress_Sink() {
    if (Installed_Sink) return *Installed_Sink;
    static TNo_Progress_Sink fallback;
    return fallback;
}

bool Progress_Sink_Installed() {
    return Installed_Sink != nullptr;
}

void Install_Progress_Sink(std::shared_ptr<TProgress_Sink> sink) {
    Installed_Sink = std::move(sink);
}
