// The Barrowdeep module's generator tables: chance groups, monster modifiers, random items carried, monster
// groups and stores read without an error line, and every name in them resolves to something the map has.
#include "core/base/NameTables.h"
#include "core/creature/Spells.h"
#include "core/data/DataFileParser.h"
#include "core/data/GameOptions.h"
#include "core/data/Path.h"
#include "core/world/DisplayEffects.h"
#include "core/world/MapMain.h"
#include "core/world/Terrain.h"
#include "generation/MapTablesScope.h"
#include "generation/RndClassChanceGroups.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassItemModifier.h"
#include "generation/RndClassMonster.h"
#include "generation/RndClassMonsterGroups.h"
#include "generation/RndClassMonsterModifiers.h"
#include "generation/RndClassStore.h"
#include "generation/RndClassTile.h"
#include "generation/RndClassUniqueNames.h"
#include "tests/support/CoreTestSupport.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

// Fixture for the Barrowdeep module's generator tables: each test starts with the path settings
// pointing at that module in the built program folder, and with display effects and spells already
// loaded. Each test then loads the tables it needs and checks that the error lists stay empty.
class ShippedGeneratorTables : public TProgram_Folder_Test {
protected:
    // Declared before Tables, so it is destroyed after it, because members are destroyed in
    // reverse order: the tables are released while the world globals still exist.
    TWorld_Globals_Scope World_Globals; // freed after TearDown
    TMap_Tables_Scope Tables;           // whatever a test loaded, freed after it
    // The order matters: the base folder, then fresh path settings, then the module, and only then
    // the effects and spells that the module's classes name. A fatal failure here keeps the test
    // body from running.
    void SetUp() override {
        TProgram_Folder_Test::SetUp();
        Set_Base_Folder(Program); // only read; the fixture puts the base back
        Install_Path_Settings(std::make_unique<TPath_Settings>());
        ASSERT_TRUE(Path_Settings()->Set_Module("Barrowdeep/"));
        // Item classes name their firing effects, monster classes their spells.
        ASSERT_TRUE(Load_Display_Effects() && Load_Master_Spells());
    }
    // The village store test installs a store restocker, and it is cleared here before the base
    // fixture restores the base folder.
    void TearDown() override {
        Set_Store_Restocker(nullptr);
        TProgram_Folder_Test::TearDown();
    }
    // For example, Tile_File("Barrow", "Terrain") gives Program +
    // "Modules/Barrowdeep/Tiles/Barrow_Terrain.txt".
    std::string Tile_File(const std::string& map, const std::string& kind) const {
        return Program + "Modules/Barrowdeep/Tiles/" + map + "_" + kind + ".txt";
    }
    // The locked and trapped terrain groups a map's terrain uses.
    std::set<std::string> Terrain_Groups(const std::string& map, bool trapped) const {
        // Uses EXPECT rather than ASSERT because a fatal assertion cannot return from a function
        // that returns a value. If loading fails, the set comes back empty.
        TTerrain_List terrains;
        EXPECT_TRUE(terrains.Load_From_File(Tile_File(map, "Terrain")));
        std::set<std::string> groups;
        // Terrain ids start at 1 and run to Count() inclusive.
        for (uint16_t id = 1; id <= terrains.Count(); ++id) {
            const TTerrain& t = *terrains.Terrain(id);
            groups.insert(trapped ? t.Trapped_Terrain_Group : t.Locked_Terrain_Group);
        }
        // An empty name is what a terrain with no locked or trapped group gives. Dropping it keeps
        // the caller from requiring a chance group to list "".
        groups.erase("");
        return groups;
    }
    // The message after << is only built when the assertion fails, so front() is reached only when
    // there is at least one error list. Clearing afterwards lets a later check start from nothing.
    void Expect_No_Errors(const std::string& what) {
        EXPECT_TRUE(Messages->Error_Lists.empty())
            << what << ": " << Messages->Error_Lists.front().List.front();
        Messages->Error_Lists.clear();
    }

