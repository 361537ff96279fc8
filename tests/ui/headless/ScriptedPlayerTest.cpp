// The scripted player in the shipped game: his clicks on the map land only where a person could click (on
// a square the view showed, off the panels and the windows), his exploring finds the barrow mound's
// entrance in the village, and a time limit stops his moves.
#include "core/creature/Monster.h"
#include "core/module/Module.h"
#include "core/world/MapMain.h"
#include "tests/ui/GameRootFixture.h"
#include "ui/headless/HeadlessPlayer.h"
#include "ui/screen/DCMainInput.h"
#include "ui/screen/DialogFactory.h"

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
    void Start_Fighter() {
        std::string error;
        ASSERT_TRUE(Game->Run_Script("start\nrun 5200\nclick 400 247\nclick 150 122\nclick 407 499\n"
                                     "click 395 209\nclick 110 210\nclick 415 287\ntype hero\nclick 407 499\n"
                                     "key 27\nrun 100\n",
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

} // namespace
