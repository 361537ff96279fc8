// A running game for the tests of the game tick: a program folder with a module "Vale" of two maps whose
// terrain file lies in its "Tiles/" folder, the current map 1 with the player, game options, the sprite
// list, the recording progress and display-flag sinks, and a recording game-screen host.
#pragma once

#include "core/creature/HeldItem.h"
#include "core/data/GameOptions.h"
#include "core/data/GlobalFuncs.h"
#include "core/data/MachineOptions.h"
#include "core/data/Path.h"
#include "core/module/Module.h"
#include "core/module/SaveGame.h"
#include "core/seams/DisplayFlagSeam.h"
#include "core/seams/ProgressSeam.h"
#include "core/world/EffectSprites.h"
#include "platform/FileOps.h"
#include "tests/core/MapFixture.h"
#include "ui/screen/DCMainTick.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

// Records what the tick asks of the screen, one line per call; the state it reads is plain fields.
class TRecording_Host : public TGame_Screen_Host {
public:
    // Query answers default to a displayed, started, running and unpaused game with the mouse
    // inside; tests change them before a tick to steer it.
    bool Display = true, Paused = false, Tool = false, Started = true, Running = true, Text_Open = false,
         Creature_Dialog = false, Mouse_Inside = true;
    int32_t Mouse_X = 0, Mouse_Y = 0;
    // Picking: the floor diamond of a 54 x 54 cell, and a square's picture as the test says.
    std::function<bool(int32_t, int32_t, int32_t, int32_t)> On_Square = [](int32_t, int32_t, int32_t,
                                                                           int32_t) { return false; };
    // One line per command in call order, such as "pause", "talk 5" or "chest 3,4"; tests compare
    // the whole list.
    std::vector<std::string> Calls;

    bool Display_Exists() const override { return Display; }
    bool Is_Paused() const override { return Paused; }
    bool Is_Tool_Mode() const override { return Tool; }
    bool Is_Game_Started() const override { return Started; }
    bool Is_World_Running() const override { return Running; }
    bool Is_Module_Text_Open() const override { return Text_Open; }
    bool Is_Creature_Dialog_Open() const override { return Creature_Dialog; }
    // Writes the stored position and reports Mouse_Inside, so a test can put the mouse outside
    // while keeping a position.
    bool Mouse_Position(int32_t& x, int32_t& y) const override {
        x = Mouse_X;
        y = Mouse_Y;
        return Mouse_Inside;
    }
    // Delegates to On_Square, which answers false for every square until a test replaces it.
    bool Is_Point_On_Square(int32_t x, int32_t y, int32_t map_x, int32_t map_y) override {
        return On_Square(x, y, map_x, map_y);
    }
    bool Is_Point_In_Tile_Mask(int32_t x, int32_t y) override {
        // A diamond centred on 27, 27: point 0, 27 gives 2 × 27 = 54 and is inside, 27, 40 gives 4
        // × 13 = 52 and is inside, and 27, 41 gives 56 and is outside, so the diamond is 54 wide
        // and about 27 tall.
        return 2 * std::abs(x - 27) + 4 * std::abs(y - 27) <= 54;
    }
    // Stores the new state as well as recording it, so the tick's next Is_Paused sees the change.
    void Set_Paused(bool paused) override {
        Paused = paused;
        Calls.push_back(paused ? "pause" : "unpause");
    }
    void Show_Game_Controls(bool visible) override {
        Calls.push_back(visible ? "controls on" : "controls off");
    }
    // Clears Running, so a later Is_World_Running in the same test answers false.
    void Stop_World() override {
        Running = false;
        Calls.push_back("stop world");
    }
    void Open_Main_Menu() override { Calls.push_back("menu"); }
    // Marks the text as open, so the tick sees it open from then on; only the title and the
    // paragraph count are recorded.
    void Open_Module_Text(const std::string& title, const TString_List& paragraphs) override {
        Text_Open = true;
        Calls.push_back("text " + title + " (" + std::to_string(paragraphs.size()) + ")");
    }
    void Open_Talk_Dialog(uint16_t id) override { Calls.push_back("talk " + std::to_string(id)); }
    void Open_Chest_Dialog(int32_t x, int32_t y) override {
        Calls.push_back("chest " + std::to_string(x) + "," + std::to_string(y));
    }
    void Free_Non_Pausing_Dialogs() override { Calls.push_back("free non-pausing"); }
    void Hide_Game_Windows() override { Calls.push_back("hide windows"); }
    void Open_Death_Dialog(const TDeath_Details& d) override {
        Calls.push_back("dead " + d.Player_Name + " by " + d.Killer_Name + " L" + std::to_string(d.Level));
    }
    void Update_Spell_Buttons() override { Calls.push_back("spell buttons"); }
    void Play_Music(const std::string& file_name) override { Calls.push_back("music " + file_name); }
    // Store and item-window state for the inventory commands; both start closed.
    bool Store_Open = false, Item_Window = false;
    void Open_Game_Dialog_Named(const std::string& name) override { Calls.push_back("open " + name); }
    void Toggle_Game_Window(const std::string& name) override { Calls.push_back("toggle " + name); }
    void Inventory_Next_Tab() override { Calls.push_back("next tab"); }
    bool Is_Store_Dialog_Open() const override { return Store_Open; }
    bool Is_Item_Window_Open() const override { return Item_Window; }
    // A fixed local time, so anything stamped with the clock comes out the same on every run.
    std::tm Local_Time() const override {
        std::tm t{};
        std::tie(t.tm_mday, t.tm_mon, t.tm_year, t.tm_hour, t.tm_min, t.tm_sec) =
            std::tuple{9, 11, 126, 14, 5, 3};
        return t;
    }
};