    // Set when the fixture is constructed, before SetUp runs, so SetUp and Tile_File can use it.
    const std::string Program = std::string(MURK_RUNTIME_DIR) + "/"; // the program folder the build assembles
};

// Every chance group must name known item types whose percents add up to more than 50 and at most
// 100, and keep each terrain-group percent at 100 or below. The group with id 1 must cover every
// locked and trapped group that either map's terrain uses.
TEST_F(ShippedGeneratorTables, ChanceGroupsServeEveryLockedAndTrappedTerrain) {
    ASSERT_TRUE(Load_Chance_Groups());
    const int32_t first = Find_Chance_Group_Index(1);
    // The test stops here if no group with id 1 is found.
    ASSERT_GT(first, 0);
    for (int32_t n = 1; n <= Chance_Group_Count(); ++n) {
        const TModule_Chance_Group& group = *Get_Chance_Group(n);
        int32_t total = 0;
        for (size_t i = 0; i < group.Item_Type_Names.size(); ++i) {
            // A result of 1 or more means the name matched one of the codes in the searched range.
            EXPECT_GE(Find_Code(Item_Type_Names, group.Item_Type_Names[i], 1, 23), 1)
                << group.Item_Type_Names[i];
            // Percents are stored 1-based, so name i pairs with percent i+1. For example, percents
            // 30 and 25 total 55 and pass; 30 and 15 total 45 and fail the lower bound.
            total += group.Item_Type_Percents.Get(static_cast<int32_t>(i) + 1);
        }
        EXPECT_LE(total, 100) << "group " << group.Id;
        EXPECT_GT(total, 50) << "group " << group.Id; // most squares offered an item get one
        for (const TWordList* percents :
             {&group.Locked_Terrain_Group_Percents, &group.Trapped_Terrain_Group_Percents})
            for (int32_t i = 1; i <= percents->Count(); ++i) EXPECT_LE(percents->Get(i), 100);
    }
    // Group 1 may serve either map: it locks and traps every group the two terrain files use.
    const TModule_Chance_Group& shared = *Get_Chance_Group(first);
    const std::set<std::string> locks(shared.Locked_Terrain_Group_Names.begin(),
                                      shared.Locked_Terrain_Group_Names.end());
    const std::set<std::string> traps(shared.Trapped_Terrain_Group_Names.begin(),
                                      shared.Trapped_Terrain_Group_Names.end());
    // Both maps' terrain files are checked against the same group, because group 1 may be used for
    // either map.
    for (const std::string map : {"Village", "Barrow"}) {
        for (const std::string& name : Terrain_Groups(map, false)) EXPECT_TRUE(locks.count(name)) << name;
        for (const std::string& name : Terrain_Groups(map, true)) EXPECT_TRUE(traps.count(name)) << name;
    }
}

