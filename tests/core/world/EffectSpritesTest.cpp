/*
 * Drives the sprite list, which carries missiles, bolts, hits, damage and pictures across the map,
 * under a manual clock. The fixture sets the clock to 1000 ms, and each Tick moves it on and then
 * runs one List.Update, so flights, lifetimes and frames are counted in updates of a known length.
 * The cases check where missiles strike and what they leave behind, how a removed sprite wakes the
 * sprites waiting on it, how game speed scales lifetimes but not animation frames, and what a
 * damage sprite applies. They also check how the installed global list feeds move penalties, and
 * how a flying position splits into square and pixel offset.
 */
#include "core/world/EffectSprites.h"

#include "core/base/Clock.h"
#include "core/data/MachineOptions.h"
#include "core/world/PathFind.h"
#include "tests/core/MapFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A display effect the table does not hold counts as eight frames.
constexpr int32_t Unknown_Effect = 99;

class EffectSprites : public TMap_Fixture {
protected:
    // The clock is fixed at 1000 ms so that every sprite's start time and every later Tick are
    // exact numbers.
    void SetUp() override {
        TMap_Fixture::SetUp();
        Set_Manual_Clock(1000);
    }
    // The clock and the speed percent are process-wide, and tests change both, so they are reset
    // here or later tests would inherit them.
    void TearDown() override {
        Use_System_Clock();
        Machine_Options().Game_Speed_Modified_Percent = 100;
        TMap_Fixture::TearDown();
    }
    // Max life is 100 and life defaults to 50, so a landed roll of 10 shows as 40 and a miss stays
    // at 50.
    TMonster* Creature(int x, int y, double life = 50) {
        TMonster* creature = Add_Creature(x, y);
        creature->Max_Life = 100;
        creature->Life = life;
        return creature;
    }
    // Only the rolled amount is set; spell amount and effects keep their defaults unless a test
    // adds them.
    static TDamage Rolled(int32_t amount) {
        TDamage damage;
        damage.Rolled_Amount = amount;
        return damage;
    }
    // Adds a silent static sprite with no callbacks. wait_for 0 starts it at once; any other value
    // makes it wait for that sprite id. Unknown_Effect makes an animated display run eight frames.
    uint32_t Static(int x, int y, uint32_t wait_for, int32_t lifetime, int32_t display_kind = 0) {
        return List.Add_Static_Sprite(x, y, TCallback_Set(), "", 0, 0, wait_for, lifetime, display_kind,
                                      Unknown_Effect, 0);
    }
    // The clock moves before Update so that Update measures lifetimes and steps against the new
    // time.
    void Tick(uint64_t ms) {
        Advance_Manual_Clock(ms);
        List.Update();
    }

    // Owned by the fixture and separate from the global list that Install_Sprites_List sets up in
    // the path-finding test.
    TSprites_List List;
};