class TTick_Fixture : public TMap_Fixture {
protected:
    // The base set-up runs first because the map, the folder and the creature helpers come from
    // it.
    void SetUp() override {
        TMap_Fixture::SetUp();
        // Machine options and the last file version are global; they are saved here and put back
        // in TearDown so that no test leaks its changes.
        Saved_Machine_Options = Machine_Options();
        Saved_Version = Last_File_Version();
        Set_Last_File_Version("1.06");
        // The terrain file is written into the module's Tiles folder before the module is chosen
        // and the file is loaded from it.
        Folder.Write("Modules/Vale/Tiles/Vale_Terrain.txt", Floor_And_Wall_Terrain_File());
        ASSERT_TRUE(Path_Settings()->Set_Module("Vale/"));
        ASSERT_TRUE(Map->Terrain_List.Load_From_File(Path_Settings()->Get_Tile_File("Vale_Terrain.txt")));
        Map->File_Name = "1.map";
        Install_Sprites_List(std::make_unique<TSprites_List>());
        Create_Game_Options();
        Install_Module(std::make_unique<TModule>());
        // Two module maps, numbered 1 and 2, each with its own music file, "song1.mid" and
        // "song2.mid".
        for (uint16_t n = 1; n <= 2; ++n) {
            TModule_Map map;
            map.Map_Number = n;
            map.Music_File = "song" + std::to_string(n) + ".mid";
            Module()->Maps.push_back(map);
        }
        Module()->File_Name = "Module.mod";
        // Map 1 becomes current with the entry at 10, 10, the square where the hero is then added.
        Module()->Set_Current_Map(1, 10, 10);
        Hero = Add_Creature(10, 10, "hero");
        // A character, not a monster, fed for the long runs of the autosave.
        Hero->Class_Index = 1;
        Hero->Max_Food = Hero->Food = 60000;
        // Makes the hero the player the tick acts on.
        Set_Player(Hero);
        // The current-game folder, where Write_Map_2 saves map 2.
        Current = Folder.Make_Folder("CurrGame");
    }
    // Clears any write fault and held item a test left, then undoes SetUp in about reverse order,
    // with the base TearDown last, after the globals installed over it are gone.
    void TearDown() override {
        plat::Set_Write_Fault(std::nullopt);
        Set_Held_Item_Id(0);
        Install_Module(nullptr);
        Free_Game_Options();
        Install_Sprites_List(nullptr);
        Set_Last_File_Version(Saved_Version);
        Machine_Options() = Saved_Machine_Options;
        TMap_Fixture::TearDown();
    }

    // Writes map 2's file: a floor map holding the named items (so items arriving get other ids) and a
    // guard on square x, y.
    void Write_Map_2(const std::vector<std::string>& items, int32_t guard_x, int32_t guard_y) {
        TMap other;
        other.Terrain_List.Load_From_File(Path_Settings()->Get_Tile_File("Vale_Terrain.txt"));
        // Squares run from 1 to Map_Width and from 1 to Map_Height, and all of them get terrain 1.
        for (int x = 1; x <= Map_Width; ++x)
            for (int y = 1; y <= Map_Height; ++y) other.Get_Square(x, y)->Terrain_Id = 1;
        for (const std::string& name : items) {
            TItem item;
            item.Name = name;
            other.Item_List.Add(&item);
        }
        TMonster guard;
        guard.Name = "guard";
        // The coordinates are narrowed to uint8_t, so they must lie in 0..255.
        guard.Set_Position(static_cast<uint8_t>(guard_x), static_cast<uint8_t>(guard_y));
        TMonster* stored = other.Monster_List.Add_Monster(guard);
        // The square gets the id the list gave the guard, so the map links the square to the
        // guard.
        other.Get_Square(guard_x, guard_y)->Monster_Id = stored->Id;
        // Saved as "2.map" in the current-game folder.
        ASSERT_TRUE(Save_Map(other, Current + "2.map"));
    }

    // Builds a connection from the entrance ex, ey to the square dx, dy on the destination map;
    // Used defaults to false.
    static TModule_Map_Connection Connection(uint16_t destination, uint16_t ex, uint16_t ey, uint16_t dx,
                                             uint16_t dy, uint8_t type, bool used = false) {
        TModule_Map_Connection c;
        c.Destination_Map = destination;
        c.Entrance_X = ex;
        c.Entrance_Y = ey;
        c.Destination_X = dx;
        c.Destination_Y = dy;
        c.Connection_Type = type;
        c.Used = used;
        return c;
    }

    TRecording_Host Host;
    // Declared after Host because members are built in declaration order; Tick takes Host when it
    // is built, so moving it above Host would hand it an object not yet built.
    TDC_Main_Tick Tick{Host};
    TMonster* Hero = nullptr;
    // Path of the current-game folder set in SetUp.
    std::string Current;

private:
    // Global values saved in SetUp and restored in TearDown.
    TMachine_Options Saved_Machine_Options;
    std::string Saved_Version;
};