TEST_F(ShippedGeneratorTables, GroupsModifiersItemsCarriedAndStoresNameWhatTheMapHas) {
    ASSERT_TRUE(Load_Monster_Modifiers(Path_Settings()->Get_MonsterModifiers_File()));
    ASSERT_NE(Monster_Modifier_Header(), nullptr);
    EXPECT_FALSE(Monster_Modifier_Header()->Rows.empty());
    ASSERT_GT(Monster_Modifier_Count(), 0);
    // The names are lowercased so that a member's modifier matches regardless of case.
    std::set<std::string> modifiers;
    for (int32_t n = 1; n <= Monster_Modifier_Count(); ++n)
        modifiers.insert(Ascii_Lower(Get_Monster_Modifier(n)->Name));

    // Summed over both maps, so the final check needs at least one group somewhere, not in each
    // map.
    int32_t groups = 0;
    for (const std::string map : {"Village", "Barrow"}) {
        TItem_Class_List items;
        ASSERT_TRUE(items.Load_From_File(Tile_File(map, "ItemClasses")));
        TMonster_Class_List monsters;
        ASSERT_TRUE(monsters.Load_From_File(Tile_File(map, "MonsterClasses"), nullptr, true));

        // Each class name a carried-items row lists must resolve in this map's item classes under
        // the "all" grouping.
        ASSERT_TRUE(Load_Monster_Rand_Items_Carried(Tile_File(map, "RandomItemsCarried"))) << map;
        for (int32_t n = 1; n <= Monster_Rand_Items_Carried_Count(); ++n)
            for (const std::string& name : Get_Monster_Rand_Items_Carried(n)->Item_Class_Names)
                EXPECT_NE(items.Pick_Random_Class(name, "all"), nullptr) << map << " carries " << name;

        // Leader first, once; every member a class of the map; every modifier named in the table or random.
        ASSERT_TRUE(Load_Monster_Groups(Tile_File(map, "MonsterGroups"))) << map;
        groups += Monster_Group_Count();
        for (int32_t n = 1; n <= Monster_Group_Count(); ++n) {
            const TModule_Monster_Group& group = *Get_Monster_Group(n);
            ASSERT_FALSE(group.Members.empty()) << group.Name;
            for (size_t i = 0; i < group.Members.size(); ++i) {
                const TModule_Monster_Group_Monster& member = group.Members[i];
                // This is true only for the first member, so the leader stands first and no later
                // member is also a leader.
                EXPECT_EQ(member.Is_Leader, i == 0) << group.Name << " member " << i + 1;
                EXPECT_NE(monsters.Pick_Random_Class(member.Class_Name, group.Monster_Group), nullptr)
                    << group.Name << ": " << member.Class_Name;
                for (const std::string& modifier : member.Modifier_Names)
                    EXPECT_TRUE(Ascii_Lower(modifier) == "[random]" || modifiers.count(Ascii_Lower(modifier)))
                        << group.Name << ": " << modifier;
            }
        }

        // Store r carries Store ID r (merchants address their store by it), at most seven item groups of the
        // map's classes, and bounds the right way round.
        ASSERT_TRUE(Load_Store_Classes(map + "_Stores.txt")) << map;
        // Store classes are indexed from 1, and each one's Store_Id must equal its index.
        for (int32_t r = 1; r <= Store_Class_Count(); ++r) {
            const TStore_Class& c = *Get_Store_Class(r);
            EXPECT_EQ(c.Store_Id, r) << c.Store_Name;
            // Duplicate group names are merged by the set before the limit of seven is applied.
            EXPECT_LE(std::set<std::string>(c.Stock_Group_Names.begin(), c.Stock_Group_Names.end()).size(),
                      7u);
            EXPECT_TRUE(c.Buy_Cost_Percent_Min <= c.Buy_Cost_Percent_Max &&
                        c.Sell_Cost_Percent_Min <= c.Sell_Cost_Percent_Max &&
                        c.Item_Min_Level_Offset <= c.Item_Max_Level_Offset)
                << c.Store_Name;
            EXPECT_FALSE(c.Stock_Item_Class_Names.empty()) << c.Store_Name;
            for (const std::string& name : c.Stock_Item_Class_Names)
                EXPECT_NE(items.Pick_Random_Class(name, c.Item_Grouping_Type), nullptr)
                    << c.Store_Name << ": " << name;
        }
        // A monster class's Store_Id may not go past the store classes just loaded for its map.
        // With no store classes loaded, it must be 0 or less.
        for (int32_t n = 1; n <= monsters.Get_Count(); ++n)
            EXPECT_LE(monsters.Get_Class(n)->Store_Id, Store_Class_Count()) << monsters.Get_Class(n)->Name;
        if (map == "Village") {
            EXPECT_GE(Store_Class_Count(), 1);
        }
    }
    EXPECT_GE(groups, 1);
    // Errors from every load above, over both maps, are checked once at the end.
    Expect_No_Errors("tables");
}

