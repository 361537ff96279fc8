// The world model's seams through the real start-up: every one is the program's own implementation once the
// window has started, shut-down takes them out (the message sink stays), and a start-up that leaves one
// empty names it in the log and a box, closes the window and ends a script with an error.
#include "ui/screen/WorldSeams.h"
#include "core/creature/CharClass.h"
#include "core/creature/Damage.h"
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
#include "platform/DisplayBackend.h"
#include "tests/ui/MainWindowFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A root that keeps what the progress sink hands it.
class TProgress_Root : public TDC_Main {
public:
    // Records "open" plus the caption, and each percent, so the progress row can prove that the
    // sink reached this root.
    void Open_Progress(const std::string& caption) override { Calls.push_back("open " + caption); }
    void Set_Progress(int32_t percent) override { Calls.push_back(std::to_string(percent)); }
    std::vector<std::string> Calls;
};

// One seam of the check: its name, whether the program's own implementation answers (with the game started
// on a TProgress_Root), and how a start-up could leave it empty.
struct TSeam_Row {
    // The seam's name, which the log line and the error box use.
    std::string Name;
    // Answers true only when the installed seam behaves as the program's own implementation.
    std::function<bool(HeadlessGame&, TProgress_Root&)> Is_The_Programs;
    // Installs an empty seam in place of this one.
    std::function<void()> Empty;
};

// The rows must stay in the order World_Seam_Names() gives, with the message sink first, because
// the shut-down check drops the first name as the seam that survives.
std::vector<TSeam_Row> Seam_Rows() {
    return {
        {"message sink",
         [](HeadlessGame& game, TProgress_Root&) {
             // The program's message sink opens a window that can be found by the name "Message
             // Dlg".
             Show_Message("Caption", "text");
             return game.find("Message Dlg") != nullptr;
         },
         [] { Install_Message_Sink(nullptr); }},
        {"progress sink",
         [](HeadlessGame&, TProgress_Root& root) {
             Progress_Sink().Open_Progress("Work");
             Progress_Sink().Set_Progress(40);
             return root.Calls == std::vector<std::string>{"open Work", "40"};
         },
         [] { Install_Progress_Sink(nullptr); }},
        {"display flag sink",
         [](HeadlessGame&, TProgress_Root&) {
             // Hiding the held item must set the display object's Pointer_Hidden to 1 and showing
             // it must set 0, which also leaves the display as it was.
             Display_Flag_Sink().Set_Hide_Held_Item(true);
             const bool hidden = Display_Object() && Display_Object()->Pointer_Hidden == 1;
             Display_Flag_Sink().Set_Hide_Held_Item(false);
             return hidden && Display_Object()->Pointer_Hidden == 0;
         },
         [] { Install_Display_Flag_Sink(nullptr); }},
        {"busy cursor sink",
         [](HeadlessGame& game, TProgress_Root&) {
             Busy_Cursor_Sink().Show_Busy_Cursor();
             // Exactly one busy-cursor call, a showing one, must reach the headless display.
             return game.display().Busy_Cursor_Calls == std::vector<bool>{true};
         },
         [] { Install_Busy_Cursor_Sink(nullptr); }},
        {"display sink",
         [](HeadlessGame&, TProgress_Root&) { return dynamic_cast<TDisplay_Object_Sink*>(&Display_Sink()); },
         [] { Install_Display_Sink(nullptr); }},
        {"sound sink",
         [](HeadlessGame&, TProgress_Root&) {
             // The sound sink must be the sounds object itself, not some other sink.
             return Sounds_Installed() && &Sound_Sink() == static_cast<TSound_Sink*>(&Sounds());
         },
         [] { Install_Sound_Sink(nullptr); }},
        {"action hooks",
         [](HeadlessGame&, TProgress_Root&) {
             return dynamic_cast<TGenerator_Action_Hooks*>(Action_Hooks()) != nullptr;
         },
         [] { Install_Action_Hooks(nullptr); }},
        {"store restocker",
         [](HeadlessGame&, TProgress_Root&) {
             // target gives null when the stored callable is not a plain function pointer of that
             // type, so a lambda or any other callable fails the check.
             const auto* target = Store_Restocker().target<void (*)(TMap&)>();
             return target && *target == &Restock_Map_Stores;
         },
         [] { Set_Store_Restocker(nullptr); }},
        {"world events",
         [](HeadlessGame&, TProgress_Root&) {
             // A death with the event id reaches the running module's events.
             TModule_Event event;
             event.Enabled = true;
             // A trigger on a killed monster with id 77 in its fifth field, plus an end-game
             // result to count.
             event.Triggers.push_back({Trigger_Monster_Killed, 0, 0, 0, 77, 0, 0, 0, 0});
             TModule_Event_Result end;
             end.Result_Type = Result_End_Game;
             event.Results.push_back(end);
             Module()->Events.Events.push_back(event);
             World_Events::Monster_Killed(77);
             // The result is counted once the event has fired through the installed world events.
             return Module()->Events.Get_Return_Result_Count() == 1;
         },
         [] { World_Events::Install(nullptr); }},
        {"class name lookup",
         [](HeadlessGame&, TProgress_Root&) {
             // Class 1 must exist and have a name, and the lookup must give that same name.
             return Get_Class(1) && !Get_Class(1)->Name.empty() &&
                    Character_Class_Name(1) == Get_Class(1)->Name;
         },
         [] { Set_Class_Name_Lookup(nullptr); }},
    };
}

