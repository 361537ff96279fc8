// Light in the shipped barrow: a new character of every class, with what he starts with in his hands and on
// his belt, sees at least three squares round himself wherever he stands in it. Every square within
// distance 3 (TMap::Get_Distance) that he can see has a light level below the darkest (4), the levels
// computed as the map view computes them every frame: the field of view, then the lighting, for the 15 x 15
// window centred on him. Beyond that the barrow stays dark unless a brazier, a fungus or a torch lights it.
//
// The real start-up (the dialogs of a new game, down the barrow stairs) makes one hero of each class, who is
// put on every square of his barrow; the shipped barrow dug from seeds 1..50 is walked by a hero of each
// class made as the game makes him, on every third square.
#include "core/creature/CharClass.h"
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/data/GameOptions.h"
#include "core/data/Path.h"
#include "core/module/Module.h"
#include "core/world/DisplayEffects.h"
#include "core/world/MapMain.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassItemModifier.h"
#include "generation/RndClassModule.h"
#include "generation/RndClassMonster.h"
#include "generation/RndClassUniqueNames.h"
#include "generation/RndDigTileMap.h"
#include "generation/RndModuleMap.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/ui/GameRootFixture.h"
#include "tools/seedcatalog/MapWays.h"
#include "ui/dialogs/CharacterChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> Hero_Classes = {"Воин", "Маг", "Разбойник"};

// The squares within distance 3 of the hero that he sees and that lie in the dark, as "x,y" texts.
std::vector<std::string> Dark_Squares_Around(TMap& map, const TMonster& hero) {
    const int32_t x0 = hero.X - 7, y0 = hero.Y - 7;
    map.Update_Field_Of_View(x0, y0, hero.Vision_Flags);
    map.Update_Lighting(x0, y0, hero.Vision_Flags);
    std::vector<std::string> dark;
    for (int32_t i = 0; i < 15; ++i)
        for (int32_t j = 0; j < 15; ++j)
            if (TMap::Get_Distance(x0 + i, y0 + j, hero.X, hero.Y) <= 3 && map.Is_Visible(i, j) &&
                map.Get_Light_Level(i, j) >= 4)
                dark.push_back(std::to_string(x0 + i) + "," + std::to_string(y0 + j));
    return dark;
}

// The squares of the map a hero can stand on that a walk from the stairs reaches (through secret doors and
// with the keys found on the way: the whole barrow) and no creature holds; every square, or every third one
// (those whose x + y is a multiple of 3: a lattice that meets every passage and room, at a third of the
// cost of the lighting, which scans every light within reach for each place).
std::vector<std::pair<int32_t, int32_t>> Standing_Squares(const TMap& map, int32_t stairs_x, int32_t stairs_y,
                                                          bool every_third = false) {
    TWalk_Rules everywhere;
    everywhere.Through_Secret_Doors = true;
    const TMap_Walk walk = Walk_From(map, stairs_x, stairs_y, everywhere);
    std::vector<std::pair<int32_t, int32_t>> squares;
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            const TMap_Square& square = *map.Get_Square(x, y);
            const TTerrain* terrain = map.Terrain_Of(square);
            if (walk.At(x, y) >= 0 && terrain && terrain->Allows_Movement(Movement_Land) &&
                square.Monster_Id == 0 && (!every_third || (x + y) % 3 == 0))
                squares.emplace_back(x, y);
        }
    return squares;
}