// Builds a map with one store at index 1 from the village files, installs the restocker and
// restocks. The store should then be stocked with more than ten item ids and sell for more than it
// buys.
TEST_F(ShippedGeneratorTables, TheVillageStoreStocksFromTheShippedFiles) {
    Install_Current_Map(std::make_unique<TMap>());
    Create_Game_Options().Start_Level = 1;
    auto store = std::make_unique<TStore>();
    store->Init(1, "Village_Stores.txt", "Village_ItemClasses.txt");
    Current_Map()->Add_Store(std::move(store));
    // Must come before Restock_Stores; TearDown removes it again.
    Install_Store_Restocker();
    Current_Map()->Restock_Stores();
    const TStore& stocked = *Current_Map()->Get_Store(1);
    EXPECT_TRUE(stocked.Stocked);
    EXPECT_GT(stocked.Stock_Item_Ids.Count(), 10);
    EXPECT_GT(stocked.Get_Sell_Cost_Modifier(), stocked.Get_Buy_Cost_Modifier()); // the smith makes a profit
    Expect_No_Errors("restock");
}

// The map tables' scope frees every table one map's generation loaded, however the scope is left; the
// map-generator screen's keeps the tile classes it previews.
TEST_F(ShippedGeneratorTables, TheMapTablesScopeFreesWhatAGenerationLoaded) {
    // Each table's count must be positive while the scope is open and zero once it has closed.
    const std::pair<const char*, std::function<int32_t()>> tables[] = {
        {"store classes", Store_Class_Count},    {"chance groups", Chance_Group_Count},
        {"monster groups", Monster_Group_Count}, {"items carried", Monster_Rand_Items_Carried_Count},
        {"item modifiers", Item_Modifier_Count}, {"monster modifiers", Monster_Modifier_Count},
        {"unique names", Unique_Names_Count},
    };
    // The same loads run under both modes, and only the tile classes should behave differently.
    for (const auto keep : {TMap_Tables_Scope::Free_All, TMap_Tables_Scope::Keep_Tile_Classes}) {
        SCOPED_TRACE(keep == TMap_Tables_Scope::Free_All ? "all freed" : "the tile classes kept");
        {
            TMap_Tables_Scope scope(keep);
            TItem_Class_List items;
            TCurrent_Item_Class_List_Guard items_current(items);
            TMonster_Class_List monsters;
            TCurrent_Monster_Class_List_Guard monsters_current(monsters);
            ASSERT_TRUE(items.Load_From_File(Tile_File("Barrow", "ItemClasses")));
            ASSERT_TRUE(monsters.Load_From_File(Tile_File("Barrow", "MonsterClasses"), nullptr, true));
            ASSERT_TRUE(Load_Tile_Classes("Barrow_Tiles.txt"));
            ASSERT_TRUE(Load_Store_Classes("Village_Stores.txt")); // the barrow has no stores
            ASSERT_TRUE(Load_Chance_Groups());
            ASSERT_TRUE(Load_Monster_Groups(Tile_File("Barrow", "MonsterGroups")));
            ASSERT_TRUE(Load_Monster_Rand_Items_Carried(Tile_File("Barrow", "RandomItemsCarried")));
            ASSERT_TRUE(Load_Item_Modifiers(Path_Settings()->Get_ItemModifiers_File()));
            ASSERT_TRUE(Load_Monster_Modifiers(Path_Settings()->Get_MonsterModifiers_File()));
            ASSERT_TRUE(Load_Unique_Names(Path_Settings()->Get_UniqueItemNames_File()));
            ASSERT_GT(Tile_Classes().Count(), 0);
            for (const auto& [name, count] : tables) ASSERT_GT(count(), 0) << name;
        }
        // Tile classes survive the scope only in the keep mode.
        EXPECT_EQ(Tile_Classes().Count() > 0, keep == TMap_Tables_Scope::Keep_Tile_Classes);
        for (const auto& [name, count] : tables) EXPECT_EQ(count(), 0) << name;
        // Frees what the keep mode left, so the next pass and later tests start with no tile
        // classes. In the free-all pass, nothing is left to free.
        Free_Tile_Classes();
    }
}

} // namespace
