/*
 * Builds, loads, reloads and releases the program-wide objects in two tiers. The primary tier is
 * path settings and game settings, and the second tier is the map, the module, the game options,
 * the sprite list and the three data tables. Each object is handed to its own installer, or made
 * and freed by its own routine, so these functions fix only the order. Passing null to an
 * installer releases the object it held.
 */
#include "core/module/Struct.h"

#include "core/creature/CharClass.h"
#include "core/creature/Spells.h"
#include "core/data/DebugLog.h"
#include "core/data/GameOptions.h"
#include "core/data/GameSettings.h"
#include "core/data/Path.h"
#include "core/module/Module.h"
#include "core/world/DisplayEffects.h"
#include "core/world/EffectSprites.h"
#include "core/world/MapMain.h"

namespace {
// Unit name given to every log line written here.
const char* const Unit = "Struct";
}

void Create_Primary_Global_Structs() {
    Log(Unit, "Create_Primary_Global_Structs - Start");
    Install_Path_Settings(std::make_unique<TPath_Settings>());
    Create_Game_Settings();
    Log(Unit, "Create_Primary_Global_Structs - End");
}

void Load_Primary_Global_Structs() {
    Log(Unit, "Load_Primary_Global_Structs - Start");
    Load_Game_Settings();
    Log(Unit, "Load_Primary_Global_Structs - End");
}

void Free_Primary_Global_Structs() {
    Log(Unit, "Free_Primary_Global_Structs - Start");
    Install_Path_Settings(nullptr);
    Free_Game_Settings();
    Log(Unit, "Free_Primary_Global_Structs - End");
}

void Create_Global_Structs() {
    Log(Unit, "Create_Global_Structs - Start");
    Install_Current_Map(std::make_unique<TMap>());
    Install_Module(std::make_unique<TModule>());
    Create_Game_Options();
    Install_Sprites_List(std::make_unique<TSprites_List>());
    Log(Unit, "Create_Global_Structs - End");
}

bool Load_Global_Structs() {
    Log(Unit, "Load_Global_Structs - Start");
    Load_Display_Effects();
    Reload_Class_Info();
    // The answer comes from the master spells alone; display effects and class info report nothing
    // back.
    const bool spells = Load_Master_Spells();
    Log(Unit, "Load_Global_Structs - End");
    return spells;
}

void Free_Global_Structs() {
    Log(Unit, "Free_Global_Structs - Start");
    // The map and module go before the game options and the data tables; the sprite list is
    // released last.
    Install_Current_Map(nullptr);
    Install_Module(nullptr);
    Free_Game_Options();
    Free_Master_Spells();
    Free_Class_Info();
    Free_Display_Effects();
    Install_Sprites_List(nullptr);
    Log(Unit, "Free_Global_Structs - End");
}

bool Reload_Global_Data() {
    Log(Unit, "Reload_Global_Data - Start");
    Load_Display_Effects();
    Reload_Class_Info();
    // The spells result is dropped here, and only the game settings load decides the answer.
    Load_Master_Spells();
    const bool settings = Load_Game_Settings();
    Log(Unit, "Reload_Global_Data - End");
    return settings;
}
