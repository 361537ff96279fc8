/*
 * Keeps the installed sound sink, handing out a static TSilent_Sound_Sink whenever no sink has
 * been installed.
 */
#include "core/seams/SoundSeam.h"

namespace {
std::shared_ptr<TSound_Sink> Installed_Sink;
}

TSound_Sink& Sound_Sink() {
    if (Installed_Sink) return *Installed_Sink;
    static TSilent_Sound_Sink fallback;
    return fallback;
}

bool Sound_Sink_Installed() {
    return Installed_Sink != nullptr;
}

void Install_Sound_Sink(std::shared_ptr<TSound_Sink> sink) {
    Installed_Sink = std::move(sink);
}
