// The scripted player in the shipped game: his clicks on the map land only where a person could click (on
// a square the view showed, off the panels and the windows), his exploring finds the barrow mound's
// entrance in the village, and a time limit stops his moves.
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/module/Module.h"
#include "core/world/MapMain.h"
#include "tests/ui/GameRootFixture.h"
#include "ui/headless/HeadlessPlayer.h"
#include "ui/headless/PlayerKnowledge.h"
#include "ui/screen/DCMainInput.h"
#include "ui/screen/DialogFactory.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// One press that reached the map: where, and whether the square under it was drawn in the last frame.
struct TMap_Press {
    int32_t X, Y;
    bool On_Panel;
    int32_t Map_X, Map_Y;
    bool Shown;
};

// The game screen with every press that reaches its own handler (no window or button took it) written
// down before the game handles it.
class TWatched_Screen : public TDC_Main_Screen {
public:
    TWatched_Screen(std::unique_ptr<TDialog_Factory> factory, std::vector<TMap_Press>& presses)
        : TDC_Main_Screen(std::move(factory)), Presses_(presses) {}
    void Handle_MouseDown(int32_t button, int32_t shift, int32_t x, int32_t y) override {
        TMap_Press press{x, y, In_Equipment_Panel(x, y), 0, 0, false};
        const TMap* map = Current_Map();
        if (map && Tick().Screen_To_Map(x, y, true, press.Map_X, press.Map_Y)) {
            // Drawn in the last frame: inside its window, and seen then or before.
            const int32_t dx = press.Map_X - map->View_X(), dy = press.Map_Y - map->View_Y();
            press.Shown = dx >= 0 && dx < View_Size && dy >= 0 && dy < View_Size &&
                          map->Get_Square(press.Map_X, press.Map_Y)->Is_Seen();
        }
        Presses_.push_back(press);
        TDC_Main_Screen::Handle_MouseDown(button, shift, x, y);
    }

private:
    std::vector<TMap_Press>& Presses_;
};

class ScriptedPlayer : public TGame_Root_Test {
protected:
    void SetUp() override {
        Module_Name = "Barrowdeep";
        Real_Dialogs = true;
        TGame_Root_Test::SetUp();
        Game->Frame_Per_Tick = true;
        Game->Root_Factory = [this] {
            auto screen = std::make_unique<TWatched_Screen>(std::make_unique<TDialog_Factory>(), Presses);
            Root = screen.get();
            return screen;
        };
    }
    // From the intro through the real dialogs to a new fighter on "Лёгкий" in the village, the module's
    // text closed.
    void Start_Fighter() { Start_Character(210); }
    // The same with the class of the class list's line at y (226 a mage).
    void Start_Character(int32_t line_y) {
        std::string error;
        ASSERT_TRUE(Game->Run_Script("start\nrun 5200\nclick 400 247\nclick 150 122\nclick 407 499\n"
                                     "click 395 209\nclick 110 " +
                                         std::to_string(line_y) +
                                         "\nclick 415 287\ntype hero\nclick 407 499\nkey 27\nrun 100\n",
                                     "", error))
            << error;
        ASSERT_NE(Player(), nullptr);
        Presses.clear();
    }

    std::vector<TMap_Press> Presses;
};

TEST_F(ScriptedPlayer, APressReachesTheMapOnlyOffThePanelsAndTheWindowsShown) {
    Start_Fighter();
    const TDisplay_Class* button = Game->find("Main Control Button 1");
    ASSERT_NE(button, nullptr);
    struct TCase {
        const char* Name;
        int32_t X, Y;
        bool Inventory_Shown;
        bool Map;
    };
    const TCase cases[] = {
        {"the middle of the view", 400, 330, false, true},
        {"the equipment panel", 100, 100, false, false},
        {"the panel's last pixel", 176, 232, false, false},
        {"just below the panel", 100, 233, false, true},
        {"a HUD button", button->Left + 5, button->Top + 5, false, false},
        {"under the backpack window", 100, 400, true, false},
        {"there with the window hidden", 100, 400, false, true},
        {"the screen's first column", 0, 330, false, true},
        {"off the screen's left", -1, 330, false, false},
        {"off the screen's right", 800, 330, false, false},
        {"off the screen's foot", 400, 600, false, false},
    };
    TDisplay_Class* inventory = Game->find("Win Inventory");
    ASSERT_NE(inventory, nullptr);
    for (const TCase& c : cases) {
        inventory->Visible = c.Inventory_Shown;
        EXPECT_EQ(Is_Map_Point(*Root, c.X, c.Y), c.Map) << c.Name;
    }
    inventory->Visible = false;
}

