/*
 * Drives TDC_Main_Input with mouse presses, moves, releases and key presses, against the tick
 * fixture's host, tick state and a game screen view. It checks the resulting pending commands and
 * targets, held-item moves, sounds, host calls, cursor targets and hero state. The fixture puts
 * the hero at 100, 100 and gives every square a diamond-shaped hit test, so a point from
 * Floor_Centre falls on one known map square. Most tests walk a table of cases and reset the
 * command, sounds, held item or player before each press, so no case leaks into the next. Arrange
 * and Layout write and read the hero's slots for the weapon set tests.
 */
#include "tests/ui/ProbeControl.h"
#include "tests/ui/screen/TickFixture.h"
#include "ui/CursorTarget.h"
#include "ui/screen/DCGameScreen.h"
#include "ui/screen/DCMainInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using TLayout = std::map<int32_t, std::string>; // slot -> item name

// The page position of the middle of a view cell's floor diamond: the cell's 54 x 54 box is at
// left 52 i + 26 (even rows) - 43, top 13 n + 115, and the floor is its lower part.
std::pair<int32_t, int32_t> Floor_Centre(int32_t i, int32_t n) {
    // Adds 27, 40 to the box's corner, which is the diamond's centre that On_Square tests. For
    // cell (8, 16), an even row: x = 416 + 26 - 43 + 27 = 426 and y = 208 + 115 + 40 = 363.
    return {52 * i + (n % 2 == 0 ? 26 : 0) - 43 + 27, 13 * n + 115 + 40};
}

// Each test gets the hero placed at 100, 100, a square hit test and a cursor target that is set up
// here and released in TearDown.
class Game_Input : public TTick_Fixture {
protected:
    void SetUp() override {
        TTick_Fixture::SetUp();
        Hero->Move_To(100, 100); // the view origin is 93, 93
        // Every square's picture is a floor diamond 54 wide and 26 high at the bottom of its cell.
        Host.On_Square = [](int32_t x, int32_t y, int32_t, int32_t) {
            // A diamond centred on (27, 40) in the 54 x 54 cell, 27 wide and 13 high on each side.
            // Scaling both terms to 13 * 27 keeps the test in integers, so the edge points (0, 40)
            // and (27, 27) count as inside.
            return 13 * std::abs(x - 27) + 27 * std::abs(y - 40) <= 13 * 27;
        };
        // Paired with Done_Cursor_Target in TearDown, so the hover test's Cursor_Target() has
        // state to read and each test starts from a fresh one.
        Init_Cursor_Target();
    }
    void TearDown() override {
        Done_Cursor_Target();
        TTick_Fixture::TearDown();
    }

    void Press(int32_t button, int32_t x, int32_t y) {
        // The left and right buttons send their own shift flag, as a real press would; the middle
        // button sends none.
        const int32_t shift = button == plat::Mouse_Button_Left    ? plat::Shift_Left
                              : button == plat::Mouse_Button_Right ? plat::Shift_Right
                                                                   : 0;
        Input.Handle_MouseDown(button, shift, x, y);
    }
    // Clears the tick's command and target so that a case that sets nothing shows Command_None and
    // 0, 0 rather than what the case before it left.
    void Reset_Command() {
        Tick.Pending_Command = Command_None;
        Tick.Target_X = Tick.Target_Y = 0;
    }
    // Every test item weighs 5, so the hero's weight reads as 5 per held or carried unit in the
    // checks below.
    TItem* Item(const std::string& name, uint8_t type = Item_Type_Misc, uint16_t quantity = 0) {
        TItem* item = Add_Item(name, type);
        item->Quantity = quantity;
        item->Weight = 5;
        return item;
    }
    // Empties the hero's slots and puts the named items where the layout says.
    void Arrange(const TLayout& layout, const std::map<std::string, TItem*>& items) {
        // Clears every slot up to the backpack's last slot first, so nothing from the case before
        // stays where the new layout expects a gap.
        for (int32_t slot = 1; slot <= Last_Backpack_Slot; ++slot) {
            TItem* out = nullptr;
            Hero->Remove_Item_From_Slot(slot, out);
        }
        // items.at throws for a name the map does not hold, so a layout may only name items the
        // case created.
        for (const auto& [slot, name] : layout) ASSERT_TRUE(Hero->Put_Item_In_Slot(items.at(name), slot));
    }
    // Lists only the occupied slots. A smaller last_slot leaves out the backpack, for cases that
    // fill it with junk.
    TLayout Layout(int32_t last_slot = Last_Backpack_Slot) const {
        TLayout layout;
        for (int32_t slot = 1; slot <= last_slot; ++slot)
            if (const TItem* item = Hero->Item_In_Slot(slot)) layout[slot] = item->Name;
        return layout;
    }

