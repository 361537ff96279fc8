// An item on the cursor when the game ends: the cursor is emptied at once (the item stays in the old map's
// item list), and the next game, new or loaded from the main menu's load box, starts with nothing held. An id
// kept past the end names an item of the next game's list: a click on an empty backpack slot then puts that
// item into a second slot, and a save keeps the copy.
#include "core/creature/HeldItem.h"
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/module/SaveGame.h"
#include "core/module/SaveSlots.h"
#include "core/world/MapMain.h"
#include "tests/ui/GameRootFixture.h"
#include "ui/dialogs/DCDlgLoadSave.h"

#include <map>

namespace {

constexpr int32_t Potion_Slot = 30;
constexpr int32_t Empty_Slot = 90;
constexpr int32_t First_Slot = 2, Round_Trip_Slot = 3;

// How many places hold each item id of the current map: creatures' slots, squares and piles, chests,
// stores' stock and the cursor.
std::map<uint16_t, int32_t> Item_Places() {
    std::map<uint16_t, int32_t> places;
    const TMap& map = *Current_Map();
    for (int32_t id = 1; id <= map.Monster_List.Get_Count(); ++id)
        if (const TMonster* c = map.Monster_List.Get_Monster(static_cast<size_t>(id)))
            for (int32_t n = 1; n <= c->Inventory.Count(); ++n) ++places[c->Inventory.Contents().Id(n)];
    for (int32_t x = 1; x <= Map_Width; ++x)
        for (int32_t y = 1; y <= Map_Height; ++y) {
            const TMap_Square& square = *map.Get_Square(x, y);
            if (square.Item_Field == 0) continue;
            if (!square.Is_Pile()) {
                ++places[square.Item_Field];
            } else if (const TItem_Collection* pile = map.Get_Item_Pile(square.Item_Field)) {
                for (int32_t n = 1; n <= pile->Count(); ++n) ++places[pile->Id(n)];
            }
        }
    for (int32_t c = 1; c <= map.Chest_Count(); ++c)
        if (const TWordList* chest = map.Get_Chest(map.Chest_Xs().Get(c), map.Chest_Ys().Get(c)))
            for (int32_t k = 1; k <= chest->Count(); ++k) ++places[chest->Get(k)];
    for (int32_t s = 1; s <= map.Store_Count(); ++s)
        for (int32_t k = 1; k <= map.Get_Store(s)->Stock_Item_Ids.Count(); ++k)
            ++places[map.Get_Store(s)->Stock_Item_Ids.Get(k)];
    if (Held_Item_Id() != 0) ++places[Held_Item_Id()];
    return places;
}

class Game_End_Cursor : public TGame_Root_Test {
protected:
    // The fixture's game, with the real load box instead of its stand-in.
    void Prepare_With_Load_Box() {
        Prepare();
        auto stand_ins = Game->Root_Factory;
        Game->Root_Factory = [this, stand_ins] {
            std::unique_ptr<TDC_Main> root = stand_ins();
            Stand_Ins->Use_Real(TDialog_Kind::Load_Save);
            return root;
        };
    }
    void Expect_Every_Item_Once(const std::string& when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Held_Item_Id(), 0);
        ASSERT_NE(Player(), nullptr);
        for (const auto& [id, count] : Item_Places()) {
            EXPECT_EQ(count, 1) << "item " << id;
            EXPECT_NE(Current_Map()->Item_List.Item(id), nullptr) << "item " << id;
        }
    }
    // A left click on the player's backpack slot, as the inventory window passes it on.
    void Click_Slot(int32_t slot) {
        Inventory_Slot_Click(0, plat::Shift_Left, slot, Root->Tick().Callbacks());
    }
};

TEST_F(Game_End_Cursor, AGameEndedWhileHoldingStartsTheNextWithAnEmptyCursor) {
    for (const bool load : {false, true}) {
        SCOPED_TRACE(load ? "load from the menu" : "new game");
        Prepare_With_Load_Box();
        Start_To_Menu();
        Start_New_Game();
        Game->key(27);
        ASSERT_NE(Player(), nullptr);
        TItem potion;
        potion.Name = "Health Potion";
        TItem* held = Current_Map()->Item_List.Item(Current_Map()->Item_List.Add(&potion));
        ASSERT_NE(held, nullptr);
        ASSERT_TRUE(Player()->Inventory.Put_In_Slot(held, Potion_Slot));
        ASSERT_TRUE(Save_Game("potion", *Current_Map(), Player(), Folder->File("CurrGame/Module.mod"),
                              Folder->File("CurrGame/") + Current_Map()->File_Name));
        ASSERT_TRUE(Store_Slot(First_Slot));

        // The potion is picked up and the player dies holding it.
        Click_Slot(Potion_Slot);
        const uint16_t potion_id = held->Id;
        ASSERT_EQ(Held_Item_Id(), potion_id);
        Player()->Die(Root->Tick().Callbacks(), 0, "Яд");
        ASSERT_NE(Game->find("Dlg Dead"), nullptr);
        EXPECT_EQ(Held_Item_Id(), 0);
        EXPECT_NE(Current_Map()->Item_List.Item(potion_id), nullptr) << "left in the old map's list";
        Game->key(27);
        ASSERT_NE(Game->find("Dlg Menu"), nullptr);

        if (load) {
            Close("Dlg Menu", Menu_Load);
            TDisplay_Class* box = Game->find("Save Game Dlg");
            ASSERT_NE(box, nullptr);
            Game->click(box->Left + 25, box->Top + 41 + 29 * First_Slot + 8);
            Game->click(box->Left + 180, box->Top + 367);
            ASSERT_EQ(Game->find("Save Game Dlg"), nullptr);
            ASSERT_NE(Player(), nullptr);
            EXPECT_NE(Player()->Inventory.Item_In_Slot(Potion_Slot), nullptr);
        } else {
            Start_New_Game();
            Game->key(27);
        }
        EXPECT_TRUE(Root->Is_World_Running());
        Expect_Every_Item_Once("the next game begins");
        // A click on an empty slot puts nothing down.
        Click_Slot(Empty_Slot);
        EXPECT_EQ(Player()->Inventory.Item_In_Slot(Empty_Slot), nullptr);
        Expect_Every_Item_Once("a click on an empty slot");

        ASSERT_TRUE(Save_Game("again", *Current_Map(), Player(), Folder->File("CurrGame/Module.mod"),
                              Folder->File("CurrGame/") + Current_Map()->File_Name));
        ASSERT_TRUE(Store_Slot(Round_Trip_Slot));
        ASSERT_TRUE(Load_Slot(Round_Trip_Slot));
        Expect_Every_Item_Once("saved and loaded");
    }
}

TEST_F(Game_End_Cursor, ReturningToTheMenuEmptiesTheCursor) {
    Start_To_Menu();
    Start_New_Game();
    Game->key(27);
    TItem ring;
    ring.Name = "Ring";
    const uint16_t id = Current_Map()->Item_List.Add(&ring);
    Set_Held_Item_Id(id);
    Root->Open_Main_Menu();
    EXPECT_EQ(Held_Item_Id(), 0);
    EXPECT_NE(Current_Map()->Item_List.Item(id), nullptr);
}

} // namespace