std::vector<std::string> Names_Of(const std::vector<TSeam_Row>& rows) {
    std::vector<std::string> names;
    for (const TSeam_Row& row : rows) names.push_back(row.Name);
    return names;
}

TEST_F(TMain_Window_Test, StartUpInstallsTheProgramsOwnImplementationOfEverySeam) {
    const std::vector<TSeam_Row> rows = Seam_Rows();
    EXPECT_EQ(World_Seam_Names(), Names_Of(rows));
    TProgress_Root* root = nullptr;
    // The factory keeps a raw pointer to the root it makes, while the game takes ownership of it.
    Game->Root_Factory = [&root] {
        auto made = std::make_unique<TProgress_Root>();
        root = made.get();
        return made;
    };
    ASSERT_TRUE(Game->start());
    ASSERT_NE(root, nullptr);
    // After start-up, no seam is missing.
    EXPECT_EQ(Missing_World_Seams(), std::vector<std::string>{});
    for (const TSeam_Row& row : rows) EXPECT_TRUE(row.Is_The_Programs(*Game, *root)) << row.Name;

    // Shut-down takes them out; messages still reach the log and a box.
    Game->shutdown();
    std::vector<std::string> removed = Names_Of(rows);
    // The first row, the message sink, is the only seam that shut-down leaves in place.
    removed.erase(removed.begin());
    EXPECT_EQ(Missing_World_Seams(), removed);
    EXPECT_TRUE(Message_Sink_Installed());
}

TEST_F(TMain_Window_Test, AStartUpThatLeavesASeamEmptyNamesItAndStops) {
    for (const TSeam_Row& row : Seam_Rows()) {
        SCOPED_TRACE(row.Name);
        // The previous game is destroyed before the new one is made, so two games never share the
        // global seams.
        Game.reset();
        Game = std::make_unique<HeadlessGame>(Folder.Path());
        // Installs every seam and then empties only this row's one, so each run has exactly one
        // missing.
        Game->Seams_Installer = [&row] {
            Install_World_Seams();
            row.Empty();
        };
        std::string error;
        EXPECT_FALSE(Game->Run_Script("start\nrun 100\n", "", error));
        EXPECT_EQ(error, "line 1: start: start-up failed");
        EXPECT_TRUE(Game->closed());
        EXPECT_EQ(Game->boxes(),
                  std::vector<std::string>{"Error: The program is incomplete: nothing is installed for the " +
                                           row.Name + "."});
        // Exactly one "Missing seam" line is expected in the log, and it names only this seam.
        const std::vector<std::string> missing = {"  Missing seam: " + row.Name};
        std::vector<std::string> logged;
        for (const std::string& line : Lines_Of("DlgMain"))
            if (line.rfind("  Missing seam: ", 0) == 0) logged.push_back(line);
        EXPECT_EQ(logged, missing);
        // No root was made; what was made is freed, to the log's last line.
        EXPECT_EQ(std::count(Game->log().begin(), Game->log().end(), "DlgMain:   TDC_Main.create"), 0);
        EXPECT_EQ(Game->log().back(), "DlgMain: TDlg_Main.FormDestroy - End");
        EXPECT_EQ(Display_Object(), nullptr);
        // Puts the window's message sink back, because the message-sink row empties it and the
        // later rows and tests expect one.
        Install_Message_Sink(Make_Window_Message_Sink());
    }
}

} // namespace