    // Declared before Input, so it is already constructed when Input's initializer receives it.
    TGame_Screen_View View;
    TDC_Main_Input Input{Host, Tick, View};
};

TEST_F(Game_Input, MapPressesSetTheCommandOrDropTheHeldItemOnThePlayersSquare) {
    // The diamond one row up from the hero: (8, 16) gives map x 101, y 100 by the formula in the
    // next test.
    const auto [cx, cy] = Floor_Centre(8, 16); // square 101, 100; the hero stands on 100, 100
    TItem* stone = Item("stone");
    struct TCase {
        const char* Name;
        int32_t Button;
        bool Paused, Walking, No_Player, Holding;
        int32_t X, Y;
        int32_t Command;
        bool Dropped;
    };
    // Pausing, a step already being computed and a missing player all block a press. Holding an
    // item turns a left press into a drop on the hero's own square, while a right press still acts
    // on the square under the pointer.
    const std::vector<TCase> cases = {
        {"left walks", plat::Mouse_Button_Left, false, false, false, false, cx, cy, Command_Walk, false},
        {"right acts", plat::Mouse_Button_Right, false, false, false, false, cx, cy, Command_Act, false},
        {"middle does nothing", plat::Mouse_Button_Middle, false, false, false, false, cx, cy, Command_None,
         false},
        {"paused", plat::Mouse_Button_Left, true, false, false, false, cx, cy, Command_None, false},
        {"a step being computed", plat::Mouse_Button_Left, false, true, false, false, cx, cy, Command_None,
         false},
        {"no player", plat::Mouse_Button_Left, false, false, true, false, cx, cy, Command_None, false},
        {"no square under the point", plat::Mouse_Button_Left, false, false, false, false, 700, 112,
         Command_None, false},
        {"left while holding drops", plat::Mouse_Button_Left, false, false, false, true, cx, cy, Command_None,
         true},
        {"right while holding acts", plat::Mouse_Button_Right, false, false, false, true, cx, cy, Command_Act,
         false},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        Reset_Command();
        Sounds->Played.clear();
        // Empties the hero's square so only this case's drop can show up there.
        Map->Get_Square(100, 100)->Item_Field = 0;
        // The held item must be set before Recalculate_Stats, because the weight check below
        // counts the held stone.
        Set_Held_Item(t.Holding ? stone : nullptr);
        Hero->Recalculate_Stats();
        Host.Paused = t.Paused;
        Tick.Walking = t.Walking;
        // The player is restored right after the press, so the checks that follow can read Hero
        // even in the no-player case.
        if (t.No_Player) Set_Player(nullptr);
        Press(t.Button, t.X, t.Y);
        Set_Player(Hero);
        EXPECT_EQ(Tick.Pending_Command, t.Command);
        if (t.Command != Command_None) {
            // A command always targets the clicked square, 101, 100, never the hero's own square.
            EXPECT_EQ(std::pair(Tick.Target_X, Tick.Target_Y), std::pair(101, 100));
        }
        // The drop lands on 100, 100, where the hero stands, even though the press was over 101,
        // 100, which the next line shows stays empty.
        EXPECT_EQ(Map->Get_Square(100, 100)->Item_Field, t.Dropped ? stone->Id : 0);
        EXPECT_EQ(Map->Get_Square(101, 100)->Item_Field, 0);
        EXPECT_EQ(Held_Item_Id(), t.Holding && !t.Dropped ? stone->Id : 0);
        EXPECT_EQ(Sounds->Names(),
                  t.Dropped ? std::vector<std::string>{"itemdrop.wav"} : std::vector<std::string>{});
        // The held stone weighs on the hero; dropped, it no longer does.
        EXPECT_EQ(Hero->Weight, t.Holding && !t.Dropped ? 5 : 0);
        // The tick records a held left button and the input object records a held right button.
        // Each case sets only the flag of its own button, even when the press is refused.
        EXPECT_EQ(Tick.Left_Button_Held, t.Button == plat::Mouse_Button_Left);
        EXPECT_EQ(Input.Right_Button_Held, t.Button == plat::Mouse_Button_Right);
    }
}