TEST_F(ScriptedPlayer, ExploresTheVillageToTheBarrowClickingOnlyOnSquaresTheViewShows) {
    Start_Fighter();
    std::string error;
    // The barrow mound's entrance is not in sight from the green.
    EXPECT_FALSE(Game->Run_Script("approach entrance 1\n", "", error));
    EXPECT_EQ(error, "line 1: approach entrance 1: nothing of that kind in sight");
    ASSERT_TRUE(Game->Run_Script("explore entrance 1\napproach entrance 1\nrun 1000\n", "", error)) << error;
    ASSERT_NE(Module(), nullptr);
    EXPECT_EQ(Module()->Current_Map, 2);
    // Down in the barrow he explores until the time given runs out.
    Game->Move_Deadline = Game->now() + 120000;
    EXPECT_FALSE(Game->Run_Script("explore creature Курганный король\n", "", error));
    EXPECT_EQ(error, "line 1: explore creature Курганный король: out of time");
    EXPECT_GE(Game->now(), Game->Move_Deadline);
    ASSERT_GT(Presses.size(), 20u);
    for (const TMap_Press& press : Presses) {
        SCOPED_TRACE(std::to_string(press.X) + "," + std::to_string(press.Y));
        EXPECT_FALSE(press.On_Panel);
        EXPECT_TRUE(press.Shown) << press.Map_X << "," << press.Map_Y;
    }
}

TEST_F(ScriptedPlayer, BeforeAFightHeRestsUntilHisLifeComesBackButNotWhenStarving) {
    Start_Fighter();
    struct TCase {
        const char* Name;
        bool Starving;
        bool Rests;
    };
    for (const TCase& c : {TCase{"fed", false, true}, TCase{"starving", true, false}}) {
        SCOPED_TRACE(c.Name);
        TMonster& player = *Player();
        player.Life = player.Max_Life / 2;
        if (c.Starving) player.Food = 0;
        const uint64_t before = Game->now();
        std::string error;
        // No hostile creature is in sight on the green: the fight ends at once, after the rest.
        ASSERT_TRUE(Game->Run_Script("fight hostile\n", "", error)) << error;
        ASSERT_NE(Player(), nullptr);
        if (c.Rests) {
            EXPECT_GE(Player()->Life, 0.8 * Player()->Max_Life);
            EXPECT_GT(Game->now() - before, 1000u);
        } else {
            EXPECT_LE(Player()->Life, Player()->Max_Life / 2);
            EXPECT_LT(Game->now() - before, 1000u);
        }
    }
}

