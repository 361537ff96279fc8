#include "ui/screen/WorldSeams.h"

#include "core/creature/CharClass.h"
#include "core/creature/Damage.h"
#include "core/data/DebugLog.h"
#include "core/module/Module.h"
#include "core/seams/ActionHooks.h"
#include "core/seams/BusyCursorSeam.h"
#include "core/seams/DisplayFlagSeam.h"
#include "core/seams/DisplaySeam.h"
#include "core/seams/Messages.h"
#include "core/seams/ProgressSeam.h"
#include "core/seams/SoundSeam.h"
#include "core/seams/WorldEvents.h"
#include "core/world/MapMain.h"
#include "generation/GeneratorActionHooks.h"
#include "generation/RndClassStore.h"
#include "media/DisplayObject.h"
#include "media/Sounds.h"
#include "platform/AudioBackend.h"
#include "platform/DisplayBackend.h"
#include "ui/screen/DCMain.h"
#include "ui/screen/DlgMain.h"

#include <cstdio>

namespace {

// Without the window, or before its root control exists, a message goes to the log, standard error and a
// platform box, so start-up failures are seen.
void Report_Without_Window(const std::string& caption, const std::string& text) {
    Log("General", caption + ": " + text);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    plat::Display_Backend().Message_Box(caption, text);
}

class TWindow_Message_Sink : public TMessage_Sink {
public:
    void Show_Message(const std::string& caption, const std::string& text) override {
        if (TDlg_Main* form = Main_Form(); form && form->Get_Main_Window())
            form->Show_Message(caption, text);
        else
            Report_Without_Window(caption, text);
    }
    void Show_Error_List(const TString_List& list, const std::string& heading,
                         const std::string& file_name) override {
        if (TDlg_Main* form = Main_Form(); form && form->Get_Main_Window()) {
            form->Show_Error_List(list, heading, file_name);
            return;
        }
        std::string text = heading + " " + file_name;
        for (const std::string& line : list) text += "\n" + line;
        Report_Without_Window("Error", text);
    }
};

class TWindow_Progress_Sink : public TProgress_Sink {
public:
    void Open_Progress(const std::string& caption) override {
        if (TDC_Main* root = Get_Main_Window()) root->Open_Progress(caption);
    }
    void Set_Progress_Caption(const std::string& caption) override {
        if (TDC_Main* root = Get_Main_Window()) root->Set_Progress_Caption(caption);
    }
    void Set_Progress(int32_t percent) override {
        if (TDC_Main* root = Get_Main_Window()) root->Set_Progress(percent);
    }
    void Close_Progress() override {
        if (TDC_Main* root = Get_Main_Window()) root->Close_Progress();
    }
};

class TWindow_Display_Flag_Sink : public TDisplay_Flag_Sink {
public:
    void Set_Hide_Held_Item(bool hide) override {
        if (TDisplay_Object* display = Display_Object()) display->Pointer_Hidden = hide ? 1 : 0;
    }
    // Drawing stays suspended while the sheets are rebuilt: a progress box that draws a frame meanwhile
    // must not show the map with half its pictures.
    bool Load_Map_Bitmaps(TMap& map) override {
        TDisplay_Object* display = Display_Object();
        if (!display) return true;
        const auto suppressed = display->Drawing_Suppressed;
        display->Drawing_Suppressed = 1;
        const bool loaded = display->Load_Map_Bitmaps(map);
        display->Drawing_Suppressed = suppressed;
        return loaded;
    }
};

// File work shows the system's busy pointer over the window.
class TWindow_Busy_Cursor_Sink : public TBusy_Cursor_Sink {
public:
    void Show_Busy_Cursor() override { plat::Display_Backend().Set_Busy_Cursor(true); }
    void Show_Normal_Cursor() override { plat::Display_Backend().Set_Busy_Cursor(false); }
};

struct TSeam {
    const char* Name;
    bool (*Installed)();
};

// In the order Install_World_Seams installs them.
const TSeam Seams[] = {
    {"message sink", Message_Sink_Installed},
    {"progress sink", Progress_Sink_Installed},
    {"display flag sink", Display_Flag_Sink_Installed},
    {"busy cursor sink", Busy_Cursor_Sink_Installed},
    {"display sink", Display_Sink_Installed},
    {"sound sink", Sound_Sink_Installed},
    {"action hooks", [] { return Action_Hooks() != nullptr; }},
    {"store restocker", [] { return static_cast<bool>(Store_Restocker()); }},
    {"world events", World_Events::Installed},
    {"class name lookup", Class_Name_Lookup_Installed},
};

} // namespace

std::shared_ptr<TMessage_Sink> Make_Window_Message_Sink() {
    return std::make_shared<TWindow_Message_Sink>();
}

void Install_World_Seams() {
    Install_Message_Sink(Make_Window_Message_Sink());
    Install_Progress_Sink(std::make_shared<TWindow_Progress_Sink>());
    Install_Display_Flag_Sink(std::make_shared<TWindow_Display_Flag_Sink>());
    Install_Busy_Cursor_Sink(std::make_shared<TWindow_Busy_Cursor_Sink>());
    // Draws through whichever display object the program holds at the time of the call.
    Install_Display_Sink(std::make_shared<TDisplay_Object_Sink>());
    // The sound system on the platform's audio device; the intro starts it and its music.
    Install_Sounds(std::make_shared<TSounds>(plat::Audio_Backend()));
    // Traps from the module's trap groups, summoned creatures from the summoning classes.
    Install_Generator_Action_Hooks();
    // Every map the game loads has its stores stocked anew from the store classes of its module.
    Install_Store_Restocker();
    // A creature with an event id that dies reaches the running module's events.
    Connect_Module_Events();
    // Requirement texts name character classes by index.
    Install_Class_Name_Lookup();
}

void Remove_World_Seams() {
    Install_Progress_Sink(nullptr);
    Install_Display_Flag_Sink(nullptr);
    Install_Busy_Cursor_Sink(nullptr);
    Install_Display_Sink(nullptr);
    Install_Sounds(nullptr);
    Install_Action_Hooks(nullptr);
    Set_Store_Restocker(nullptr);
    World_Events::Install(nullptr);
    Set_Class_Name_Lookup(nullptr);
}

std::vector<std::string> Missing_World_Seams() {
    std::vector<std::string> missing;
    for (const TSeam& seam : Seams)
        if (!seam.Installed()) missing.push_back(seam.Name);
    return missing;
}

std::vector<std::string> World_Seam_Names() {
    std::vector<std::string> names;
    for (const TSeam& seam : Seams) names.push_back(seam.Name);
    return names;
}