TEST_F(Game_Input, EveryFloorCentreWalksToItsOwnSquareAndOverlappingBoxesPickTheLowerRow) {
    for (int32_t n = 1; n <= Game_View_Rows; ++n)
        for (int32_t i = 1; i <= Game_View_Columns; ++i) {
            const auto [x, y] = Floor_Centre(i, n);
            // Inverts Floor_Centre: an odd row shifts map x back by one for every two rows, and
            // map y grows by one every two rows. For (8, 16) this gives 101, 100, and for (8, 17)
            // it gives 100, 100.
            const int32_t map_x = i + 93 - (n - 1) / 2 + 7, map_y = i + 93 + n / 2 - 9;
            // Only the 15 x 15 squares from the view origin 93, 93 count. A centre outside them
            // must set no command.
            const bool in_window = map_x >= 93 && map_x <= 107 && map_y >= 93 && map_y <= 107;
            Reset_Command();
            Press(plat::Mouse_Button_Left, x, y);
            // The cell indices are streamed, so a failing assertion names the cell.
            ASSERT_EQ(Tick.Pending_Command, in_window ? Command_Walk : Command_None) << i << "," << n;
            if (in_window) {
                ASSERT_EQ(std::pair(Tick.Target_X, Tick.Target_Y), std::pair(map_x, map_y)) << i << "," << n;
            }
        }
    // Point 410, 340 lies in the boxes of cell (8, 16) and cell (8, 17); with whole boxes covered, the
    // row drawn in front (17: the hero's own square) wins.
    Host.On_Square = [](int32_t, int32_t, int32_t, int32_t) { return true; };
    Reset_Command();
    // Cell (8, 16) spans 399..453 x 323..377 and cell (8, 17) spans 373..427 x 336..390. With
    // every point accepted, both contain the press, and the hero's square 100, 100 from row 17
    // must be the one chosen.
    Press(plat::Mouse_Button_Right, 410, 340);
    EXPECT_EQ(std::pair(Tick.Target_X, Tick.Target_Y), std::pair(100, 100));
}

TEST_F(Game_Input, AReleaseAnywhereEndsTheHeldWalkButNotAPendingStep) {
    const auto [cx, cy] = Floor_Centre(8, 16);  // 101, 100
    const auto [fx, fy] = Floor_Centre(10, 16); // 103, 102
    Press(plat::Mouse_Button_Left, cx, cy);
    ASSERT_TRUE(Tick.Left_Button_Held);
    // A release far outside the screen still clears the held left button.
    Input.Handle_MouseUp(plat::Mouse_Button_Left, 0, -5, 900, true);
    EXPECT_FALSE(Tick.Left_Button_Held);
    // The pointer now rests over another square: with the button let go, it is not walked to.
    Host.Mouse_X = fx;
    Host.Mouse_Y = fy;
    // Six ticks give the walk time to move on. Only the step to 101, 100 that the press started is
    // taken; the square under the resting pointer is not.
    for (int i = 0; i < 6; ++i) Tick.Process_Tick(i, 20.0);
    EXPECT_EQ(std::pair(int(Hero->X), int(Hero->Y)), std::pair(101, 100));
    EXPECT_EQ(Tick.Pending_Command, Command_None);

    // A right press at the same point sets the input's own held flag, and a release at that point
    // clears it.
    Press(plat::Mouse_Button_Right, cx, cy);
    ASSERT_TRUE(Input.Right_Button_Held);
    Input.Handle_MouseUp(plat::Mouse_Button_Right, 0, cx, cy, false);
    EXPECT_FALSE(Input.Right_Button_Held);
}

TEST_F(Game_Input, TheEquipmentPanelWorksWhenRunningOrBesideAnItemDialog) {
    TItem* sword = Item("sword", 20);
    struct TCase {
        const char* Name;
        bool Paused, Item_Window, Works;
    };
    // A pause blocks the equipment panel unless an item window is open beside it. The map stays
    // blocked under any pause.
    for (const TCase& t : {TCase{"running", false, false, true}, TCase{"paused", true, false, false},
                           TCase{"paused beside a chest", true, true, true}}) {
        SCOPED_TRACE(t.Name);
        Arrange({{6, "sword"}}, {{"sword", sword}});
        Set_Held_Item(nullptr);
        Host.Paused = t.Paused;
        Host.Item_Window = t.Item_Window;
        // 121, 106 is slot 6's near corner (see the hover test), so 153, 138 checks that the far
        // edge still belongs to the slot.
        Press(plat::Mouse_Button_Left, 121 + 32, 106 + 32); // slot 6's far corner
        EXPECT_EQ(Held_Item_Id(), t.Works ? sword->Id : 0);
        EXPECT_EQ(Hero->Item_In_Slot(6), t.Works ? nullptr : sword);
        // The map under the paused game takes nothing.
        Set_Held_Item(nullptr);
        Reset_Command();
        const auto [cx, cy] = Floor_Centre(8, 16);
        Press(plat::Mouse_Button_Left, cx, cy);
        // The item window does not reopen the map: only the running case walks.
        EXPECT_EQ(Tick.Pending_Command, t.Paused ? Command_None : Command_Walk);
    }
}

