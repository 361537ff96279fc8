/*
 * Checks combat on a map: how Take_Damage applies resistances, reductions and on-hit effects and
 * when it kills, what a kill by the player's follower pays out and leaves on the ground, how the
 * player's death is reported, and how attack damage is built from weapons. The fixture installs a
 * recording world-events object for each test and uninstalls it before the map is torn down.
 * Fighter places a creature with 100 max life, 10 max mana and a chosen life and level; Carried
 * puts a new item into an inventory slot.
 */
#include "core/creature/Monster.h"
#include "core/seams/WorldEvents.h"
#include "tests/core/MapFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Effect types used below.
enum : uint8_t {
    Fx_Damage = 7,
    Fx_Damage_Generates_Mana = 8,
    Fx_Damage_Reduction = 9,
    Fx_Each_Kill_Regenerates_Mana = 12,
    Fx_More_Gold = 41,
    Fx_Reduce_Target_Defense = 45,
    Fx_Two_Weapons = 50,
    Fx_Change_Allegiance = 62,
    Fx_Damage_All = 64,
    Fx_Reduce_Defense_Ability = 75,
    Fx_Reduce_Damage = 77,
};

// One effect row of a case: its type and the min and max amount, passed to Add_Effect as they are.
struct TEffect {
    uint8_t Type;
    int32_t Min, Max;
};

TEffect_List Effects_Of(const std::vector<TEffect>& effects) {
    TEffect_List list;
    for (const TEffect& e : effects) list.Add_Effect(e.Type, e.Min, e.Max);
    return list;
}

// A damage whose rolled amount is fixed, so the size of each hit in the cases is known in advance.
TDamage Rolled(int32_t amount) {
    TDamage damage;
    damage.Rolled_Amount = amount;
    return damage;
}

class MonsterCombat : public TMap_Fixture {
protected:
    void SetUp() override {
        TMap_Fixture::SetUp();
        Events = std::make_shared<TRecording_World_Events>();
        // Kills report their event ids to this recorder, which the follower test reads as
        // Killed_Event_Ids.
        World_Events::Install(Events);
    }
    void TearDown() override {
        World_Events::Install(nullptr);
        TMap_Fixture::TearDown();
    }
    // Life and level vary per fighter; the level difference between attacker and target matters
    // for the allegiance row.
    TMonster* Fighter(int x, int y, const std::string& name, double life, uint16_t level = 1) {
        TMonster* creature = Add_Creature(x, y, name);
        creature->Max_Life = 100;
        creature->Life = life;
        creature->Max_Mana = 10;
        creature->Level = level;
        return creature;
    }
    // A slot that refuses the item fails the test, but the item is still returned.
    TItem* Carried(TMonster& creature, const std::string& name, uint8_t type, int32_t slot) {
        TItem* item = Add_Item(name, type);
        EXPECT_TRUE(creature.Inventory.Put_In_Slot(item, slot));
        return item;
    }

    std::shared_ptr<TRecording_World_Events> Events;
};