TEST_F(ScriptedPlayer, HeDoesNotRestWithAHostileCreatureInSight) {
    Start_Fighter();
    TMap& map = *Current_Map();
    TMonster& player = *Player();
    player.Life = player.Max_Life / 2;
    // The village dog, hostile and weak, standing still three squares off in the open: it does not hurt him
    // from there, yet he does not sit down to rest under its eyes.
    TMonster* dog = nullptr;
    for (int32_t id = 1; id <= map.Monster_List.Get_Count() && !dog; ++id)
        if (TMonster* c = map.Monster_List.Get_Monster(id); c && c->Name == "Деревенский пёс") dog = c;
    ASSERT_NE(dog, nullptr);
    const int32_t x = player.X + 3, y = player.Y;
    ASSERT_TRUE(map.Is_Free_Here(*map.Get_Square(x, y), Movement_Land));
    map.Get_Square(dog->X, dog->Y)->Clear_Monster();
    dog->Set_Position(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
    map.Place_Monster(*dog);
    dog->Does_Attack = true;
    dog->Life = 1;
    dog->Movement_Strategy = 0;
    const uint16_t id = dog->Id;
    Game->run(100);
    // His life when the dog falls.
    double life_at_fall = -1;
    Game->After_Pass = [&] {
        const TMonster* now = Current_Map() ? Current_Map()->Monster_List.Get_Monster(id) : nullptr;
        if (life_at_fall < 0 && (!now || now->Name != "Деревенский пёс") && Player())
            life_at_fall = Player()->Life;
    };
    std::string error;
    ASSERT_TRUE(Game->Run_Script("fight hostile\n", "", error)) << error;
    Game->After_Pass = nullptr;
    ASSERT_GE(life_at_fall, 0);
    EXPECT_LT(life_at_fall, 0.8 * Player()->Max_Life);
}

TEST_F(ScriptedPlayer, PointsTheHudShowsWaitingAreSpentInTheStatisticsDialogOnHisBestAttributeAndLife) {
    Start_Fighter();
    struct TCase {
        const char* Name;
        int32_t Points;
        int32_t Intelligence, Dexterity; // set before; the fighter's strength is 16
        int32_t Strength_Up, Intelligence_Up, Dexterity_Up, Constitution_Up;
    };
    const TCase cases[] = {
        {"strength the highest", 5, 8, 12, 3, 0, 0, 2},
        {"intelligence the highest", 4, 20, 12, 0, 2, 0, 2},
        {"dexterity the highest", 1, 8, 21, 0, 0, 1, 0},
        {"none waiting", 0, 8, 12, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMonster& player = *Player();
        player.Base_Intelligence = static_cast<int16_t>(c.Intelligence);
        player.Base_Dexterity = static_cast<int16_t>(c.Dexterity);
        player.Recalculate_Stats();
        ASSERT_EQ(player.Current_Intelligence(), c.Intelligence);
        ASSERT_EQ(player.Current_Dexterity(), c.Dexterity);
        player.Attribute_Points = c.Points;
        const int32_t strength = player.Current_Strength(), constitution = player.Current_Constitution();
        Game->run(100);
        Presses.clear();
        std::string error;
        // No hostile creature is in sight on the green: the fight ends at once, the points spent first.
        ASSERT_TRUE(Game->Run_Script("fight hostile\n", "", error)) << error;
        EXPECT_EQ(player.Attribute_Points, 0);
        EXPECT_EQ(player.Current_Strength() - strength, c.Strength_Up);
        EXPECT_EQ(player.Current_Intelligence() - c.Intelligence, c.Intelligence_Up);
        EXPECT_EQ(player.Current_Dexterity() - c.Dexterity, c.Dexterity_Up);
        EXPECT_EQ(player.Current_Constitution() - constitution, c.Constitution_Up);
        // Through the HUD's button and the dialog, which is closed again: nothing reached the map.
        EXPECT_TRUE(Presses.empty());
        const TDisplay_Class* dialog = Game->find("Statistics Dlg");
        EXPECT_TRUE(!dialog || !dialog->Visible);
    }
}

TEST_F(ScriptedPlayer, AMageOutOfManaDrinksAManaPotionAndShootsInsteadOfClosingIn) {
    Start_Character(226);
    TMap& map = *Current_Map();
    std::string error;
    const auto potions = [] {
        int32_t count = 0;
        for (int32_t slot = 11; slot <= 90; ++slot)
            if (const TItem* item = Player()->Item_In_Slot(slot);
                item && item->Consumption_Type == Consumption_Mana)
                count += std::max<int32_t>(item->Quantity, 1);
        return count;
    };
    ASSERT_GT(potions(), 0);
    struct TCase {
        const char* Name;
        bool Spell_Chosen; // Magic Missile on the quick bar, as the adventure's mage chooses it
        int32_t Drunk;
        bool Stays; // shoots from where he stands
    };
    for (const TCase& c :
         {TCase{"no spell chosen", false, 0, false}, TCase{"the spell chosen", true, 1, true}}) {
        SCOPED_TRACE(c.Name);
        if (c.Spell_Chosen) {
            ASSERT_TRUE(Game->Run_Script("click 650 528\n", "", error)) << error;
        }
        ASSERT_EQ(Player()->Spells.Get_Selected_Slot() != 0, c.Spell_Chosen);
        // A village dog, hostile and weak, three squares off in the open.
        TMonster* dog = nullptr;
        for (int32_t id = 1; id <= map.Monster_List.Get_Count() && !dog; ++id)
            if (TMonster* m = map.Monster_List.Get_Monster(id); m && m->Name == "Деревенский пёс") dog = m;
        ASSERT_NE(dog, nullptr);
        const int32_t x = Player()->X + 3, y = Player()->Y;
        ASSERT_TRUE(map.Is_Free_Here(*map.Get_Square(x, y), Movement_Land));
        map.Get_Square(dog->X, dog->Y)->Clear_Monster();
        dog->Set_Position(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        map.Place_Monster(*dog);
        dog->Does_Attack = true;
        dog->Life = 1;
        dog->Movement_Strategy = 0;
        const uint16_t id = dog->Id;
        // Starving, he cannot rest his mana back first.
        const int32_t before = potions();
        const TSquare_At stood{Player()->X, Player()->Y};
        Player()->Mana = 0;
        Player()->Food = 0;
        Game->run(100);
        ASSERT_TRUE(Game->Run_Script("fight hostile\n", "", error)) << error;
        EXPECT_EQ(potions(), before - c.Drunk);
        EXPECT_EQ((TSquare_At{Player()->X, Player()->Y}) == stood, c.Stays);
        const TMonster* after = map.Monster_List.Get_Monster(id);
        EXPECT_TRUE(!after || after->Name != "Деревенский пёс");
    }
}

TEST_F(ScriptedPlayer, AMageWhoCannotClickTheCreatureHeWouldShootClosesInOnIt) {
    Start_Character(226);
    TMap& map = *Current_Map();
    std::string error;
    ASSERT_TRUE(Game->Run_Script("click 650 528\n", "", error)) << error;
    Game->run(100);
    // The backpack window open over the map: a square in shot under it takes no click.
    TDisplay_Class* inventory = Game->find("Win Inventory");
    ASSERT_NE(inventory, nullptr);
    inventory->Visible = true;
    const TSquare_At p{Player()->X, Player()->Y};
    const TPlayer_Knowledge knowing = *TPlayer_Knowledge::Of_Current_Map();
    std::optional<TSquare_At> hidden;
    for (int32_t x = p.X - 5; x <= p.X + 5 && !hidden; ++x)
        for (int32_t y = p.Y - 5; y <= p.Y + 5 && !hidden; ++y) {
            int32_t sx = 0, sy = 0;
            const bool clickable = Root->Tick().Map_To_Screen(
                x, y, sx, sy, [this](int32_t px, int32_t py) { return Is_Map_Point(*Root, px, py); });
            if (TMap::Get_Range(p.X, p.Y, x, y) >= 2 && !clickable && knowing.Shown(x, y) &&
                map.Is_Free_Here(*map.Get_Square(x, y), Movement_Land) && Clear_Shot(knowing, p, {x, y}))
                hidden = TSquare_At{x, y};
        }
    ASSERT_TRUE(hidden.has_value());
    TMonster* dog = nullptr;
    for (int32_t id = 1; id <= map.Monster_List.Get_Count() && !dog; ++id)
        if (TMonster* c = map.Monster_List.Get_Monster(id); c && c->Name == "Деревенский пёс") dog = c;
    ASSERT_NE(dog, nullptr);
    map.Get_Square(dog->X, dog->Y)->Clear_Monster();
    dog->Set_Position(static_cast<uint8_t>(hidden->X), static_cast<uint8_t>(hidden->Y));
    map.Place_Monster(*dog);
    dog->Does_Attack = true;
    dog->Life = 1;
    dog->Movement_Strategy = 0;
    const uint16_t id = dog->Id;
    Game->run(100);
    ASSERT_TRUE(Game->Run_Script("fight hostile\n", "", error)) << error;
    const TMonster* after = map.Monster_List.Get_Monster(id);
    EXPECT_TRUE(!after || after->Name != "Деревенский пёс");
}

TEST_F(ScriptedPlayer,
       ACreatureOutOfSightIsLookedForWhereHeSawItItsFallEndsItsFightAndItsDropIsLookedForWhereItFell) {
    Start_Fighter();
    TMap& map = *Current_Map();
    // The village dog turned hostile, weak, renamed so that no other creature answers to the name; set
    // beside the player or far out of his sight.
    TMonster* villager = nullptr;
    for (int32_t id = 1; id <= map.Monster_List.Get_Count() && !villager; ++id)
        if (TMonster* c = map.Monster_List.Get_Monster(id); c && c->Name == "Деревенский пёс") villager = c;
    ASSERT_NE(villager, nullptr);
    const uint16_t id = villager->Id;
    villager->Name = "Бешеный пёс";
    const auto put = [&](int32_t x, int32_t y) {
        TMonster* c = map.Monster_List.Get_Monster(id);
        map.Get_Square(c->X, c->Y)->Clear_Monster();
        c->Set_Position(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        map.Place_Monster(*c);
    };
    const int32_t px = Player()->X, py = Player()->Y;
    std::string error;
    // Never seen: there is nothing to go for.
    EXPECT_FALSE(Game->Run_Script("fight creature Бешеный пёс\n", "", error));
    EXPECT_EQ(error, "line 1: fight creature Бешеный пёс: nothing of that kind in sight");
    // Seen two squares off, then gone far out of sight: he walks to where he saw it and finds it gone.
    ASSERT_TRUE(map.Is_Free_Here(*map.Get_Square(px + 2, py), Movement_Land));
    put(px + 2, py);
    villager->Does_Attack = false;
    Game->Player_Memory.Look(*TPlayer_Knowledge::Of_Current_Map(), Module()->Current_Map, Player()->Name);
    ASSERT_EQ(Game->Player_Memory.Last_Seen(Module()->Current_Map, "Бешеный пёс"), (TSquare_At{px + 2, py}));
    put(px < 60 ? 120 : 5, py < 60 ? 120 : 5);
    EXPECT_FALSE(Game->Run_Script("fight creature Бешеный пёс\n", "", error));
    EXPECT_EQ(error, "line 1: fight creature Бешеный пёс: lost sight of it");
    EXPECT_EQ((TSquare_At{Player()->X, Player()->Y}), (TSquare_At{px + 2, py}));
    // Beside him and hostile: the fight with any hostile fells it, and the fight with it by name then ends
    // at once though it is nowhere in sight.
    TMonster* dog = map.Monster_List.Get_Monster(id);
    ASSERT_TRUE(map.Is_Free_Here(*map.Get_Square(Player()->X + 1, Player()->Y), Movement_Land));
    put(Player()->X + 1, Player()->Y);
    dog->Does_Attack = true;
    dog->Life = 1;
    Game->run(100);
    ASSERT_TRUE(Game->Run_Script("fight hostile\n", "", error)) << error;
    const TMonster* after = map.Monster_List.Get_Monster(id);
    ASSERT_TRUE(!after || after->Name != "Бешеный пёс");
    EXPECT_TRUE(Game->Player_Memory.Fell(Module()->Current_Map, "Бешеный пёс"));
    const uint64_t before = Game->now();
    EXPECT_TRUE(Game->Run_Script("fight creature Бешеный пёс\n", "", error)) << error;
    EXPECT_LT(Game->now() - before, 5000u);
    // An item he does not see is looked for where the dog fell, as what it dropped would lie there.
    const auto fall = Game->Player_Memory.Last_Fall(Module()->Current_Map);
    ASSERT_TRUE(fall.has_value());
    EXPECT_EQ(TMap::Get_Range(Player()->X, Player()->Y, fall->X, fall->Y), 1);
    EXPECT_FALSE(Game->Run_Script("approach item Реликвия кургана\n", "", error));
    EXPECT_EQ(error, "line 1: approach item Реликвия кургана: lost sight of it");
    EXPECT_EQ((TSquare_At{Player()->X, Player()->Y}), *fall);
}

} // namespace