TEST_F(Game_Input, TheHeldItemOnThePortraitIsDrunkOrEatenOneUnitAtATime) {
    struct TCase {
        const char* Name;
        uint8_t Type, Consumption;
        uint16_t Quantity;
        int32_t Left; // units held afterwards; -1 nothing held and the item is gone
        const char* Sound;
    };
    const std::vector<TCase> cases = {
        {"three potions leave two", 12, 2, 3, 2, "drink.wav"},
        {"the last potion is used up", 12, 2, 1, -1, "drink.wav"},
        {"food is eaten", 7, 1, 2, 1, "eat.wav"},
        {"anything else goes back onto the cursor", 20, 0, 0, 0, nullptr},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        // Each case makes a fresh item named after the case, so an item consumed by an earlier
        // case is never reused.
        TItem* item = Item(t.Name, t.Type, t.Quantity);
        item->Consumption_Type = t.Consumption;
        item->Consumption_Value = 1;
        const uint16_t id = item->Id;
        Set_Held_Item(item);
        Sounds->Played.clear();
        // 48, 37 is the centre of the portrait, whose edges are tested below.
        Press(plat::Mouse_Button_Left, 48, 37);
        // Using up the last unit removes the item from the map's list, not just from the cursor.
        if (t.Left < 0) {
            EXPECT_FALSE(Is_Holding_Item());
            EXPECT_EQ(Find_Item(id), nullptr);
            EXPECT_EQ(Hero->Weight, 0);
        } else {
            ASSERT_EQ(Held_Item_Id(), id);
            EXPECT_EQ(item->Quantity, t.Left);
            // The held stack still weighs on the hero.
            EXPECT_EQ(Hero->Weight, 5 * std::max(1, t.Left));
        }
        EXPECT_EQ(Sounds->Names(), t.Sound ? std::vector<std::string>{t.Sound} : std::vector<std::string>{});
        Set_Held_Item(nullptr);
    }
    // The portrait's edges belong to it.
    for (auto [x, y, fed] : {std::tuple(32, 21, true), {64, 53, true}, {31, 37, false}, {48, 54, false}}) {
        // The portrait takes 32..64 x 21..53, edges included: 31 and 54 fall outside and leave all
        // 3 potions. The potion stays on the cursor either way.
        TItem* potion = Item("potion", 12, 3);
        Set_Held_Item(potion);
        Press(plat::Mouse_Button_Left, x, y);
        EXPECT_EQ(potion->Quantity, fed ? 2 : 3) << x << "," << y;
        EXPECT_EQ(Held_Item_Id(), potion->Id);
    }
}

