// The shipped barrow over seeds 1..50, as a player meets it. Every square action is there to be met: a
// secret door (the search and its marker), a locked door with its key reachable before it, a trapped chest
// and a trapped floor square. The king is reached from the stairs without a secret door, and through a
// locked door only with a key found on the way there. The way to him is short and lit by braziers, a second
// way makes a ring with it, and no branch that leads nowhere is long.
//
// MURK_BARROW_REPORT=1 prints the figures of every seed (the walk to the king, how much lies nearer, the
// layout's dead ends and rings).
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/world/DisplayEffects.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassMonster.h"
#include "generation/RndModuleMap.h"
#include "tests/generation/DiggerTestSupport.h"
#include "tools/seedcatalog/MapWays.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TBarrow_Seed {
    uint64_t Seed = 0;
    int32_t Secret_Doors = 0, Locked_Doors = 0, Locked_Doors_Reached = 0, Trapped_Chests = 0,
            Trapped_Floor = 0;
    int32_t Kings = 0;
    TWay_Figures Way;
    TLayout_Figures Layout;
};

class ShippedBarrowWays : public TDigger_Test {
protected:
    TWorld_Globals_Scope World_Globals; // freed after TearDown
    void SetUp() override {
        TDigger_Test::SetUp();
        Set_Base_Folder(std::string(MURK_RUNTIME_DIR) + "/"); // only read; the fixture puts the base back
        Install_Path_Settings(std::make_unique<TPath_Settings>());
        ASSERT_TRUE(Path_Settings()->Set_Module("Barrowdeep/"));
        ASSERT_TRUE(Load_Module_Class(Path_Settings()->Get_ModuleData_File()));
        ASSERT_TRUE(Load_Display_Effects() && Load_Master_Spells());
        Create_Game_Options().Start_Level = 1;
    }

    // Digs the barrow of the seed and counts what a player meets there.
    TBarrow_Seed Dig_Barrow(uint64_t seed) {
        TBarrow_Seed found;
        found.Seed = seed;
        const TModule_Class& module = *Module_Class();
        int32_t barrow = 0;
        for (int32_t m = 1; m <= module.Number_Of_Maps; ++m)
            if (m != module.Starting_Map_Number) barrow = m;
        Set_Dig_Seed_Source(
            [seed](int32_t map_index) { return seed * 1000 + static_cast<uint64_t>(map_index); });
        TMonster_Class_List monsters;
        TCurrent_Monster_Class_List_Guard monsters_current(monsters);
        TItem_Class_List items;
        TCurrent_Item_Class_List_Guard items_current(items);
        TString_List errors;
        EXPECT_TRUE(Generate_Module_Map(Generation_Files_Of(*module.Get_Map(barrow)), barrow, errors,
                                        Entrance_Ids, Entrance_Xs, Entrance_Ys, true));
        EXPECT_TRUE(errors.empty()) << errors.front();
        if (Entrance_Xs.Count() < 1) return found;
        const int32_t sx = Entrance_Xs.Get(1), sy = Entrance_Ys.Get(1);
        const TMap_Walk walk = Walk_From(*Map, sx, sy);
        for (int32_t x = 1; x <= Map_Width; ++x)
            for (int32_t y = 1; y <= Map_Height; ++y) {
                const TMap_Square& square = *Map->Get_Square(x, y);
                const TTerrain* terrain = Map->Terrain_Of(square);
                if (!terrain) continue;
                found.Secret_Doors += terrain->Next_Terrain_Action == Action_Open_Secret ? 1 : 0;
                const bool chest = terrain->Display_Chest_Window;
                if (square.Is_Locked() && !chest && terrain->Next_Terrain_Action == Action_Open) {
                    ++found.Locked_Doors;
                    found.Locked_Doors_Reached += walk.At(x, y) >= 0 ? 1 : 0;
                }
                found.Trapped_Chests += square.Is_Trapped() && chest ? 1 : 0;
                found.Trapped_Floor += square.Is_Trapped() && terrain->Allows_Movement(Movement_Land) ? 1 : 0;
            }
        const TLayout layout = Layout_Of(Dig_Context());
        std::vector<std::pair<int32_t, int32_t>> keep{Cell_Of_Square(layout, sx, sy)};
        for (int32_t n = 1; n <= Map->Monster_List.Get_Count(); ++n) {
            const TMonster* c = Map->Monster_List.Get_Monster(static_cast<size_t>(n));
            if (!c || c->Event_Id == 0) continue; // the king: his death is the module's event
            ++found.Kings;
            keep.push_back(Cell_Of_Square(layout, c->X, c->Y));
            found.Way = Way_Figures(*Map, layout, sx, sy, c->X, c->Y);
        }
        found.Layout = Layout_Figures(*Map, layout, keep);
        return found;
    }
};

TEST_F(ShippedBarrowWays, EverySquareActionIsMetAndTheKingIsReachedOverFiftySeeds) {
    std::vector<TBarrow_Seed> seeds;
    for (uint64_t seed = 1; seed <= 50; ++seed) seeds.push_back(Dig_Barrow(seed));
    const bool report = std::getenv("MURK_BARROW_REPORT") && *std::getenv("MURK_BARROW_REPORT") == '1';
    for (const TBarrow_Seed& s : seeds) {
        SCOPED_TRACE("seed " + std::to_string(s.Seed));
        EXPECT_GE(s.Secret_Doors, 1);
        EXPECT_GE(s.Locked_Doors, 1);
        EXPECT_GE(s.Trapped_Chests, 1);
        EXPECT_GE(s.Trapped_Floor, 1);
        // Every locked door is reached by a walk that has found a key of its group before it.
        EXPECT_EQ(s.Locked_Doors_Reached, s.Locked_Doors);
        ASSERT_EQ(s.Kings, 1);
        EXPECT_GT(s.Way.Steps, 0) << "the king is not reached without a secret door";
        if (report)
            std::printf(
                "seed %2llu: king %3d steps, %4d of %4d squares nearer, %d rooms on the way, %2d lights; "
                "cells %2d, loops %d, dead-end cells %2d (longest %d)\n",
                static_cast<unsigned long long>(s.Seed), s.Way.Steps, s.Way.Nearer, s.Way.Reached,
                s.Way.Rooms_On_Way, s.Way.Braziers_On_Way, s.Layout.Cells, s.Layout.Loops,
                s.Layout.Dead_End_Cells, s.Layout.Longest_Dead_End);
    }
}

TEST_F(ShippedBarrowWays, TheWayToTheKingIsShortLitAndRingedAndNoBranchLeadsFarToNowhere) {
    std::vector<int32_t> nearer;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const TBarrow_Seed s = Dig_Barrow(seed);
        // Through the stairs room's door, along the processional way, across the antechamber into his hall.
        EXPECT_GE(s.Way.Steps, 40);
        EXPECT_LE(s.Way.Steps, 100);
        EXPECT_GE(s.Way.Rooms_On_Way, 3); // the stairs room, the antechamber, his hall
        EXPECT_GE(s.Way.Braziers_On_Way, 6);
        // The old way beside the processional makes a ring: a second way in.
        EXPECT_GE(s.Layout.Loops, 1);
        EXPECT_LE(s.Layout.Longest_Dead_End, 10);
        EXPECT_LE(s.Layout.Cells, 70);
        nearer.push_back(s.Way.Nearer);
    }
    // In the middle of the seeds, a player who explores evenly from the stairs has seen no more than a few
    // thousand squares when he comes to the king.
    std::sort(nearer.begin(), nearer.end());
    EXPECT_LE(nearer[nearer.size() / 2], 2500);
}

} // namespace