TEST_F(MonsterCombat, TakeDamage) {
    struct TCase {
        const char* What;
        std::vector<TEffect> Own; // the target's permanent effects
        uint16_t Physical_Resist, Fire_Resist;
        bool Merchant;
        double Life;
        int32_t Amount;
        std::vector<TEffect> Hit;
        double Life_After; // -1: dies
        double Mana_After;
        uint8_t Status_After;
        uint8_t Timed_Effect; // the effect the hit leaves for the extra's 7 seconds; 0 none
    };
    // The attacker is level 5, the target level 2.
    // clang-format off
    const TCase cases[] = {
        {"resistance above 95 keeps off 95 %", {}, 120, 0, false, 50, 10, {}, 50, 0, 0, 0},
        {"percent, then flat reduction; the mana it generates",
         {{Fx_Reduce_Damage, 30, 30}, {Fx_Damage_Reduction, 2, 2}, {Fx_Damage_Generates_Mana, 50, 50}},
         0, 0, false, 50, 10, {}, 45, 3, 0, 0},
        {"elemental raised by Damage All, against its resistance", {}, 0, 50, false, 50, 0,
         {{Effect_Fire_Damage, 20, 20}, {Fx_Damage_All, 50, 50}}, 35, 0, 0, 0},
        {"poison on hit", {}, 0, 0, false, 50, 0, {{Effect_Poison_Damage, 5, 5}}, 45, 0, Status_Poisoned, 0},
        {"on-hit reduction", {}, 0, 0, false, 50, 4, {{Fx_Reduce_Target_Defense, 3, 3}}, 46, 0, 0,
         Fx_Reduce_Defense_Ability},
        {"turned by a stronger attacker", {}, 0, 0, false, 50, 0, {{Fx_Change_Allegiance, 100, 100}}, 50, 0,
         Status_Allegiance_Changed, 0},
        {"a merchant that does not fight takes nothing", {}, 0, 0, true, 50, 40,
         {{Effect_Fire_Damage, 20, 20}, {Fx_Reduce_Target_Defense, 3, 3}}, 50, 0, 0, 0},
        {"damage of the whole part of life kills", {}, 0, 0, false, 10.5, 10, {}, -1, 0, 0, 0},
        {"one below survives", {}, 0, 0, false, 10.5, 9, {}, 1.5, 0, 0, 0},
        {"an effect kills after the blow", {}, 0, 0, false, 10, 5, {{Effect_Cold_Damage, 5, 5}}, -1, 0, 0, 0},
    };
    // clang-format on
    TMonster* attacker = Fighter(10, 10, "archer", 50, 5);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TMonster* target = Fighter(20, 20, "target", c.Life, 2);
        // The checks after a death look the target up by this id rather than through the pointer.
        const uint16_t id = target->Id;
        for (const TEffect& e : c.Own) target->Add_Permanent_Effect(e.Type, e.Min, e.Max);
        target->Physical_Resist = c.Physical_Resist;
        target->Fire_Resist = c.Fire_Resist;
        if (c.Merchant) {
            target->Does_Attack = false;
            target->Store_Id = 1;
        }
        const bool dies = c.Life_After < 0;
        // Traced rows: 10 less 30 % is 7, less the flat 2 is 5, leaving 45 of 50; 20 fire raised
        // by 50 % is 30, halved by resistance 50, leaving 35; at 10.5 life a 10-point blow kills
        // while 9 leaves 1.5; at 10 life a 5-point blow plus 5 cold kills. The 7 is the seconds
        // that on-hit effects and a change of allegiance last, seen as 7000 ms below.
        EXPECT_EQ(
            target->Take_Damage(attacker->Id, Rolled(c.Amount), TCallback_Set(), "", 7, Effects_Of(c.Hit)),
            dies);
        // Take_Damage's result and the target leaving the monster list agree in every row.
        EXPECT_EQ(Map->Monster_List.Get_Monster(id) == nullptr, dies);
        if (!dies) {
            EXPECT_DOUBLE_EQ(target->Life, c.Life_After);
            EXPECT_EQ(target->Mana, c.Mana_After);
            EXPECT_EQ(target->Status, c.Status_After);
            EXPECT_EQ(target->Status_Source, c.Status_After == Status_Poisoned ? attacker->Id : 0);
            if (c.Status_After == Status_Poisoned) {
                // Only the part of Status_Ms below a whole second is checked here, against 3 × 20.
                EXPECT_EQ(target->Status_Ms % 1000, 3 * 20);
            }
            if (c.Status_After == Status_Allegiance_Changed) {
                // Only the allegiance row has this: the level 5 attacker beats the level 2 target,
                // which takes it as leader.
                EXPECT_EQ(target->Leader_Id, attacker->Id);
                EXPECT_EQ(target->Status_Ms, 7000);
            }
            ASSERT_EQ(target->Timed_Effects.Get_Count(), c.Timed_Effect ? 1 : 0);
            if (c.Timed_Effect) {
                EXPECT_EQ(target->Timed_Effects.Get_Effect_Type(1), c.Timed_Effect);
                EXPECT_EQ(target->Timed_Effect_Ms.Get(1), 7000);
            }
            // Survivors are removed by hand so every row sees square 20, 20 empty afterwards.
            Map->Remove_Monster(id);
        }
        EXPECT_EQ(Map->Get_Square(20, 20)->Monster_Id, 0);
        Map->End_Tick();
    }
}