// Puts the hero on every square in turn and names the first squares where he would see darkness nearby.
std::vector<std::string> Walk_Hero_Round(TMap& map, TMonster& hero,
                                         const std::vector<std::pair<int32_t, int32_t>>& squares) {
    const uint8_t home_x = hero.X, home_y = hero.Y;
    std::vector<std::string> failures;
    for (const auto& [x, y] : squares) {
        hero.Move_To(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        const std::vector<std::string> dark = Dark_Squares_Around(map, hero);
        if (!dark.empty() && failures.size() < 3)
            failures.push_back("at " + std::to_string(x) + "," + std::to_string(y) + " dark " + dark.front());
    }
    hero.Move_To(home_x, home_y);
    return failures;
}

class ShippedBarrowLight : public TProgram_Folder_Test {
protected:
    TWorld_Globals_Scope World_Globals; // freed after TearDown
    void SetUp() override {
        TProgram_Folder_Test::SetUp();
        Set_Base_Folder(std::string(MURK_RUNTIME_DIR) + "/"); // only read; the fixture puts the base back
        Install_Path_Settings(std::make_unique<TPath_Settings>());
        ASSERT_TRUE(Path_Settings()->Set_Module("Barrowdeep/"));
        ASSERT_TRUE(Load_Module_Class(Path_Settings()->Get_ModuleData_File()));
        ASSERT_TRUE(Load_Class_Info());
        ASSERT_TRUE(Load_Display_Effects() && Load_Master_Spells());
        Install_Current_Map(std::make_unique<TMap>());
        Create_Game_Options().Start_Level = 1;
    }
    void TearDown() override {
        Set_Dig_Seed_Source(nullptr);
        Free_Module_Class();
        TProgram_Folder_Test::TearDown();
    }
    // The class's new hero on the map at x, y with the items the class starts with, given as a new game
    // gives them: from the classes' item file, each into the first slot that takes it.
    TMonster* Make_Hero(const std::string& class_name, int32_t x, int32_t y) {
        int32_t index = 0;
        for (int32_t n = 1; n <= Class_Count(); ++n)
            if (Get_Class(n) && Get_Class(n)->Name == class_name) index = n;
        if (index == 0) return nullptr;
        TMonster hero;
        Make_New_Character(hero, index, 1, "hero");
        hero.Set_Position(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        TMonster* stored = Current_Map()->Monster_List.Add_Monster(hero);
        Current_Map()->Place_Monster(*stored);
        TItem_Class_List list;
        TCurrent_Item_Class_List_Guard current(list);
        Load_Item_Modifiers(Path_Settings()->Get_ItemModifiers_File());
        Load_Unique_Names(Path_Settings()->Get_UniqueItemNames_File());
        EXPECT_TRUE(list.Load_From_File(Path_Settings()->Get_Classes_ItemClasses_File()));
        for (const std::string& name : Get_Class(index)->Starting_Items)
            Give_Item_To_Monster(*stored, name, "None", 0, 1, 1);
        Free_Item_Modifiers();
        Free_Unique_Names();
        stored->Recalculate_Stats();
        return stored;
    }
};

TEST_F(ShippedBarrowLight, EveryClassSeesThreeSquaresEverywhereInTheBarrowOverFiftySeeds) {
    const TModule_Class& module = *Module_Class();
    int32_t barrow = 0;
    for (int32_t m = 1; m <= module.Number_Of_Maps; ++m)
        if (m != module.Starting_Map_Number) barrow = m;
    ASSERT_NE(barrow, 0);
    const TModule_Map_Class& map_class = *module.Get_Map(barrow);
    int64_t squares_checked = 0;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Set_Dig_Seed_Source(
            [seed](int32_t map_index) { return seed * 1000 + static_cast<uint64_t>(map_index); });
        TMonster_Class_List monsters;
        TCurrent_Monster_Class_List_Guard monsters_current(monsters);
        TItem_Class_List items;
        TCurrent_Item_Class_List_Guard items_current(items);
        TString_List errors;
        TWordList ids, xs, ys;
        ASSERT_TRUE(Generate_Module_Map(Generation_Files_Of(map_class), barrow, errors, ids, xs, ys, true));
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_GE(xs.Count(), 1);
        const auto squares = Standing_Squares(*Current_Map(), xs.Get(1), ys.Get(1), true);
        ASSERT_GT(squares.size(), 300u);
        for (const std::string& class_name : Hero_Classes) {
            SCOPED_TRACE(class_name);
            TMonster* hero = Make_Hero(class_name, xs.Get(1), ys.Get(1));
            ASSERT_NE(hero, nullptr);
            EXPECT_EQ(Walk_Hero_Round(*Current_Map(), *hero, squares), std::vector<std::string>{});
            squares_checked += static_cast<int64_t>(squares.size());
            Current_Map()->Remove_Monster(hero->Id);
            Current_Map()->End_Tick();
        }
    }
    EXPECT_GT(squares_checked, 50 * 3 * 300);
}

// The heroes the real start-up makes: each class's new character, down the barrow stairs, carries his own
// light on his belt, the torch still lights further in a hand, and he sees three squares round himself on
// every square of that barrow.
class ShippedBarrowLightAtStartUp : public TGame_Root_Test {};

TEST_F(ShippedBarrowLightAtStartUp, EveryNewHeroCarriesLightEnoughDownTheStairs) {
    struct TRow {
        const char* Class_Name;
        int32_t Line_Y; // the class list's line
        bool Torch_In_Hand;
    };
    int32_t beltless_radius = 0;
    for (const TRow& row :
         {TRow{"Воин", 210, false}, TRow{"Маг", 226, true}, TRow{"Разбойник", 242, false}}) {
        SCOPED_TRACE(row.Class_Name);
        Module_Name = "Barrowdeep";
        Real_Dialogs = true;
        Seed = 7;
        Prepare();
        const std::string script =
            "start\nrun 5200\nclick 400 247\nclick 150 122\nclick 407 499\nclick 395 209\n"
            "click 110 " +
            std::to_string(row.Line_Y) +
            "\nclick 415 287\ntype hero\nclick 407 499\nkey 27\nexplore entrance 1\napproach entrance 1\nrun "
            "1000\n";
        std::string error;
        ASSERT_TRUE(Game->Run_Script(script, "", error)) << error;
        TMonster* hero = Player();
        ASSERT_NE(hero, nullptr);
        ASSERT_EQ(Module()->Current_Map, 2);
        EXPECT_EQ(hero->Class_Name, row.Class_Name);
        const TItem* belt = hero->Item_In_Slot(4);
        ASSERT_NE(belt, nullptr);
        EXPECT_EQ(belt->Name, "Поясной фонарь");
        bool torch_in_hand = false;
        for (int32_t slot : {6, 7})
            if (const TItem* item = hero->Item_In_Slot(slot))
                torch_in_hand = torch_in_hand || item->Light_Radius > 0;
        EXPECT_EQ(torch_in_hand, row.Torch_In_Hand);
        // Radius 1 of his own and 1 from the belt; a torch in hand adds its own.
        EXPECT_EQ(hero->Light_Radius > 2, row.Torch_In_Hand);
        EXPECT_GE(hero->Light_Radius, 2);
        if (!row.Torch_In_Hand) beltless_radius = hero->Light_Radius;
        const auto squares = Standing_Squares(*Current_Map(), hero->X, hero->Y);
        EXPECT_EQ(Walk_Hero_Round(*Current_Map(), *hero, squares), std::vector<std::string>{});
    }
    EXPECT_EQ(beltless_radius, 2);
}

} // namespace
