#include "tests/support/CoreTestSupport.h"

#include "core/base/Profile.h"
#include "core/creature/CharClass.h"
#include "core/creature/Spells.h"
#include "core/data/GameOptions.h"
#include "core/data/GlobalFuncs.h"
#include "core/data/Path.h"
#include "core/module/Module.h"
#include "core/world/DisplayEffects.h"
#include "core/world/MapMain.h"

// The previous base folder is saved so that TearDown can put it back. The sinks stay held by the
// fixture so that tests can read what was recorded. Seeding with 1 makes random draws repeat from
// run to run.
void TProgram_Folder_Test::SetUp() {
    Saved_Base = Base_Folder();
    Set_Base_Folder(Folder.Path());
    Install_Path_Settings(std::make_unique<TPath_Settings>());
    Messages = std::make_shared<TRecording_Message_Sink>();
    Install_Message_Sink(Messages);
    Sounds = std::make_shared<TRecording_Sound_Sink>();
    Install_Sound_Sink(Sounds);
    Progress = std::make_shared<TRecording_Progress_Sink>();
    Install_Progress_Sink(Progress);
    Cursor = std::make_shared<TRecording_Busy_Cursor_Sink>();
    Install_Busy_Cursor_Sink(Cursor);
    Display_Flags = std::make_shared<TRecording_Display_Flag_Sink>();
    Install_Display_Flag_Sink(Display_Flags);
    Set_Run_Profile(TRun_Profile::Game);
    Seed_Random(1);
}

// Undoes SetUp in reverse order and resets the run profile, in case a test changed it.
void TProgram_Folder_Test::TearDown() {
    Set_Run_Profile(TRun_Profile::Game);
    Install_Display_Flag_Sink(nullptr);
    Install_Busy_Cursor_Sink(nullptr);
    Install_Progress_Sink(nullptr);
    Install_Sound_Sink(nullptr);
    Install_Message_Sink(nullptr);
    Install_Path_Settings(nullptr);
    Set_Base_Folder(Saved_Base);
}

// Clears the player, module and map before freeing options, class info, spells and display
// effects.
TWorld_Globals_Scope::~TWorld_Globals_Scope() {
    Set_Player(nullptr);
    Install_Module(nullptr);
    Install_Current_Map(nullptr);
    Free_Game_Options();
    Free_Class_Info();
    Free_Master_Spells();
    Free_Display_Effects();
}

// Applies the changes to a copy of keys. A key already present keeps its place and takes the new
// value, "<drop>" erases it, and a new key is appended in the order of the changes. Only the first
// match changes. For example, {A=1,B=2} with {B=<drop>, C=3} gives {A=1,C=3}, and dropping an
// absent key does nothing.
TKeys With(TKeys keys, const TKeys& changes) {
    for (const auto& [key, value] : changes) {
        bool found = false;
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            if (it->first != key) continue;
            found = true;
            if (value == "<drop>")
                keys.erase(it);
            else
                it->second = value;
            // Leaving here also keeps the erased iterator from being advanced.
            break;
        }
        if (!found && value != "<drop>") keys.emplace_back(key, value);
    }
    return keys;
}

std::string Data_File_Text(const std::vector<TKeys>& records, const std::string& title) {
    // For example, the title "T" and one record {Name=Floor} give "T\r\n*BEGIN*\r\n\r\n\r\nName :=
    // Floor\r\n*END*\r\n". Further records follow after a blank line.
    std::string text = title + "\r\n*BEGIN*\r\n\r\n\r\n";
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0) text += "\r\n";
        for (const auto& [key, value] : records[i]) text += key + " := " + value + "\r\n";
    }
    return text + "*END*\r\n";
}