// Each hover sets one cursor target kind with its id, coordinates or help id. A move over the
// equipment panel also sets the view's refused slot for the held bread.
TEST_F(Game_Input, HoverSetsWhatTheInformationPanelDescribesAndMarksARefusedSlot) {
    TItem* sword = Item("sword", 20);
    ASSERT_TRUE(Hero->Put_Item_In_Slot(sword, 6));
    // Food fits no worn slot, so a slot under the pointer is marked as refusing it.
    Set_Held_Item(Item("bread", 7)); // food: no worn slot takes it
    TMonster* rat = Add_Creature(101, 100);
    TItem* a = Item("a");
    TItem* b = Item("b");
    TItem* c = Item("c");
    Map->Get_Square(101, 99)->Drop_Item(a);
    Map->Get_Square(101, 99)->Drop_Item(b); // a pile
    Map->Get_Square(102, 101)->Drop_Item(c);
    for (auto [x, y] : {std::pair(101, 100), {101, 99}, {102, 101}, {100, 99}})
        Map->Get_Square(x, y)->Set_Seen(true);
    // at(8, 15) is 101, 99 (the pile), at(9, 16) is 102, 101, at(7, 16) is 100, 99 and at(8, 14)
    // is 102, 99, which was never seen.
    const auto at = [](int32_t i, int32_t n) { return Floor_Centre(i, n); };
    struct TCase {
        const char* Name;
        std::pair<int32_t, int32_t> Point;
        int32_t Kind;
        int32_t Value; // item or creature id, x * 1000 + y, or help id
        int32_t Refused;
    };
    const std::vector<TCase> cases = {
        {"worn item", {121, 106}, Cursor_Target_Item, sword->Id, 6},
        {"empty slot refusing the held item", {80 + 32, 16}, Cursor_Target_None, 0, 1},
        {"panel outside the slots", {176, 232}, Cursor_Target_None, 0, 0},
        {"right of the panel", {177, 100}, Cursor_Target_None, 0, 0},
        {"below the panel", {100, 233}, Cursor_Target_None, 0, 0},
        {"label 1", {180, 48}, Cursor_Target_Help, 24, 0},
        {"label 4", {315, 146}, Cursor_Target_Help, 27, 0},
        {"label 5", {370, 9}, Cursor_Target_Help, 28, 0},
        {"label 9", {505, 140}, Cursor_Target_Help, 32, 0},
        {"creature", at(8, 16), Cursor_Target_Creature, rat->Id, 0},
        {"pile", at(8, 15), Cursor_Target_Pile, 101099, 0},
        {"single item", at(9, 16), Cursor_Target_Item, c->Id, 0},
        {"bare square", at(7, 16), Cursor_Target_Square, 100099, 0},
        {"never seen", at(8, 14), Cursor_Target_None, 0, 0},
        {"right of column 1", {316, 72}, Cursor_Target_None, 0, 0},
        {"between labels 1 and 2", {200, 72}, Cursor_Target_None, 0, 0},
        {"between labels 8 and 9", {400, 114}, Cursor_Target_None, 0, 0},
        {"left of column 2", {369, 20}, Cursor_Target_None, 0, 0},
        {"label 2 top", {250, 73}, Cursor_Target_Help, 25, 0},
        {"label 6 bottom", {400, 59}, Cursor_Target_Help, 29, 0},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        // Both values are reset before every move, so each case shows only what its own move
        // wrote.
        Set_Cursor_Target_Button(5);
        View.Invalid_Slot = 9;
        Input.Handle_MouseMove(0, t.Point.first, t.Point.second);
        const TCursor_Target& target = Cursor_Target();
        EXPECT_EQ(target.Kind, t.Kind);
        int32_t value = 0;
        switch (target.Kind) {
        case Cursor_Target_Item: value = target.Item_Id; break;
        case Cursor_Target_Creature: value = target.Creature_Id; break;
        case Cursor_Target_Square:
        // Squares and piles are compared as x * 1000 + y: a pile at 101, 99 reads 101099.
        case Cursor_Target_Pile: value = target.X * 1000 + target.Y; break;
        case Cursor_Target_Help: value = target.Help_Id; break;
        default: break;
        }
        EXPECT_EQ(value, t.Value);
        // Only a move over the panel sets the mark again.
        const bool panel = t.Point.first <= 176 && t.Point.second <= 232;
        // Outside x <= 176 and y <= 232 the mark keeps the 9 set above. Inside, it becomes the
        // refused slot, or 0 where no slot is under the pointer.
        EXPECT_EQ(View.Invalid_Slot, panel ? t.Refused : 9);
    }
}

