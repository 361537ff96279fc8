/*
 * Keeps the installed display-flag sink with a do-nothing fallback, and holds the recorder's
 * bitmap step.
 */
#include "core/seams/DisplayFlagSeam.h"

#include "core/world/MapMain.h"

namespace {
std::shared_ptr<TDisplay_Flag_Sink> Installed_Sink;
}

// Logs the map's file name and answers the preset Answer, so a test can make the sheet build fail.
bool TRecording_Display_Flag_Sink::Load_Map_Bitmaps(TMap& map) {
    Calls.push_back("bitmaps " + map.File_Name);
    return Answer;
}

TDisplay_Flag_Sink& Display_Flag_Sink() {
    if (Installed_Sink) return *Installed_Sink;
    static TNo_Display_Flag_Sink fallback;
    return fallback;
}

bool Display_Flag_Sink_Installed() {
    return Installed_Sink != nullptr;
}

void Install_Display_Flag_Sink(std::shared_ptr<TDisplay_Flag_Sink> sink) {
    Installed_Sink = std::move(sink);
}