// Builds a full terrain record. Open sets land and air movement and normal vision to TRUE, the
// other flags are always FALSE, counts and ids are 0 and the texts are empty.
TKeys Terrain_Keys(const std::string& name, const std::string& id, const std::string& picture, bool open) {
    TKeys keys = {{"Name", name},
                  {"ID", id},
                  {"Terrain Category", "floor"},
                  {"Picture Filename L1", picture},
                  {"Sight Side Hidden", "None"},
                  {"Sight Hidden Layer", "3"},
                  {"Overview Color", "1,2,3"},
                  {"Damage Firing FX", "None"},
                  {"Next Terrain Action", "None"}};
    for (const char* key : {"Movement Flag Land", "Movement Flag Air", "Vision Flag Normal"})
        keys.emplace_back(key, open ? "TRUE" : "FALSE");
    for (const char* key : {"Movement Flag Water", "Movement Flag Ethereal", "Display Chest Window"})
        keys.emplace_back(key, "FALSE");
    for (const char* key :
         {"Next Animated Terrain ID", "Light Radius Generated", "Style", "Damage Amount Min",
          "Damage Amount Max", "Damage Maximum Range", "Next Terrain ID 1", "Next Terrain ID 2",
          "Next Terrain ID 3", "Next Terrain ID 4", "Number of Duplicate Terrains",
          "Number of Locked Key Groups"})
        keys.emplace_back(key, "0");
    for (const char* key : {"Description", "Picture Filename L2", "Picture Filename L3",
                            "Next Terrain Sound File", "Locked Terrain Group", "Trapped Terrain Group"})
        keys.emplace_back(key, "");
    return keys;
}

// Floor (id 1) can be walked on and seen through, and Wall (id 2) cannot.
std::string Floor_And_Wall_Terrain_File() {
    return Data_File_Text(
        {Terrain_Keys("Floor", "1", "Floor.bmp", true), Terrain_Keys("Wall", "2", "Wall.bmp", false)});
}

// The lookup clears value first, so a missing field leaves it empty. It returns false and logs
// "missing <name>" only when report_missing is set. Both callbacks capture this, so the reader
// must not outlive the record.
TField_Reader TFake_Record::Reader() {
    return {[this](const std::string& name, std::string& value, bool report_missing) {
                value.clear();
                const auto found = Fields.find(name);
                if (found == Fields.end()) {
                    if (report_missing) Errors.push_back("missing " + name);
                    return false;
                }
                value = found->second;
                return true;
            },
            [this](const std::string& value, const std::string& field_name) {
                Errors.push_back("invalid " + field_name + " = '" + value + "'");
            }};
}

void Install_Test_Display_Effects(const TTemp_Folder& folder, const std::vector<std::string>& names) {
    // The first record is the header that declares one bitmap, fx.bmp. Each name then gets an
    // 8-frame animation of 32 x 32 squares.
    std::vector<TKeys> records = {{{"Number Of Effect Bitmaps", "1"}, {"Bitmap 1 Name", "fx.bmp"}}};
    for (const std::string& name : names)
        records.push_back({{"Name", name},
                           {"Type", "Frames"},
                           {"Bitmap Index", "1"},
                           {"Bitmap Square X Offset", "32"},
                           {"Bitmap Square Y Offset", "32"},
                           {"Bitmap Start Xpos", "0"},
                           {"Bitmap Start Ypos", "0"},
                           {"Bitmap End Xpos", "0"},
                           {"Bitmap End Ypos", "0"},
                           {"Bitmap Picture Width", "32"},
                           {"Bitmap Picture Height", "32"},
                           {"Total Number Of Frames", "8"},
                           {"Frames Per Line", "8"},
                           {"Animation Loop Count", "0"},
                           {"Animation Speed", "100"},
                           {"Damage FX At End", "TRUE"}});
    folder.Write("Data/Effects.txt", Data_File_Text(records, "Display effects"));
    ASSERT_TRUE(Load_Display_Effects());
    // Expects exactly one loaded effect per name given; the header record does not count as an
    // effect.
    ASSERT_EQ(Display_Effect_Count(), static_cast<int32_t>(names.size()));
}
