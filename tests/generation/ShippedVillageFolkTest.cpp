// The people a player comes to talk to stay where he finds them: on the shipped village, the elder who gives
// the quest and the smith who keeps the store are still within two squares of where they stood when the game
// began after ten minutes of the world's ticks, while a player walks to one and then the other every half
// minute and the rest of the village wanders round them.
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/seams/Callbacks.h"
#include "core/world/DisplayEffects.h"
#include "generation/RndClassItem.h"
#include "generation/RndClassMonster.h"
#include "generation/RndModuleMap.h"
#include "tests/generation/DiggerTestSupport.h"

#include <string>
#include <vector>

namespace {

class ShippedVillageFolk : public TDigger_Test {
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
};

TEST_F(ShippedVillageFolk, TheElderAndTheSmithStayWhereTheyStandForTenMinutes) {
    constexpr double Rate = 20.0;
    constexpr int32_t Ticks = 10 * 60 * 20, Half_Minute = 30 * 20;
    const TModule_Class& module = *Module_Class();
    const int32_t village = module.Starting_Map_Number;
    const TModule_Map_Class& map_class = *module.Get_Map(village);
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Set_Dig_Seed_Source(
            [seed](int32_t map_index) { return seed * 1000 + static_cast<uint64_t>(map_index); });
        TMonster_Class_List monsters;
        TCurrent_Monster_Class_List_Guard monsters_current(monsters);
        TItem_Class_List items;
        TCurrent_Item_Class_List_Guard items_current(items);
        TString_List errors;
        ASSERT_TRUE(Generate_Module_Map(Generation_Files_Of(map_class), village, errors, Entrance_Ids,
                                        Entrance_Xs, Entrance_Ys, true));
        ASSERT_TRUE(errors.empty()) << errors.front();

        // The two by the marks the game knows them by: the elder's event, the smith's store.
        uint16_t elder = 0, smith = 0;
        std::vector<std::pair<uint16_t, std::pair<int32_t, int32_t>>> wanderers; // id and first square
        for (int32_t n = 1; n <= Map->Monster_List.Get_Count(); ++n)
            if (const TMonster* c = Map->Monster_List.Get_Monster(static_cast<size_t>(n))) {
                elder = c->Event_Id == 1 ? c->Id : elder;
                smith = c->Store_Id != 0 ? c->Id : smith;
                if (c->Movement_Strategy == 3) wanderers.push_back({c->Id, {c->X, c->Y}});
            }
        ASSERT_NE(elder, 0);
        ASSERT_NE(smith, 0);
        // Only those near the two are in the sight of a player who stays by them; the others sleep.
        const TMonster* near[2] = {Map->Monster_List.Get_Monster(elder),
                                   Map->Monster_List.Get_Monster(smith)};
        std::erase_if(wanderers, [&near](const auto& w) {
            return TMap::Get_Range(w.second.first, w.second.second, near[0]->X, near[0]->Y) > 20 &&
                   TMap::Get_Range(w.second.first, w.second.second, near[1]->X, near[1]->Y) > 20;
        });
        const TMonster* folk[2] = {Map->Monster_List.Get_Monster(elder),
                                   Map->Monster_List.Get_Monster(smith)};
        const int32_t home_x[2] = {folk[0]->X, folk[1]->X}, home_y[2] = {folk[0]->Y, folk[1]->Y};

        // The player only has to be there, within their sight: a creature that does nothing of itself.
        TMonster player;
        player.Name = "hero";
        player.Movement_Strategy = 0;
        player.Max_Life = 1000;
        player.Life = 1000;
        player.Set_Position(static_cast<uint8_t>(Entrance_Xs.Get(1)),
                            static_cast<uint8_t>(Entrance_Ys.Get(1)));
        TMonster* hero = Map->Monster_List.Add_Monster(player);
        Map->Place_Monster(*hero);
        Set_Player(hero);

        const TCallback_Set callbacks;
        int32_t farthest[2] = {0, 0};
        for (int32_t tick = 0; tick < Ticks; ++tick) {
            if (tick % Half_Minute == 0) {
                // The player walks over to talk to one of them: he stands on a free square beside him.
                const TMonster* goal = folk[(tick / Half_Minute) % 2];
                int32_t fx = 0, fy = 0;
                ASSERT_TRUE(Map->Find_Free_Square_Near(goal->X, goal->Y, fx, fy));
                hero->Move_To(static_cast<uint8_t>(fx), static_cast<uint8_t>(fy));
            }
            Map->Update_Monsters(callbacks, Rate);
            ASSERT_EQ(Player(), hero);
            for (int k = 0; k < 2; ++k)
                farthest[k] =
                    std::max(farthest[k], TMap::Get_Range(folk[k]->X, folk[k]->Y, home_x[k], home_y[k]));
        }
        EXPECT_LE(farthest[0], 2) << "the elder";
        EXPECT_LE(farthest[1], 2) << "the smith";
        // The world ran: every wanderer of the village near them has left the square it began on.
        for (const auto& [id, square] : wanderers) {
            const TMonster* c = Map->Monster_List.Get_Monster(id);
            ASSERT_NE(c, nullptr);
            EXPECT_NE(std::make_pair(int32_t{c->X}, int32_t{c->Y}), square) << c->Name;
        }
        Set_Player(nullptr);
    }
}

} // namespace
