// The shipped village is laid out for a newcomer: from the green where the adventure starts, the elder who
// gives the quest, the smith and the way down into the barrow are each a short walk, on every seed. The
// walk is counted as the game's path finding moves: eight ways, every step 1, corners may be cut; a closed
// door is a square one walks through (it opens on the way) unless it is locked, and a creature is not an
// obstacle (they move).
//
// The normal run digs seeds 1..200. MURK_VILLAGE_SEEDS ("1-1000" or "3,7,9") digs others, and
// MURK_VILLAGE_REPORT=1 prints the longest walk to each over the seeds dug.
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/world/DisplayEffects.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassMonster.h"
#include "generation/RndModuleMap.h"
#include "tests/generation/DiggerTestSupport.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Terrain one can walk onto, or open and then walk onto.
bool Walkable(const TTerrain_List& terrains, uint16_t terrain_id) {
    const TTerrain* terrain = terrains.Terrain(terrain_id);
    if (!terrain) return false;
    if (terrain->Allows_Movement(Movement_Land)) return true;
    if (terrain->Next_Terrain_Action != Action_Open) return false;
    const TTerrain* opened = terrains.Terrain(terrain->Next_Terrain_Id_1);
    return opened && opened->Allows_Movement(Movement_Land);
}

// Steps from the start to every square of the current map; -1 where it cannot be reached.
std::vector<int32_t> Walk_Distances(const TMap& map, int32_t start_x, int32_t start_y) {
    std::vector<int32_t> steps(static_cast<size_t>(Map_Width * Map_Height), -1);
    auto at = [](int32_t x, int32_t y) { return static_cast<size_t>((y - 1) * Map_Width + (x - 1)); };
    std::deque<std::pair<int32_t, int32_t>> open{{start_x, start_y}};
    steps[at(start_x, start_y)] = 0;
    while (!open.empty()) {
        const auto [x, y] = open.front();
        open.pop_front();
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t nx = x + dx, ny = y + dy;
                const TMap_Square* square = map.Get_Square(nx, ny);
                std::string key;
                if (!square || steps[at(nx, ny)] >= 0 || !Walkable(map.Terrain_List, square->Terrain_Id) ||
                    map.Get_Lock(nx, ny, key))
                    continue;
                steps[at(nx, ny)] = steps[at(x, y)] + 1;
                open.emplace_back(nx, ny);
            }
    }
    return steps;
}

std::vector<uint64_t> Seeds_To_Dig() {
    std::vector<uint64_t> seeds;
    const char* text = std::getenv("MURK_VILLAGE_SEEDS");
    std::string list = text && *text ? text : "1-200";
    std::stringstream parts(list);
    for (std::string part; std::getline(parts, part, ',');) {
        const size_t dash = part.find('-');
        const uint64_t first = std::stoull(part.substr(0, dash));
        const uint64_t last = dash == std::string::npos ? first : std::stoull(part.substr(dash + 1));
        for (uint64_t s = first; s <= last; ++s) seeds.push_back(s);
    }
    return seeds;
}

class ShippedVillageWalks : public TDigger_Test {
protected:
    void SetUp() override {
        TDigger_Test::SetUp();
        Set_Base_Folder(std::string(MURK_RUNTIME_DIR) + "/"); // only read; the fixture puts the base back
        Install_Path_Settings(std::make_unique<TPath_Settings>());
        ASSERT_TRUE(Path_Settings()->Set_Module("Barrowdeep/"));
        ASSERT_TRUE(Load_Module_Class(Path_Settings()->Get_ModuleData_File()));
    }
};

TEST_F(ShippedVillageWalks, ElderSmithAndBarrowAreAShortWalkFromTheStart) {
    const TModule_Class& module = *Module_Class();
    const int32_t village = module.Starting_Map_Number;
    const TModule_Map_Class& map = *module.Get_Map(village);
    // The way down is the village's entrance that leads to another map.
    ASSERT_EQ(map.Connections.size(), 1u);
    const int32_t barrow_entrance = map.Connections.front()->Entrance_Id;
    const int32_t elder_event = 1; // the module's events know the elder by his event id
    // Monster classes name display effects and spells.
    ASSERT_TRUE(Load_Display_Effects() && Load_Master_Spells());
    Create_Game_Options().Start_Level = 1;

    enum { Elder, Smith, Barrow };
    const std::array<const char*, 3> names = {"elder", "smith", "barrow entrance"};
    const std::array<int32_t, 3> limits = {20, 40, 60};
    std::array<int32_t, 3> longest = {0, 0, 0};
    std::array<uint64_t, 3> longest_seed = {0, 0, 0};
    const std::vector<uint64_t> seeds = Seeds_To_Dig();
    for (uint64_t seed : seeds) {
        Set_Dig_Seed_Source(
            [seed](int32_t map_index) { return seed * 1000 + static_cast<uint64_t>(map_index); });
        TMonster_Class_List monsters;
        TCurrent_Monster_Class_List_Guard monsters_current(monsters);
        TItem_Class_List items;
        TCurrent_Item_Class_List_Guard items_current(items);
        TString_List errors;
        ASSERT_TRUE(Generate_Module_Map(Generation_Files_Of(map), village, errors, Entrance_Ids, Entrance_Xs,
                                        Entrance_Ys, true));
        ASSERT_TRUE(errors.empty()) << seed << ": " << errors.front();

        std::array<std::vector<TSquare_Position>, 3> goals;
        TSquare_Position start;
        for (int32_t e = 1; e <= Entrance_Ids.Count(); ++e) {
            const TSquare_Position square{Entrance_Xs.Get(e), Entrance_Ys.Get(e)};
            if (Entrance_Ids.Get(e) == module.Starting_Map_Entrance_Id) start = square;
            if (Entrance_Ids.Get(e) == barrow_entrance) goals[Barrow].push_back(square);
        }
        for (int32_t n = 1; n <= Map->Monster_List.Get_Count(); ++n) {
            const TMonster* c = Map->Monster_List.Get_Monster(static_cast<size_t>(n));
            if (!c) continue;
            if (c->Event_Id == elder_event) goals[Elder].push_back({c->X, c->Y});
            if (c->Store_Id != 0) goals[Smith].push_back({c->X, c->Y});
        }
        ASSERT_NE(start.X, 0) << seed;
        const std::vector<int32_t> steps = Walk_Distances(*Map, start.X, start.Y);
        for (size_t g = 0; g < goals.size(); ++g) {
            SCOPED_TRACE(names[g]);
            ASSERT_EQ(goals[g].size(), 1u) << "seed " << seed;
            const TSquare_Position goal = goals[g].front();
            const int32_t walk = steps[static_cast<size_t>((goal.Y - 1) * Map_Width + (goal.X - 1))];
            EXPECT_GE(walk, 0) << "seed " << seed << ": no way from the start";
            EXPECT_LE(walk, limits[g]) << "seed " << seed;
            if (walk > longest[g]) longest[g] = walk, longest_seed[g] = seed;
        }
    }
    if (const char* report = std::getenv("MURK_VILLAGE_REPORT"); report && *report == '1')
        for (size_t g = 0; g < names.size(); ++g)
            std::printf("longest walk to the %s over %zu seeds: %d (seed %llu)\n", names[g], seeds.size(),
                        longest[g], static_cast<unsigned long long>(longest_seed[g]));
    // A walk of at least two squares each way: the goals were found away from the start.
    for (size_t g = 0; g < longest.size(); ++g) EXPECT_GE(longest[g], 2) << names[g];
    Free_Master_Spells();
    Free_Display_Effects();
}

} // namespace
