/*
 * Tests a single map square: how items pile up and are picked up, which layers a terrain hides
 * from a viewer, how a secret door is rolled for, and how ids that point at nothing are read.
 * Item_Field holds either a single item id or, when Is_Pile is set, an index into the map's pile
 * list. Squares, creatures and items come from the fixture's map and helpers.
 */
#include "core/world/MapSquare.h"
#include "core/data/GlobalFuncs.h"
#include "tests/core/MapFixture.h"

#include <gtest/gtest.h>

namespace {

using Map_Square = TMap_Fixture;

TEST_F(Map_Square, PileOrderPickUpAndFullBackpack) {
    TMonster* taker = Add_Creature(5, 5);
    TItem* a = Add_Item("A");
    TItem* b = Add_Item("B");
    const uint16_t a_id = a->Id;
    TMap_Square& square = *Map->Get_Square(10, 10);
    ASSERT_TRUE(square.Drop_Item(a) && square.Drop_Item(b));
    // With two items the square holds a pile index instead of an item id.
    const uint16_t pile = square.Item_Field;
    ASSERT_TRUE(square.Is_Pile());
    EXPECT_EQ(Map->Get_Item_Pile(pile)->Item(2), b);
    EXPECT_EQ(square.Get_Top_Item(), a); // the first is shown on top; picking takes the last

    // Picking takes B, the last item dropped. A pile of one then turns back into a single item id,
    // and its pile slot is freed.
    ASSERT_TRUE(square.Pick_Up_Item(*taker));
    EXPECT_EQ(taker->Inventory.Contents().Item(1), b);
    EXPECT_FALSE(square.Is_Pile());
    EXPECT_EQ(square.Item_Field, a_id);
    EXPECT_EQ(Map->Get_Item_Pile(pile), nullptr);

    // A full backpack takes nothing, but gold is always taken (counted, and gone from the item list).
    for (int slot = First_Backpack_Slot + 1; slot <= Last_Backpack_Slot; ++slot) // B is in the first
        ASSERT_TRUE(taker->Inventory.Put_In_Slot(Add_Item("junk"), slot));
    // Dropping C onto the lone A makes a pile again.
    square.Drop_Item(Add_Item("C"));
    // A copy of the whole square shows that the refused pick-up changed nothing.
    const TMap_Square before = square;
    EXPECT_FALSE(square.Pick_Up_Item(*taker));
    EXPECT_EQ(square, before);
    TItem* gold = Add_Item("gold", Item_Type_Gold);
    gold->Gold_Value = 25;
    const uint16_t gold_id = gold->Id;
    square.Drop_Item(gold);
    ASSERT_TRUE(square.Pick_Up_Item(*taker));
    EXPECT_EQ(taker->Gold, 25);
    EXPECT_EQ(Map->Item_List.Item(gold_id), nullptr);
    // Gold left the pile, which still holds A and C.
    EXPECT_EQ(Map->Get_Item_Pile(square.Item_Field)->Count(), 2);
}

// Each case sets the floor terrain's hiding side and layer. Hidden_Layers(visible, dx, dy) then
// reports whether layers 2 and 3 are hidden. A side hides when the offset lies beyond it: north at
// dy -1, east at dx 1, south at dy 1 and west at dx -1. A square that is not visible hides its
// layer whatever the side, and layers 0 and 1 are never reported.
TEST_F(Map_Square, HidingMatrix) {
    TTerrain* terrain = Map->Terrain_List.Terrain(Floor);
    struct TCase {
        uint8_t Side, Layer;
        bool Visible;
        int Dx, Dy;
        bool Hidden;
    };
    const TCase cases[] = {
        {Side_North, 3, true, 0, -1, true},  {Side_North, 3, true, 0, 0, false},
        {Side_East, 3, true, 1, 0, true},    {Side_East, 3, true, 0, 0, false},
        {Side_South, 2, true, 0, 1, true},   {Side_South, 2, true, 0, 0, false},
        {Side_West, 2, true, -1, 0, true},   {Side_West, 2, true, 0, 0, false},
        {Side_None, 3, true, -7, -7, false}, {Side_None, 3, false, 0, 0, true},
        {Side_East, 2, false, -1, 0, true},  {Side_North, 0, true, 0, -1, false},
        {Side_North, 1, false, 0, 0, false}, {Side_North, 3, true, 0, 1, false},
        {Side_East, 3, true, -1, 0, false},  {Side_South, 2, true, 0, -1, false},
        {Side_West, 2, true, 1, 0, false},
    };
    for (const TCase& c : cases) {
        terrain->Sight_Side_Hidden = c.Side;
        terrain->Sight_Hidden_Layer = c.Layer;
        // The expected flag goes only to the case's own layer, so a layer other than 2 or 3
        // expects neither.
        const TSquare_Hiding expected{c.Hidden && c.Layer == 2, c.Hidden && c.Layer == 3};
        EXPECT_EQ(Map->Get_Square(3, 3)->Hidden_Layers(c.Visible, c.Dx, c.Dy), expected)
            << int(c.Side) << " layer " << int(c.Layer) << " visible " << c.Visible << " " << c.Dx << ","
            << c.Dy;
    }
}

// Squares 4,4 and 4,5 get the secret door terrain; 4,6 keeps the fixture's terrain with another
// action.
TEST_F(Map_Square, SecretDoorIsRolledForOnce) {
    TTerrain secret_door;
    secret_door.Next_Terrain_Action = Action_Open_Secret;
    const uint16_t secret = Map->Terrain_List.Add(secret_door);
    TMap_Square& lone = *Map->Get_Square(4, 4);
    TMap_Square& hidden = *Map->Get_Square(4, 5);
    lone.Terrain_Id = hidden.Terrain_Id = secret;

    // No player: one draw, no success, and the roll is never made again.
    Seed_Random(9);
    // Records what the generator returns after exactly one Random_Range(1, 100) call from seed 9.
    Random_Range(1, 100);
    const int32_t after_one_roll = Random_Range(1, 1000000);
    Seed_Random(9);
    EXPECT_FALSE(lone.Search_Secret_Door({}));
    EXPECT_FALSE(lone.Search_Secret_Door({}));
    // Two searches left the generator where one draw would: the second search did not roll again.
    EXPECT_EQ(Random_Range(1, 1000000), after_one_roll);

    // A hidden layer 3, or a terrain of another action, makes no search.
    EXPECT_FALSE(hidden.Search_Secret_Door({false, true}));
    EXPECT_FALSE(Map->Get_Square(4, 6)->Search_Secret_Door({}));
    // A search that was never made does not mark the square as searched.
    EXPECT_FALSE(hidden.Is_Secret_Searched() || Map->Get_Square(4, 6)->Is_Secret_Searched());

    TMonster* player = Add_Creature(2, 2, "hero");
    player->Add_Permanent_Effect(52, 100, 100); // Detect Secret Doors: finds every door
    Set_Player(player);
    // Square 4,5 was never rolled for, so its first roll here sees the player's effect.
    EXPECT_TRUE(hidden.Search_Secret_Door({}));
    player->Permanent_Effects.Clear();
    EXPECT_TRUE(hidden.Search_Secret_Door({})); // the answer stays
}

TEST_F(Map_Square, StaleIdsReadAsNothing) {
    TMonster* taker = Add_Creature(5, 5);
    TItem* item = Add_Item("ring");
    TMap_Square& bad_pile = *Map->Get_Square(20, 20);
    // The pile flag points at index 9 while the map has no piles.
    bad_pile.Set_Pile(true);
    bad_pile.Item_Field = 9; // the map has no piles
    EXPECT_EQ(bad_pile.Get_Top_Item(), nullptr);
    EXPECT_FALSE(bad_pile.Pick_Up_Item(*taker));
    ASSERT_TRUE(bad_pile.Drop_Item(item)); // the square takes it as its single item instead
    EXPECT_FALSE(bad_pile.Is_Pile());
    EXPECT_EQ(bad_pile.Get_Top_Item(), item);
    // Detaches the ring from 20,20 before it is dropped on 21,20.
    bad_pile.Item_Field = 0;

    TMap_Square& gone_item = *Map->Get_Square(21, 20);
    gone_item.Item_Field = 500;
    EXPECT_FALSE(gone_item.Pick_Up_Item(*taker));
    ASSERT_TRUE(gone_item.Drop_Item(item)); // stored as the single item, not piled onto nothing
    EXPECT_FALSE(gone_item.Is_Pile());
    EXPECT_EQ(gone_item.Get_Top_Item(), item);

    TMap_Square& gone_creature = *Map->Get_Square(22, 20);
    // Id 77 names no creature, so the lookup gives null and the square counts as free.
    gone_creature.Monster_Id = 77;
    EXPECT_EQ(gone_creature.Get_Monster(), nullptr);
    EXPECT_TRUE(gone_creature.Is_Free(Movement_Land));

    TMap_Square& bare = *Map->Get_Square(5, 5); // the taker's square, without terrain
    // Terrain id 999 is not in the list, so the square blocks sight and movement and has no
    // categories or hiding.
    bare.Terrain_Id = 999;
    bare.Border_Type = 16;
    taker->Light_Radius = 3;
    EXPECT_FALSE(bare.Lets_Sight_Through(Vision_Normal) || bare.Is_Free(Movement_Land));
    EXPECT_TRUE(bare.Get_Terrain_Categories().empty());
    EXPECT_EQ(bare.Hidden_Layers(false, 0, 0), TSquare_Hiding{});
    // Border_Type 16 is set, but no border is drawn without terrain.
    EXPECT_EQ(bare.Border_To_Draw(), 0);
    // The radius 3 comes from the taker standing on this square.
    EXPECT_EQ(bare.Get_Light_Radius(), 3);
}

} // namespace
