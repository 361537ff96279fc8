/*
 * Holds the single program-wide settings object and fills it from the settings data file.
 * Create_Game_Settings replaces the object and points the debug log at it, while
 * Free_Game_Settings detaches the log before destroying the object. Load_Game_Settings reuses the
 * current object or creates one, finds the file through the path settings, and runs the loader,
 * whose Process_Record copies each key it finds into the object. It then reports the errors the
 * loader collected.
 */
#include "core/data/GameSettings.h"

#include "core/data/DebugLog.h"
#include "core/data/Path.h"
#include "core/seams/Messages.h"

namespace {
std::unique_ptr<TGame_Settings> Settings;
const char* const Log_Unit = "GameSettings";
} // namespace

TGame_Settings* Game_Settings() {
    return Settings.get();
}

TGame_Settings& Create_Game_Settings() {
    Settings = std::make_unique<TGame_Settings>();
    Set_Log_Settings(Settings.get());
    return *Settings;
}

void Free_Game_Settings() {
    // The log is detached first so that it never reads the object while it is being destroyed or
    // after.
    Set_Log_Settings(nullptr);
    Settings.reset();
}

void TGame_Settings_Data_File_Loader::Process_Record(int32_t) {
    Log(Log_Unit, "TGame_Settings_Data_File_Loader.Process_Record - Start");
    Set_Record_Name("Main Record");
    std::string value;
    auto read = [&](const char* key, auto store) {
        // The store lambda runs only when Get_Field_Value reports success, so a missing key leaves
        // its field at the current value. The log line is written either way.
        if (Get_Field_Value(key, value, true)) store(value);
        Log(Log_Unit, std::string("    ") + key + " = " + value);
    };
    read("Allow Music", [&](const std::string& v) { Settings_.Allow_Music = Str_To_Bool(v); });
    read("Allow Sound", [&](const std::string& v) { Settings_.Allow_Sound = Str_To_Bool(v); });
    read("Use DirectSound", [&](const std::string& v) { Settings_.Use_DirectSound = Str_To_Bool(v); });
    read("Music Song Intro", [&](const std::string& v) { Settings_.Music_Song_Intro = Str_To_Str(v); });
    read("Music Song Death", [&](const std::string& v) { Settings_.Music_Song_Death = Str_To_Str(v); });
    read("Generate Debug Log", [&](const std::string& v) { Settings_.Generate_Debug_Log = Str_To_Bool(v); });
    Log(Log_Unit, "TGame_Settings_Data_File_Loader.Process_Record - End");
}

bool Load_Game_Settings() {
    Log(Log_Unit, "Load_Game_Settings - Start");
    bool result = true;
    // Reusing an existing object keeps fields the file does not set, such as Color_Depth, across a
    // reload.
    TGame_Settings& settings = Game_Settings() ? *Game_Settings() : Create_Game_Settings();
    // The path is empty when no path settings are installed.
    const std::string path = Path_Settings() ? Path_Settings()->Get_Settings_File() : std::string();
    Log(Log_Unit, "    TGame_Settings_Data_File_Loader.create");
    TGame_Settings_Data_File_Loader loader(path, settings);
    Log(Log_Unit, "    data_loader.Execute_Load");
    loader.Execute_Load();
    // Each error is shown in its own message box, after a heading that names the file, and each is
    // also logged.
    if (!loader.Get_Error_List().empty()) {
        Log(Log_Unit, "    data_loader.Get_Error_List.count > 0");
        const std::string heading = "Errors reading file \"" + path + "\".";
        Show_Message("Data File Error", heading);
        Log(Log_Unit, "    Error Msg: " + heading);
        for (const std::string& line : loader.Get_Error_List()) {
            Show_Message("Data File Error", line);
            Log(Log_Unit, "    Error Msg: " + line);
        }
        result = false;
    }
    Log(Log_Unit, "Load_Game_Settings - End");
    return result;
}