TEST_F(Game_Input, HotKeys) {
    struct TCase {
        const char* Name;
        uint16_t Key;
        int32_t Shift;
        bool Creature_Dialog, No_Player;
        std::vector<std::string> Calls;
        bool Consumed;
    };
    using V = std::vector<std::string>;
    // Consumed is true only for keys that open or toggle a window. Digits 1..5 recall a weapon set
    // and Ctrl with a digit stores one, while 0 and 6 (character codes 48 and 54) do nothing. A
    // creature dialog blocks every key listed here except I.
    const std::vector<TCase> cases = {
        {"G", plat::Vk_G, 0, false, false, V{"open Game Menu"}, true},
        {"Q", plat::Vk_Q, 0, false, false, V{"open Quests Dlg"}, true},
        {"M", plat::Vk_M, 0, false, false, V{"open Overview Map"}, true},
        {"C", plat::Vk_C, 0, false, false, V{"open Statistics Dlg"}, true},
        {"S", plat::Vk_S, 0, false, false, V{"open Spells Add Dlg"}, true},
        {"B", plat::Vk_B, 0, false, false, V{"open Spells Select Dlg"}, true},
        {"I", plat::Vk_I, 0, false, false, V{"toggle Win Inventory"}, true},
        {"R", plat::Vk_R, 0, false, false, V{"toggle Win Stats"}, true},
        {"T", plat::Vk_T, 0, false, false, V{"next tab"}, false},
        {"F1", plat::Vk_F1, 0, false, false, V{"spell buttons"}, false},
        {"F10", plat::Vk_F10, 0, false, false, V{"spell buttons"}, false},
        {"Space", plat::Vk_Space, 0, false, false, V{"pause"}, false},
        {"F11 drinks", plat::Vk_F11, 0, false, false, V{}, false},
        {"1 recalls", plat::Vk_1, 0, false, false, V{"spell buttons"}, false},
        {"5 recalls", plat::Vk_5, 0, false, false, V{"spell buttons"}, false},
        {"Ctrl+5 stores", plat::Vk_5, plat::Shift_Ctrl, false, false, V{}, false},
        {"0", 48, 0, false, false, V{}, false},
        {"6", 54, 0, false, false, V{}, false},
        {"a key of no use", 90, 0, false, false, V{}, false},
        {"G without a player", plat::Vk_G, 0, false, true, V{}, false},
        {"G beside a chest", plat::Vk_G, 0, true, false, V{}, false},
        {"Space beside a chest", plat::Vk_Space, 0, true, false, V{}, false},
        {"F1 beside a chest", plat::Vk_F1, 0, true, false, V{}, false},
        {"T beside a chest", plat::Vk_T, 0, true, false, V{}, false},
        {"I beside a store", plat::Vk_I, 0, true, false, V{"toggle Win Inventory"}, true},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        Host.Calls.clear();
        Host.Creature_Dialog = t.Creature_Dialog;
        // Cleared so that Space in each case toggles from the same state.
        View.User_Pause = false;
        // Without a player, G does nothing and is not consumed.
        if (t.No_Player) Set_Player(nullptr);
        EXPECT_EQ(Input.Handle_KeyDown(t.Key, t.Shift), t.Consumed);
        Set_Player(Hero);
        EXPECT_EQ(Host.Calls, t.Calls);
    }
    Host.Creature_Dialog = false;

    // Space sets the game's pause to the toggled user pause, also over a pause a dialog had set.
    Host.Calls.clear();
    // Host.Paused stands for a pause set elsewhere. Space toggles the view's user pause to false
    // and writes that value to the host.
    Host.Paused = true;
    View.User_Pause = true;
    Input.Handle_KeyDown(plat::Vk_Space, 0);
    EXPECT_FALSE(View.User_Pause);
    EXPECT_EQ(Host.Calls, (V{"unpause"}));
    EXPECT_FALSE(Host.Paused);

    // F11 and F12 drink a potion of their kind from the backpack.
    for (auto [key, kind] : {std::pair(plat::Vk_F11, uint8_t{2}), std::pair(plat::Vk_F12, uint8_t{3})}) {
        // Consumption type 2 is taken by F11 and type 3 by F12. A stack of 3 drops to 2 after one
        // key.
        TItem* potion = Item("potion", 12, 3);
        potion->Consumption_Type = kind;
        // Slot 11 is emptied after each key, so F12 cannot drink the F11 potion.
        ASSERT_TRUE(Hero->Put_Item_In_Slot(potion, 11));
        Input.Handle_KeyDown(key, 0);
        EXPECT_EQ(potion->Quantity, 2) << key;
        TItem* out = nullptr;
        Hero->Remove_Item_From_Slot(11, out);
    }
}

// The controller passes its key to the input first and keeps a consumed key from its children.
class TInput_Root : public TDisplay_Class {
public:
    // Covers the whole screen and is made visible, so the key dispatch below reaches the root and
    // its child.
    explicit TInput_Root(TDC_Main_Input& input) : Input(input) {
        Set_Position("Main Window", 0, 0, Screen_Width, Screen_Height, false);
        Set_Visible(true);
    }
    void Handle_KeyDown(uint16_t& key, int32_t shift) override {
        // The input's answer becomes the root's consumed flag, which the child test expects to
        // stop a key before it reaches the child.
        Key_Consumed = Input.Handle_KeyDown(key, shift);
    }
    TDC_Main_Input& Input;
};

TEST_F(Game_Input, ConsumedKeysNeverReachTheChildren) {
    TJournal journal;
    TInput_Root root(Input);
    TProbe child(journal, "Win Inventory", 0, 224, 100, 100);
    // The probe writes each key it receives to the journal, so a consumed key leaves the journal
    // empty.
    root.Add_Child_Control(&child);
    for (auto [key, reaches] :
         {std::pair(plat::Vk_G, false), {plat::Vk_I, false}, {plat::Vk_T, true}, {plat::Vk_Space, true}}) {
        uint16_t k = key;
        root.KeyDown(k, 0);
        EXPECT_EQ(Take(journal), reaches ? TJournal{"Win Inventory key " + std::to_string(key)} : TJournal{})
            << key;
    }
    root.Remove_Child_Control(&child);
}