TEST_F(MonsterCombat, AFollowersKillPaysThePlayerAndTheBodyLeavesItsItems) {
    TMonster* player = Fighter(10, 10, "hero", 100, 3);
    Set_Player(player);
    player->Add_Permanent_Effect(Fx_More_Gold, 50, 50);
    TMonster* follower = Fighter(11, 10, "wolf", 100, 1);
    follower->Leader_Id = static_cast<int16_t>(player->Id);
    follower->Add_Permanent_Effect(Fx_Each_Kill_Regenerates_Mana, 5, 5);
    TMonster* victim = Fighter(12, 10, "orc", 5, 2);
    victim->Event_Id = 42;
    victim->Sound_Death = "orcdie.wav";
    const uint16_t victim_id = victim->Id;
    TItem* sword = Carried(*victim, "sword", Item_Type_Misc, 6);
    TItem* gold = Carried(*victim, "gold", Item_Type_Gold, 11);
    gold->Quantity = 100;
    // The experience is worked out with the follower as killer before the kill; afterwards all of
    // it goes to the follower's leader, the player, and none to the follower.
    const int32_t experience = victim->Experience_For_Kill(follower->Id);
    ASSERT_GT(experience, 0);

    EXPECT_TRUE(victim->Take_Damage(follower->Id, Rolled(50), TCallback_Set(), "", 0, TEffect_List()));

    EXPECT_EQ(player->Experience, experience);
    EXPECT_EQ(follower->Experience, 0);
    // Each_Kill_Regenerates_Mana of 5 gives the killing follower 5 mana.
    EXPECT_EQ(follower->Mana, 5);
    EXPECT_EQ(Events->Killed_Event_Ids, std::vector<int32_t>{42});
    EXPECT_EQ(Sounds->Names(), std::vector<std::string>{"orcdie.wav"});
    EXPECT_EQ(Map->Monster_List.Get_Monster(victim_id), nullptr);
    // The dead orc is released but not yet freed, since no End_Tick has run.
    EXPECT_EQ(Map->Monster_List.Released_Count(), 1);
    const TMap_Square* square = Map->Get_Square(12, 10);
    EXPECT_EQ(square->Monster_Id, 0);
    const TItem_Collection* pile = square->Get_Pile();
    ASSERT_NE(pile, nullptr);
    // Both carried items fall on the orc's square, the sword from slot 6 before the gold from slot
    // 11.
    ASSERT_EQ(pile->Count(), 2);
    EXPECT_EQ(pile->Id(1), sword->Id); // slot order
    EXPECT_EQ(pile->Id(2), gold->Id);
    // 100 gold raised by 50 % is 150, so the player's bonus applies to a kill made by its
    // follower.
    EXPECT_EQ(gold->Quantity, 150); // the player's "More Gold" 50 %
}

