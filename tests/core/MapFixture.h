// A current map with a floor and a wall terrain, for the tests of squares and maps.
#pragma once

#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/world/MapMain.h"
#include "tests/support/CoreTestSupport.h"

#include <memory>
#include <string>

// Each test gets a fresh current map whose every square is floor; Map points at it, and Floor and
// Wall hold the ids of the two terrains, so tests can wall squares off with Set_Terrain.
class TMap_Fixture : public TProgram_Folder_Test {
protected:
    // The order matters: the base set-up runs first, the map is installed before Current_Map is
    // read, and Fill comes last because it needs the id that Add_Terrain returned for Floor.
    void SetUp() override {
        TProgram_Folder_Test::SetUp();
        Install_Current_Map(std::make_unique<TMap>());
        Map = Current_Map();
        Floor = Add_Terrain("floor", Movement_Land | Movement_Air, Vision_Normal);
        Wall = Add_Terrain("wall", 0, 0);
        Fill(Floor);
    }
    // Undoes SetUp in reverse, and also clears the store restocker, so that no test leaves one or
    // a map installed for the next test.
    void TearDown() override {
        Set_Store_Restocker(nullptr);
        Install_Current_Map(nullptr);
        TProgram_Folder_Test::TearDown();
    }

    // The id comes from Terrain_List.Add. The picture is "<name>.bmp", which keeps each terrain's
    // picture distinct from the others'. Light defaults to 0.
    uint16_t Add_Terrain(const std::string& name, uint8_t movement, uint8_t vision, uint8_t light = 0) {
        TTerrain terrain;
        terrain.Movement_Flags = movement;
        terrain.Vision_Flags = vision;
        terrain.Light_Radius = light;
        terrain.Picture_L1 = name + ".bmp";
        return Map->Terrain_List.Add(terrain);
    }
    void Set_Terrain(int x, int y, uint16_t terrain) { Map->Get_Square(x, y)->Terrain_Id = terrain; }
    // Squares are addressed from 1 to Map_Width and from 1 to Map_Height, not from 0.
    void Fill(uint16_t terrain) {
        for (int x = 1; x <= Map_Width; ++x)
            for (int y = 1; y <= Map_Height; ++y) Set_Terrain(x, y, terrain);
    }
    // The coordinates are narrowed to uint8_t, so values above 255 wrap. The returned pointer is
    // the list's stored monster, and that is the one placed on the map.
    TMonster* Add_Creature(int x, int y, const std::string& name = "rat") {
        TMonster creature;
        creature.Name = name;
        creature.Picture = name + ".bmp";
        creature.Set_Position(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        TMonster* stored = Map->Monster_List.Add_Monster(creature);
        Map->Place_Monster(*stored);
        return stored;
    }
    // Returns the list's entry at the position that Add returns, not the local item.
    TItem* Add_Item(const std::string& name, uint8_t type = Item_Type_Misc) {
        TItem item;
        item.Name = name;
        item.Item_Type = type;
        item.Picture = name + ".bmp";
        return Map->Item_List.Item(Map->Item_List.Add(&item));
    }

    TMap* Map = nullptr;
    uint16_t Floor = 0, Wall = 0;
};