TEST_F(Game_Input, WeaponSetsStoreAndRecallTheHands) {
    struct TCase {
        const char* Name;
        TLayout Stored, Before, After;
        // Full_Backpack fills every backpack slot with junk before the recall, so there is no room
        // to move the hands out.
        bool Full_Backpack = false;
    };
    const std::vector<TCase> cases = {
        {"the items come back from the backpack",
         {{6, "sword"}, {7, "shield"}},
         {{6, "dagger"}, {20, "sword"}, {21, "shield"}},
         {{6, "sword"}, {7, "shield"}, {20, "dagger"}}},
        {"crossed hands",
         {{6, "sword"}, {7, "shield"}},
         {{6, "shield"}, {7, "sword"}},
         {{6, "sword"}, {7, "shield"}}},
        {"both hands stored empty", {}, {{6, "sword"}, {7, "shield"}}, {{11, "sword"}, {12, "shield"}}},
        {"first in the second hand, second stored empty",
         {{6, "sword"}},
         {{6, "dagger"}, {7, "sword"}},
         {{6, "sword"}, {11, "dagger"}}},
        {"first stored empty, second in the backpack",
         {{7, "shield"}},
         {{6, "sword"}, {30, "shield"}},
         {{7, "shield"}, {11, "sword"}}},
        {"an item no longer carried changes nothing",
         {{6, "sword"}, {7, "shield"}},
         {{6, "dagger"}, {7, "shield"}},
         {{6, "dagger"}, {7, "shield"}}},
        {"no room in the backpack keeps the hands",
         {},
         {{6, "sword"}, {7, "shield"}},
         {{6, "sword"}, {7, "shield"}},
         true},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        std::map<std::string, TItem*> items;
        // Fresh items per case, so no case finds items left in slots or held by the one before.
        for (const char* name : {"sword", "shield", "dagger"}) items[name] = Item(name, 20);
        Arrange(t.Stored, items);
        // Selecting filled quick slot 3 before storing lets the set record it. Recall must bring
        // it back after the selection is cleared.
        Hero->Spells.Set_Quick_Slot(3, Quick_Slot_Spell, 1);
        Hero->Spells.Set_Selected_Slot(3);
        // Ctrl with key 3 stores set 3 from the current hands. Storing is never reported as
        // consumed.
        EXPECT_FALSE(Input.Handle_KeyDown(static_cast<uint16_t>(plat::Vk_1 + 2), plat::Shift_Ctrl));
        Arrange(t.Before, items);
        if (t.Full_Backpack) {
            for (int32_t slot = First_Backpack_Slot; slot <= Last_Backpack_Slot; ++slot) {
                ASSERT_TRUE(Hero->Put_Item_In_Slot(Item("junk"), slot));
            }
        }
        // Cleared so the recall's own selection of slot 3 can be seen.
        Hero->Spells.Set_Selected_Slot(0);
        Host.Calls.clear();
        // Key 3 without Ctrl recalls set 3: stored items come from wherever they are carried, and
        // displaced items go to the backpack. A stored empty hand clears that hand, unless the
        // backpack has no room.
        EXPECT_FALSE(Input.Handle_KeyDown(static_cast<uint16_t>(plat::Vk_1 + 2), 0));
        // With the backpack full of junk, only the equipment slots are compared.
        EXPECT_EQ(Layout(t.Full_Backpack ? Last_Equipment_Slot : Last_Backpack_Slot), t.After);
        // The stored spell slot is restored even when the hands could not move.
        EXPECT_EQ(Hero->Spells.Get_Selected_Slot(), 3);
        EXPECT_EQ(Host.Calls, std::vector<std::string>{"spell buttons"});
    }
    // Only set 3 was written; the last case stored two empty hands.
    const TWeapon_Set& set = Game_Options()->Weapon_Sets[2];
    // Index 2 holds set 3. The last case stored two empty hands, which are saved under the name
    // "[Empty]".
    EXPECT_EQ(set.First_Item_Name, "[Empty]");
    // The sets beside it stay default-constructed, so storing wrote to set 3 only.
    EXPECT_EQ(Game_Options()->Weapon_Sets[1], TWeapon_Set{});
    EXPECT_EQ(Game_Options()->Weapon_Sets[3], TWeapon_Set{});
}

TEST_F(Game_Input, ARecalledSpellSlotMustHoldSomething) {
    struct TCase {
        uint16_t Stored;
        bool Filled;
        int32_t Selected;
    };
    for (const TCase& t : {TCase{4, true, 4}, TCase{4, false, 0}, TCase{11, true, 0}, TCase{0, true, 0},
                           TCase{10, true, 10}}) {
        // A recall restores the stored spell slot only if it lies in 1..10 and holds something.
        // Otherwise the selection becomes 0: stored 4 when empty, 11 and 0 all give 0, while a
        // filled 10 gives 10.
        Hero->Spells.Set_Quick_Slot(t.Stored, t.Filled ? Quick_Slot_Spell : Quick_Slot_Empty, 1);
        TWeapon_Set& set = Game_Options()->Weapon_Sets[4];
        // Index 4 is set 5. Both hands are stored empty, so only the spell slot varies.
        set = TWeapon_Set{"[Empty]", 0, "[Empty]", 0, t.Stored};
        Hero->Spells.Set_Selected_Slot(2);
        Input.Recall_Weapon_Set(5);
        EXPECT_EQ(Hero->Spells.Get_Selected_Slot(), t.Selected) << t.Stored << " " << t.Filled;
        // Empties the quick slot again so the next case starts from unfilled slots.
        Hero->Spells.Set_Quick_Slot(t.Stored, Quick_Slot_Empty, 0);
    }
    // Sets outside 1..5 are nothing.
    Hero->Spells.Set_Selected_Slot(2);
    // Neither the recall of set 6 nor the store of set 0 touches the selected slot 2.
    Input.Recall_Weapon_Set(6);
    Input.Store_Weapon_Set(0);
    EXPECT_EQ(Hero->Spells.Get_Selected_Slot(), 2);
}