TEST_F(MonsterCombat, ThePlayersDeathNamesTheKillerOrTheCause) {
    struct TCase {
        const char* What;
        bool By_Monster;
        std::string Expected; // cause | killer level | killer name
    };
    const TCase cases[] = {{"killed by a monster", true, "|4|ogre"},
                           {"nobody to blame", false, "slow poison|0|"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // 3 life, so the 5-point hit kills; class 1 and 77 experience appear in each report.
        TMonster* player = Fighter(10, 10, "hero", 3, 2);
        player->Class_Index = 1;
        player->Experience = 77;
        Set_Player(player);
        TMonster* ogre = c.By_Monster ? Fighter(11, 10, "ogre", 50, 4) : nullptr;
        TItem* shield = Carried(*player, "shield", Item_Type_Misc, 7);
        std::vector<std::string> reports;
        TCallback_Set callbacks;
        callbacks.On_Player_Death = [&](const std::string& name, int32_t class_index,
                                        const std::string& cause, int32_t killer_level,
                                        const std::string& killer_name, int32_t experience, int32_t level) {
            reports.push_back(name + "," + std::to_string(class_index) + "," + std::to_string(experience) +
                              "," + std::to_string(level) + ":" + cause + "|" + std::to_string(killer_level) +
                              "|" + killer_name);
        };
        // With the ogre as attacker the report names it and its level 4 and leaves the cause
        // empty; with id 0 it carries the cause "slow poison", level 0 and no name.
        EXPECT_TRUE(
            player->Take_Damage(ogre ? ogre->Id : 0, Rolled(5), callbacks, "slow poison", 0, TEffect_List()));
        EXPECT_EQ(reports, std::vector<std::string>{"hero,1,77,2:" + c.Expected});
        EXPECT_EQ(Player(), nullptr);
        EXPECT_EQ(Map->Get_Square(10, 10)->Item_Field, shield->Id);
        Map->End_Tick();
        // End_Tick and Clear(false) empty the map so the second row starts afresh.
        Map->Clear(false);
    }
}

TEST_F(MonsterCombat, AttackDamageFromWeaponsOrNaturalAttacks) {
    TMonster* fighter = Fighter(10, 10, "fighter", 10);
    TDamage damage;
    TEffect_List effects;
    std::string sound, ammunition;

    TItem* sword = Carried(*fighter, "sword", Item_Type_Misc, 6);
    sword->Damage.Set(10, 20, 1, 0);
    sword->Use_Sound = "swing.wav";
    sword->Effects.Add_Effect(Effect_Fire_Damage, 1, 2);
    fighter->Add_Permanent_Effect(Fx_Damage, 50, 50);
    // 10 - 20 raised by Fx_Damage 50 % gives 15 - 30.
    ASSERT_TRUE(fighter->Get_Attack_Damage(damage, effects, sound, ammunition));
    EXPECT_EQ(damage.Text(), "15 - 30");
    EXPECT_EQ(sound, "swing.wav");

    // A second weapon counts only with "Two Weapons"; then its sound, ammunition and range are used.
    TItem* bow = Carried(*fighter, "bow", Item_Type_Misc, 7);
    bow->Damage.Set(2, 4, 6, 0);
    bow->Ammo_Required = "arrow";
    bow->Use_Sound = "twang.wav";
    // Without Two Weapons the bow in slot 7 does not change the damage.
    EXPECT_EQ(fighter->Damage_Text(), "15 - 30");
    fighter->Add_Permanent_Effect(Fx_Two_Weapons, 1, 1);
    ASSERT_TRUE(fighter->Get_Attack_Damage(damage, effects, sound, ammunition));
    // With Two Weapons the ranges add to 12 - 24 before the 50 %, giving 18 - 36.
    EXPECT_EQ(damage.Text(), "18 - 36");
    EXPECT_EQ(ammunition, "arrow");
    EXPECT_EQ(sound, "twang.wav");
    // No effects are expected from this attack even though the sword carries fire damage.
    EXPECT_EQ(effects.Get_Count(), 0);
    EXPECT_TRUE(fighter->Has_Ranged_Attack());

    TMonster unarmed;
    // With no natural attacks and no weapon there is no attack: false and an empty damage text.
    unarmed.Natural_Attacks.Clear();
    EXPECT_FALSE(unarmed.Get_Attack_Damage(damage, effects, sound, ammunition));
    EXPECT_EQ(unarmed.Damage_Text(), "");
}

} // namespace