// Each case launches one missile or bolt and ticks 50 ms at a time. ended records the update on
// which the sprite left the list or stopped being its original kind; 0 means 100 updates did not
// end it.
TEST_F(EffectSprites, Flights) {
    struct TCase {
        const char* What;
        int From_X, From_Y, To_X, To_Y, Speed;
        uint16_t Kind;
        int32_t Display_Kind;
        int Creature_X, Creature_Y, Wall_X, Wall_Y; // 0: none
        int32_t Lifetime;
        int Ends_On_Update;
        bool Strikes, Damage_Lands;
    };
    // 112 pixels are 7 steps of 16 at 100 %; the centre reaches square 12 in the third.
    const TCase cases[] = {
        {"a creature on the way", 10, 10, 14, 10, 100, Sprite_Kind_Missile, 0, 12, 10, 0, 0, 0, 3, true,
         true},
        {"a wall on the way", 10, 10, 14, 10, 100, Sprite_Kind_Missile, 0, 0, 0, 12, 10, 0, 3, true, false},
        {"never its own square (70 steps at 10 %)", 10, 10, 14, 10, 10, Sprite_Kind_Missile, 0, 12, 10, 10,
         10, 0, 27, true, true},
        {"north-west with an 8-frame effect", 14, 14, 10, 10, 100, Sprite_Kind_Missile, Sprite_Display_Effect,
         12, 12, 0, 0, 0, 4, true, true},
        {"off the map only the lifetime ends it", 198, 10, 200, 10, 100, Sprite_Kind_Missile, 0, 0, 0, 0, 0,
         1000, 21, false, false},
        {"a bolt arrives, passing creatures", 10, 10, 14, 10, 100, Sprite_Kind_Moving, 0, 12, 10, 0, 0, 0, 7,
         false, false},
        {"a bolt to the next square arrives at once", 10, 10, 11, 10, 100, Sprite_Kind_Moving, 0, 0, 0, 0, 0,
         0, 1, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Machine_Options().Game_Speed_Modified_Percent = c.Speed;
        // Each case starts on a cleared all-floor map, so a wall or creature from an earlier case
        // cannot stop the next flight.
        Map->Clear(false);
        Fill(Floor);
        // The attacker stands at 30,30, away from every flight path, so it is never struck itself.
        const TMonster* attacker = Creature(30, 30);
        TMonster* target = c.Creature_X ? Creature(c.Creature_X, c.Creature_Y) : nullptr;
        if (c.Wall_X) Set_Terrain(c.Wall_X, c.Wall_Y, Wall);
        if (c.Kind == Sprite_Kind_Missile)
            List.Add_Missile_Sprite(attacker->Id, "archer", Rolled(10), c.From_X, c.From_Y, c.To_X, c.To_Y,
                                    "impact.wav", 1, 2, 3, TCallback_Set(), "", 0, 0, 0, c.Lifetime,
                                    c.Display_Kind, Unknown_Effect, 0);
        else
            List.Add_Moving_Sprite(c.From_X, c.From_Y, c.To_X, c.To_Y, TCallback_Set(), "", 0, 0, 0,
                                   c.Lifetime, c.Display_Kind, Unknown_Effect, 0);
        int ended = 0;
        for (int update = 1; update <= 100 && !ended; ++update) {
            Tick(50);
            // A missile that strikes is replaced by a static impact, which changes sprite 1's
            // kind; a bolt that arrives, or anything that expires, empties the list.
            if (List.Count() == 0 || List.Get_Sprite(1)->Sprite_Kind != c.Kind) ended = update;
        }
        EXPECT_EQ(ended, c.Ends_On_Update);
        if (target) {
            // Rolled(10) on life 50: 40 when the missile hits the creature. It stays 50 when a
            // bolt passes it.
            EXPECT_EQ(target->Life, c.Damage_Lands ? 40 : 50);
        }
        ASSERT_EQ(List.Count(), c.Strikes ? 1 : 0) << "only the impact stays";
        if (c.Strikes) {
            const TSprite& impact = *List.Get_Sprite(1);
            EXPECT_EQ(impact.Sprite_Kind, Sprite_Kind_Static);
            // Every striking case has its creature or wall at x 12, including the north-west
            // flight, which meets the creature at 12,12.
            EXPECT_EQ(impact.Start_X, 12);
            // The impact's lifetime is 200 in every striking case, including the one at 10 %
            // speed.
            EXPECT_EQ(impact.Lifetime, 200);
        }
        // Clearing makes the next case's sprite index 1 again.
        List.Clear();
    }
}

TEST_F(EffectSprites, EverySpriteRemovedInAnUpdateWakesItsWaiters) {
    TMonster* a = Creature(20, 20);
    TMonster* b = Creature(22, 20);
    // Each hit is followed by its damage, so the second hit is not the one shifted into the first one's
    // place: both go in the same update.
    const uint32_t hit_a = Static(20, 20, 0, 100);
    // This damage sprite waits for hit_a and applies its 10 points when hit_a is removed.
    const uint32_t damage_a = List.Add_Damage_Sprite(0, a->Id, TCallback_Set(), "trap", Rolled(10), hit_a);
    const uint32_t hit_b = Static(22, 20, 0, 100);
    List.Add_Damage_Sprite(0, b->Id, TCallback_Set(), "trap", Rolled(10), hit_b);
    // Waits for damage_a, so it can only start once the damage sprite has been removed. Its sound
    // is the only one with a name.
    List.Add_Static_Sprite(21, 20, TCallback_Set(), "boom.wav", 0, 0, damage_a, 100, 0, 0, 0);

    Tick(100); // not yet past the lifetime
    // At exactly the lifetime (1100 ms), all five sprites are still present.
    EXPECT_EQ(List.Count(), 5);
    EXPECT_EQ(a->Life, 50);
    // One more millisecond passes both hits' lifetime. Both hits and both damage sprites go in
    // this single update, and each damage sprite applies its damage on the way out.
    Tick(1);
    EXPECT_EQ(a->Life, 40);
    EXPECT_EQ(b->Life, 40);
    ASSERT_EQ(List.Count(), 1); // the sprite that waited for a damage sprite
    // The waiting static was woken by damage_a's removal, and only its sound was played.
    EXPECT_TRUE(List.Get_Sprite(1)->Active);
    EXPECT_EQ(Sounds->Names(), std::vector<std::string>{"boom.wav"});
}

TEST_F(EffectSprites, LifetimeScalesWithTheSpeedAndFramesDoNot) {
    for (const int speed : {200, 100}) {
        SCOPED_TRACE(speed);
        Machine_Options().Game_Speed_Modified_Percent = speed;
        // At 200 % a lifetime of 1000 lasts 500 ms on the clock; at 100 % it lasts 1000 ms.
        const uint64_t lifetime = speed == 200 ? 500 : 1000;
        // Resetting the clock gives both speed runs the same start time.
        Set_Manual_Clock(1000);
        Static(5, 5, 0, 1000);
        // At exactly the scaled lifetime the sprite stays; one millisecond later it is gone.
        Tick(lifetime);
        EXPECT_EQ(List.Count(), 1);
        Tick(1);
        EXPECT_EQ(List.Count(), 0);

        // An animation ends after its last frame, whatever its lifetime; a frame lasts more than 100 ms.
        Static(5, 5, 0, 1, Sprite_Display_Effect);
        Tick(100);
        EXPECT_EQ(List.Get_Sprite(1)->Frame, 1);
        for (int frame = 2; frame <= 8; ++frame) {
            // 101 ms always moves one frame on, at either speed, so the frame length does not
            // scale.
            Tick(101);
            ASSERT_EQ(List.Get_Sprite(1)->Frame, frame);
        }
        // One millisecond after frame 8 the animation ends, although its lifetime was only 1.
        Tick(1);
        EXPECT_EQ(List.Count(), 0);
    }
}

TEST_F(EffectSprites, AnAttackerKilledByTheReturnedBlowStealsNothing) {
    // Life 5 is less than the 10 returned by the target's effect, so the returned blow kills the
    // attacker before it can steal any life.
    TMonster* attacker = Creature(10, 10, 5);
    attacker->Add_Permanent_Effect(20, 50, 50); // Life Stolen
    TMonster* target = Creature(11, 10);
    target->Add_Permanent_Effect(3, 10, 10); // Attacker Takes Damage
    TDamage damage = Rolled(10);
    damage.Spell_Amount = 7;             // the spell's duration
    damage.Effects.Add_Effect(45, 3, 3); // Reduce Target Defense
    const uint32_t hit = Static(11, 10, 0, 200);
    // The damage is applied once the hit expires at its lifetime of 200.
    List.Add_Damage_Sprite(attacker->Id, target->Id, TCallback_Set(), "witch", damage, hit);

    Tick(201);
    // The dead attacker is released but kept until End_Tick, so its life can still be read.
    EXPECT_TRUE(Map->Monster_List.Is_Released(attacker));
    EXPECT_EQ(attacker->Life, 0);
    EXPECT_EQ(target->Life, 40);
    ASSERT_EQ(target->Timed_Effect_Ms.Count(), 1);
    // Spell_Amount 7 becomes a timed effect of 7000 ms on the target.
    EXPECT_EQ(target->Timed_Effect_Ms.Get(1), 7000);
    // Frees the released attacker before the fixture tears down.
    Map->End_Tick();
}

TEST_F(EffectSprites, MissilesForPathFindingClearingAndIds) {
    // Installing the list makes it the one that Get_Move_Penalty and other global callers see.
    Install_Sprites_List(std::make_unique<TSprites_List>());
    TSprites_List& list = *Sprites_List();
    EXPECT_EQ(Get_Move_Penalty(11, 10, Movement_Land), 0.0);
    std::set<uint32_t> ids;
    // Each missile flies four squares east along row 10 from x. Every returned id is collected so
    // that duplicates can be counted.
    const auto missile = [&](int x, uint32_t wait_for) {
        ids.insert(list.Add_Missile_Sprite(0, "", TDamage(), x, 10, x + 4, 10, "", 0, 0, 0, TCallback_Set(),
                                           "", 0, 0, wait_for, 0, 0, 0, 0));
    };
    missile(10, 0);
    missile(50, 999); // waiting: not in flight
    EXPECT_TRUE(list.Is_Missile_At(10, 10));
    EXPECT_FALSE(list.Is_Missile_At(50, 10));
    // One update moves the live missile off its start square, and square 11,10 then reports the
    // blocked penalty for land movement.
    list.Update();
    EXPECT_FALSE(list.Is_Missile_At(10, 10));
    EXPECT_EQ(Get_Move_Penalty(11, 10, Movement_Land), Blocked_Move_Penalty);
    // Removing the global list hands its ownership back to the test. list stays valid while owned
    // is in scope, and penalties no longer see its missiles.
    const std::unique_ptr<TSprites_List> owned = Remove_Sprites_List();
    EXPECT_EQ(Get_Move_Penalty(11, 10, Movement_Land), 0.0);

    // A map change keeps only the pictures on squares.
    ids.insert(list.Add_Static_Sprite(1, 1, TCallback_Set(), "", 0, 0, 0, 0, 0, 0, 0));
    ids.insert(list.Add_Moving_Sprite(1, 1, 9, 9, TCallback_Set(), "", 0, 0, 0, 0, 0, 0, 0));
    ids.insert(list.Add_Monster_Sprite(1, TCallback_Set(), "", 0, 0, 0, 0, 0, 0, 0));
    ids.insert(list.Add_Damage_Sprite(1, 2, TCallback_Set(), "", TDamage(), 0));
    // Waits for the first missile's id; after the clear it is removed with the creature-bound
    // sprites.
    ids.insert(list.Add_Static_Sprite(1, 1, TCallback_Set(), "", 0, 0, *ids.begin(), 0, 0, 0, 0));
    // Of the two missiles and the five sprites just added, only the unwaiting static and the
    // moving sprite stay.
    list.Clear_Creature_Sprites();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get_Sprite(1)->Sprite_Kind, Sprite_Kind_Static);
    EXPECT_EQ(list.Get_Sprite(2)->Sprite_Kind, Sprite_Kind_Moving);
    EXPECT_FALSE(list.Is_Missile_At(11, 10));

    // Ids are never given twice, even after the newest sprite is gone.
    list.Remove_Sprite(list.Get_Sprite(2)->Sprite_Id);
    ids.insert(list.Add_Static_Sprite(1, 1, TCallback_Set(), "", 0, 0, 0, 0, 0, 0, 0));
    // Eight adds gave eight distinct ids, and none of them is 0.
    EXPECT_EQ(ids.size(), 8u);
    EXPECT_EQ(ids.count(0), 0u);
}

// The placement is square x, square y, pixel x, pixel y at 28 pixels a square. For example, 296 is
// square 10 plus 16, 300.5 is square 10 plus 20, and 28 is square 1 plus 0.
TEST_F(EffectSprites, PlacementCountsWholePixelsFromTheSquaresCorner) {
    EXPECT_EQ(Flying_Sprite_Placement(296, 300.5), (TSprite_Placement{10, 10, 16, 20}));
    EXPECT_EQ(Flying_Sprite_Placement(27.9, 28), (TSprite_Placement{0, 1, 27, 0}));
    // Every whole position and every half of one, over the whole map: the square is Trunc(p / 28) and the
    // offset Trunc(fraction of p / 28, times 28), which for a whole p is p mod 28 exactly.
    int mismatches = 0;
    for (int p = 0; p <= 201 * Sprite_Square_Pixels; ++p)
        for (double half : {0.0, 0.5}) {
            // q is kept 5 pixels away from p, so the x and y results differ and a swap would be
            // caught.
            const int q = p + 5;
            if (Flying_Sprite_Placement(p + half, q + half) !=
                TSprite_Placement{p / 28, q / 28, p % 28, q % 28})
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