TEST_F(Game_Input, SpellButtonsSelectAndDeselect) {
    Hero->Spells.Set_Quick_Slot(4, Quick_Slot_Spell, 1);
    Hero->Spells.Set_Quick_Slot(10, Quick_Slot_Scroll, 11);
    struct TCase {
        std::vector<std::string> Clicks;
        int32_t Selected;
    };
    // Clicking the selected button again deselects it. Clicking an empty slot (5) or an unparsable
    // name (x) leaves nothing selected.
    for (const TCase& t : {TCase{{"Spell Button 4"}, 4}, TCase{{"Spell Button 4", "Spell Button 4"}, 0},
                           TCase{{"Spell Button 10"}, 10}, TCase{{"Spell Button 4", "Spell Button 5"}, 0},
                           TCase{{"Spell Button 4", "Spell Button x"}, 0}}) {
        Hero->Spells.Set_Selected_Slot(0);
        Host.Calls.clear();
        for (const std::string& name : t.Clicks) Input.Spell_Button_Click(name);
        EXPECT_EQ(Hero->Spells.Get_Selected_Slot(), t.Selected) << t.Clicks.back();
        // Every click, even one that selects nothing, makes one host call.
        EXPECT_EQ(Host.Calls.size(), t.Clicks.size());
    }
}

TEST_F(Game_Input, HudButtonsAndDrinks) {
    struct TCase {
        const char* Name;
        bool Creature_Dialog;
        std::vector<std::string> Calls;
    };
    using V = std::vector<std::string>;
    // The creature dialog blocks the game menu but not the quests dialog. Button 6 opens nothing.
    for (const TCase& t : {TCase{"Main Control Button 1", false, V{"open Game Menu"}},
                           TCase{"Main Control Button 1", true, V{}},
                           TCase{"Main Control Button 2", true, V{"open Quests Dlg"}},
                           TCase{"Main Control Button 3", false, V{"open Overview Map"}},
                           TCase{"Main Control Button 4", false, V{"open Statistics Dlg"}},
                           TCase{"Main Control Button 5", false, V{"open Spells Add Dlg"}},
                           TCase{"Button Spell Sel", false, V{"open Spells Select Dlg"}},
                           TCase{"Main Control Button 6", false, V{}},
                           TCase{"Drop Inventory", false, V{"toggle Win Inventory"}},
                           TCase{"Drop Stats", false, V{"toggle Win Stats"}}}) {
        SCOPED_TRACE(t.Name);
        Host.Calls.clear();
        Host.Creature_Dialog = t.Creature_Dialog;
        Input.Control_Button_Click(t.Name);
        // Both click handlers get every name, so a name meant for one handler must produce no call
        // from the other.
        Input.Window_Toggle_Click(t.Name);
        EXPECT_EQ(Host.Calls, t.Calls);
    }

    TItem* health = Item("health", 12, 3);
    health->Consumption_Type = 2;
    TItem* mana = Item("mana", 12, 3);
    mana->Consumption_Type = 3;
    ASSERT_TRUE(Hero->Put_Item_In_Slot(health, 11));
    ASSERT_TRUE(Hero->Put_Item_In_Slot(mana, 12));
    struct TDrink {
        bool Store, No_Player;
        uint16_t Left;
    };
    // An open store or a missing player stops both drinks and leaves 3 of each. Otherwise each
    // drink takes one unit.
    for (const TDrink& d : {TDrink{false, false, 2}, TDrink{true, false, 3}, TDrink{false, true, 3}}) {
        health->Quantity = mana->Quantity = 3;
        // Quantities are reset to 3 above and the player restored below, so every case starts from
        // the same stacks and hero.
        Host.Store_Open = d.Store;
        if (d.No_Player) Set_Player(nullptr);
        Input.Drink_Health();
        Input.Drink_Mana();
        Set_Player(Hero);
        EXPECT_EQ(std::pair(health->Quantity, mana->Quantity), std::pair(d.Left, d.Left))
            << d.Store << d.No_Player;
    }
}

} // namespace
