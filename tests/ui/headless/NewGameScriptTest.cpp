// The new-game script (tests/e2e/new_game.script) run through the headless game over a whole program folder
// with the shipped module, on the real dialogs: intro, menu, module, difficulty, character, the module
// created and its text, the game screen with the world running, a walk by a click on the map, the inventory
// window shown and hidden, a save from the game menu, another walk, the load that brings the player back,
// and the quit. The script runs in sections; at each "# @" mark the test checks the game.
//
// The control tree at three marks and the main window's log lines are compared with text kept in
// tests/reference/new_game_*.tree and new_game_dlgmain.log, the saved game's frame with new_game.bmp, and the
// loaded game's frame with the saved one.
// Rebaselining (after a person has looked at the new frame in build/<preset>/frames/new_game_a.bmp):
//   MURK_REBASELINE=1 build/normal/tests/ui_tests --gtest_filter='NewGameScript.*'
#include "core/creature/Inventory.h"
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/data/DebugLog.h"
#include "core/data/MachineOptions.h"
#include "core/module/HighScores.h"
#include "core/module/Module.h"
#include "core/module/SaveGame.h"
#include "core/module/SaveSlots.h"
#include "core/world/MapMain.h"
#include "core/world/Terrain.h"
#include "media/DisplayObject.h"
#include "platform/DisplayBackend.h"
#include "tests/support/FrameReference.h"
#include "tests/ui/GameRootFixture.h"
#include "ui/dialogs/CharacterChoice.h"
#include "ui/dialogs/DCDlgDead.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

namespace {

const std::string Reference_Dir = std::string(MURK_TEST_DATA_DIR) + "/../reference/";
// The seed the new character's adventure is played on.
constexpr uint64_t New_Hero_Seed = 1;

// The script's sections: the lines before each "# @mark", with the mark's name.
std::vector<std::pair<std::string, std::string>> Sections(const std::string& script) {
    std::vector<std::pair<std::string, std::string>> sections;
    std::istringstream lines(script);
    std::string line, body;
    while (std::getline(lines, line)) {
        if (line.rfind("# @", 0) == 0) {
            sections.emplace_back(line.substr(3), body);
            body.clear();
        } else {
            body += line + "\n";
        }
    }
    return sections;
}

int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
}

std::string Read_Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The lines equal the committed reference text; with MURK_REBASELINE=1 they become it.
testing::AssertionResult Matches_Text(const std::vector<std::string>& lines, const std::string& name) {
    const std::string path = Reference_Dir + name;
    const std::string text = Joined(lines);
    if (const char* value = std::getenv("MURK_REBASELINE"); value && std::strcmp(value, "1") == 0) {
        std::ofstream(path, std::ios::binary) << text;
        return testing::AssertionSuccess();
    }
    const std::string expected = Read_Text(path);
    if (expected == text) return testing::AssertionSuccess();
    return testing::AssertionFailure() << name << " differs; expected:\n" << expected << "actual:\n" << text;
}

std::pair<int32_t, int32_t> Player_Square() {
    return {Player()->X, Player()->Y};
}

bool Read_Frame(const std::string& path, TFrame& frame) {
    const std::string bytes = Read_Text(path);
    return Read_Frame_Bmp(std::vector<uint8_t>(bytes.begin(), bytes.end()), frame);
}

// The frame with what shows where the pointer hovered painted black: the "Drop Inventory" button's
// highlight and the information panel. Before the save the game menu took every mouse event, so both
// still show the button the pointer last crossed; the loaded game's screen is new and shows neither.
TFrame Without_Hover(TFrame frame) {
    const struct { int32_t Left, Top, Right, Bottom; } hover[] = {{11, 195, 40, 230}, {512, 0, 799, 199}};
    for (const auto& r : hover)
        for (int32_t y = r.Top; y <= r.Bottom; ++y)
            std::fill_n(frame.Bgr.begin() + (std::ptrdiff_t(y) * frame.Width + r.Left) * 3,
                        (r.Right - r.Left + 1) * 3, uint8_t{0});
    return frame;
}

class NewGameScript : public TGame_Root_Test {
protected:
    // Whether an item of that name is in one of the player's slots.
    static bool Backpack_Holds(const std::string& name) {
        for (int32_t slot = 1; slot <= 90; ++slot)
            if (const TItem* item = Player()->Item_In_Slot(slot); item && item->Name == name) return true;
        return false;
    }
    // Nothing went wrong so far: no platform box, no message or error list, no exception logged.
    void Expect_Clean() {
        EXPECT_TRUE(Game->boxes().empty());
        EXPECT_EQ(Game->find("Message Dlg"), nullptr);
        EXPECT_EQ(Game->find("Error List Dlg"), nullptr);
        for (const std::string& line : Game->log())
            EXPECT_EQ(line.find("EXCEPTION"), std::string::npos) << line;
    }
    // The main window's start-up and shut-down lines with the global structures' lines between them (the
    // structures are made, loaded and freed inside the window's steps), each with its unit.
    std::vector<std::string> Main_Window_Log() const {
        std::vector<std::string> lines;
        for (const std::string& line : Game->log())
            if (line.rfind("DlgMain: ", 0) == 0 || line.rfind("Struct: ", 0) == 0) lines.push_back(line);
        return lines;
    }
};

TEST_F(NewGameScript, PlaysFromTheIntroToSavingLoadingAndQuitting) {
    Module_Name = "Barrowdeep";
    Real_Dialogs = true;
    const std::string script = Read_Text(std::string(MURK_TEST_DATA_DIR) + "/../e2e/new_game.script");
    ASSERT_FALSE(script.empty());
    // The machine offers only 32 bits: the mode test falls through 16 and 24.
    Game->display().Refused_Test_Depths = {16, 24};
    const std::string frames = MURK_BUILD_FRAMES_DIR;
    std::filesystem::create_directories(frames);
    int32_t start_x = 0, start_y = 0, target_x = 0, target_y = 0, saved_x = 0, saved_y = 0;
    for (const auto& [mark, body] : Sections(script)) {
        std::string error;
        ASSERT_TRUE(Game->Run_Script(body, frames, error)) << mark << ": " << error;
        SCOPED_TRACE(mark);
        if (mark == "menu") {
            EXPECT_EQ(Game->find("Dlg Intro"), nullptr);
            ASSERT_EQ(Count_Of("Dlg Menu"), 1);
            EXPECT_NE(dynamic_cast<TDC_Dlg_Menu*>(Game->find("Dlg Menu")), nullptr);
            EXPECT_TRUE(Matches_Text(Game->tree(), "new_game_menu.tree"));
        } else if (mark == "module-text") {
            ASSERT_NE(Game->find("Dlg Module Text"), nullptr);
            EXPECT_TRUE(Root->Is_Paused());
            ASSERT_NE(Player(), nullptr);
            EXPECT_EQ(Player()->Name, "hero");
            EXPECT_EQ(Path_Settings()->Get_Module_Name(), "Barrowdeep/");
        } else if (mark == "game-screen") {
            EXPECT_EQ(Game->find("Dlg Module Text"), nullptr);
            EXPECT_FALSE(Root->Is_Paused());
            EXPECT_TRUE(Root->Is_World_Running());
            EXPECT_TRUE(Game->find("Main Control Button 1")->Visible);
            ASSERT_NE(Player(), nullptr);
            start_x = Player()->X;
            start_y = Player()->Y;
        } else if (mark == "clicked") {
            // The click on the map asked for a walk to a free floor square three squares away.
            EXPECT_EQ(Root->Tick().Pending_Command, Command_Walk);
            target_x = Root->Tick().Target_X;
            target_y = Root->Tick().Target_Y;
            EXPECT_EQ(Distance(start_x, start_y, target_x, target_y), 3);
            EXPECT_TRUE(
                Current_Map()->Is_Free_Here(*Current_Map()->Get_Square(target_x, target_y), Movement_Land));
        } else if (mark == "walked") {
            EXPECT_LT(Distance(Player()->X, Player()->Y, target_x, target_y),
                      Distance(start_x, start_y, target_x, target_y));
            EXPECT_EQ(Root->Tick().Pending_Command, Command_None);
        } else if (mark == "inventory-shown") {
            EXPECT_TRUE(Game->find("Win Inventory")->Visible);
        } else if (mark == "inventory-hidden") {
            EXPECT_FALSE(Game->find("Win Inventory")->Visible);
            EXPECT_TRUE(Matches_Text(Game->tree(), "new_game_walked.tree"));
            saved_x = Player()->X;
            saved_y = Player()->Y;
        } else if (mark == "saved") {
            EXPECT_EQ(Read_Save_Description(Folder->File("Savegames/slot01/")), "e2e");
            // The save showed the busy pointer and put the normal one back.
            const std::vector<bool>& busy = Game->display().Busy_Cursor_Calls;
            ASSERT_FALSE(busy.empty());
            EXPECT_TRUE(busy.front());
            EXPECT_FALSE(busy.back());
            EXPECT_EQ(std::count(busy.begin(), busy.end(), true),
                      std::count(busy.begin(), busy.end(), false));
            EXPECT_EQ(Machine_Options().Last_Saved_Game_Slot, 1);
            EXPECT_EQ(Game->find("Save Game Dlg"), nullptr);
            EXPECT_EQ(Game->find("Game Menu"), nullptr);
            EXPECT_FALSE(Root->Is_Paused());
            TFrame a;
            ASSERT_TRUE(Read_Frame(frames + "/new_game_a.bmp", a));
            EXPECT_TRUE(Matches_Reference(a, "new_game"));
        } else if (mark == "moved") {
            EXPECT_NE(Player_Square(), std::pair(saved_x, saved_y));
        } else if (mark == "loaded") {
            ASSERT_NE(Player(), nullptr);
            EXPECT_EQ(Player_Square(), std::pair(saved_x, saved_y));
            EXPECT_EQ(Game->find("Save Game Dlg"), nullptr);
            EXPECT_FALSE(Root->Is_Paused());
            EXPECT_TRUE(Matches_Text(Game->tree(), "new_game_loaded.tree"));
            TFrame a, b;
            ASSERT_TRUE(Read_Frame(frames + "/new_game_a.bmp", a));
            ASSERT_TRUE(Read_Frame(frames + "/new_game_b.bmp", b));
            const TFrame_Comparison same = Compare_Frames(Without_Hover(b), Without_Hover(a));
            EXPECT_TRUE(same.Passed) << same.Pixels_Differing << " pixels differ";
        } else if (mark == "end") {
            EXPECT_TRUE(Game->closed());
            ASSERT_FALSE(Game->log().empty());
            EXPECT_EQ(Game->log().front().rfind("General: *****************", 0), 0u);
            EXPECT_NE(Game->log().front().find(" - New Execution "), std::string::npos);
            EXPECT_TRUE(Matches_Text(Main_Window_Log(), "new_game_dlgmain.log"));
            EXPECT_EQ(Game->log().back(), "DlgMain: TDlg_Main.FormDestroy - End");
        }
        Expect_Clean();
    }
}

// The whole adventure (tests/e2e/module_end.script), by clicks and keys and the scripted player's walks: a
// seasoned character stored before the game starts is chosen, the elder is asked about the barrow and shows
// the quest, the smith sells, a chest gives up an item, the way down leads into the barrow, the king falls
// and drops the relic, the relic is given to the elder, and the module ends in the main menu with the
// character saved. A new character then dies in the barrow: the death screen records the score and the
// high-score table opened from the menu lists it.
TEST_F(NewGameScript, PlaysTheModuleToItsEndAndThenDies) {
    Module_Name = "Barrowdeep";
    Real_Dialogs = true;
    // The adventure is long: one frame per tick draws every state of the world at a third of the cost.
    Game->Frame_Per_Tick = true;
    const std::string script = Read_Text(std::string(MURK_TEST_DATA_DIR) + "/../e2e/module_end.script");
    ASSERT_FALSE(script.empty());
    const std::string frames = MURK_BUILD_FRAMES_DIR;
    std::filesystem::create_directories(frames);
    int32_t gold = 0, backpack = 0;
    for (const auto& [mark, body] : Sections(script)) {
        std::string error;
        ASSERT_TRUE(Game->Run_Script(body, frames, error)) << mark << ": " << error;
        SCOPED_TRACE(mark);
        if (mark == "menu") {
            // A fighter of level 20 with the strength and health to go down into the barrow.
            TMonster veteran;
            Make_New_Character(veteran, 1, 1, "veteran");
            veteran.Level = 20;
            veteran.Base_Strength += 200;
            veteran.Base_Dexterity += 200;
            veteran.Base_Constitution += 600;
            veteran.Gold = 100000;
            veteran.Recalculate_Stats();
            veteran.Life = veteran.Max_Life;
            const auto path = Character_File_Path("veteran");
            ASSERT_TRUE(path);
            ASSERT_TRUE(Save_Character(veteran, *path));
        } else if (mark == "village") {
            ASSERT_NE(Player(), nullptr);
            EXPECT_EQ(Player()->Name, "veteran");
            EXPECT_FALSE(Module()->Quests.Get_Quest(1)->Visible);
        } else if (mark == "quest-shown") {
            EXPECT_TRUE(Module()->Quests.Get_Quest(1)->Visible);
            gold = Player()->Gold;
            backpack = Player()->Inventory.Count();
        } else if (mark == "bought") {
            EXPECT_LT(Player()->Gold, gold);
            EXPECT_EQ(Player()->Inventory.Count(), backpack + 1);
            backpack = Player()->Inventory.Count();
        } else if (mark == "chest") {
            EXPECT_GT(Player()->Inventory.Count(), backpack);
        } else if (mark == "barrow") {
            EXPECT_EQ(Module()->Current_Map, 2);
            // The new map's pictures were loaded with drawing held back, and drawing goes on after it.
            ASSERT_NE(Display_Object(), nullptr);
            EXPECT_EQ(Display_Object()->Drawing_Suppressed, 0);
        } else if (mark == "king-dead") {
            ASSERT_NE(Player(), nullptr);
            EXPECT_TRUE(Module()->Quests.Get_Quest(1)->Completed);
            EXPECT_TRUE(Module()->Quests.Get_Quest(2)->Visible);
            EXPECT_FALSE(Module()->Quests.Get_Quest(2)->Completed);
        } else if (mark == "relic") {
            EXPECT_TRUE(Backpack_Holds("Реликвия кургана"));
        } else if (mark == "module-done") {
            EXPECT_TRUE(Module()->Quests.Get_Quest(2)->Completed);
            EXPECT_FALSE(Backpack_Holds("Реликвия кургана"));
            EXPECT_NE(Game->find("Dlg Module Text"), nullptr);
            gold = Player()->Gold;
        } else if (mark == "module-end") {
            EXPECT_NE(Game->find("Dlg Menu"), nullptr);
            EXPECT_FALSE(Root->Is_World_Running());
            // The character file holds the veteran as he ended: free for another module, with the experience
            // of his kills and quests and the gold he had at the end.
            TMonster saved;
            ASSERT_TRUE(Load_Character(saved, *Character_File_Path("veteran")));
            EXPECT_EQ(saved.Character_State, Character_Available);
            EXPECT_GT(saved.Experience, 0);
            EXPECT_EQ(saved.Gold, gold);
        } else if (mark == "dead") {
            const auto* death = dynamic_cast<const TDC_Dlg_Dead*>(Game->find("Dlg Dead"));
            ASSERT_NE(death, nullptr);
            THigh_Scores_List scores;
            ASSERT_TRUE(scores.Load(Path_Settings()->Get_High_Scores_File()));
            ASSERT_NE(scores.Get(1), nullptr);
            EXPECT_EQ(scores.Get(1)->Name, "doomed");
            EXPECT_EQ(scores.Get(1)->Class_Name, "Воин");
            // The level he died at, as the death screen tells it (he may have won a fight or two first).
            EXPECT_GE(scores.Get(1)->Level, 1);
            EXPECT_EQ(scores.Get(1)->Level, death->Level);
            TFrame dead;
            ASSERT_TRUE(Read_Frame(frames + "/module_end_dead.bmp", dead));
            EXPECT_TRUE(Matches_Reference(dead, "module_end_dead"));
        } else if (mark == "high-scores") {
            EXPECT_EQ(Game->find("Dlg Dead"), nullptr);
            EXPECT_NE(Game->find("High Scores Dlg"), nullptr);
            bool listed = false;
            for (const TDrawn_Text& drawn : Game->texts())
                listed =
                    listed || (drawn.Frame == Game->display().Flip_Count && drawn.Drawn.Text == "doomed");
            EXPECT_TRUE(listed);
            TFrame table;
            ASSERT_TRUE(Read_Frame(frames + "/module_end_high_scores.bmp", table));
            EXPECT_TRUE(Matches_Reference(table, "module_end_high_scores"));
        }
        Expect_Clean();
    }
}

// How one run of the new character's adventure ended.
struct THero_Run {
    enum TOutcome { Finished, Died, Gave_Up } Outcome = Gave_Up;
    int64_t King_Ms = -1; // game time when the king died; -1 when he did not
    int64_t End_Ms = 0;   // game time when the run ended
    std::string Where;    // the map and square of the player's last step alive
    std::string Cause;    // what killed him, as the death screen names it
    std::string Mark;     // the last mark of the script reached
    std::string Why;      // the line and the reason the script stopped at
};

// Game time as minutes and seconds.
std::string Clock_Text(int64_t ms) {
    const int64_t seconds = ms / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

// The run's one line.
std::string Hero_Run_Line(const std::string& class_name, uint64_t seed, const THero_Run& run) {
    std::string line = class_name + " seed " + std::to_string(seed) + ": ";
    switch (run.Outcome) {
    case THero_Run::Finished:
        line += "finished, king at " + Clock_Text(run.King_Ms) + ", end at " + Clock_Text(run.End_Ms);
        break;
    case THero_Run::Died:
        line += "died at " + Clock_Text(run.End_Ms) + " on " + run.Where + " to " + run.Cause;
        break;
    case THero_Run::Gave_Up:
        line += "gave up at " + Clock_Text(run.End_Ms) + " after mark " + run.Mark + ", on " + run.Where +
                (run.Why.empty() ? "" : ": " + run.Why);
        break;
    }
    return line;
}

// The median of the times (the lower middle one of an even count); -1 for none.
int64_t Median_Ms(std::vector<int64_t> times) {
    if (times.empty()) return -1;
    std::sort(times.begin(), times.end());
    return times[(times.size() - 1) / 2];
}

TEST(HeroRunReport, OneLinePerRunAndTheMedianOfTheKingsTimes) {
    THero_Run finished;
    finished.Outcome = THero_Run::Finished;
    finished.King_Ms = 754000;
    finished.End_Ms = 1001999;
    THero_Run died;
    died.Outcome = THero_Run::Died;
    died.End_Ms = 61000;
    died.Where = "map 2 at 45,7";
    died.Cause = "Ловушка";
    THero_Run gave_up;
    gave_up.End_Ms = 3600000;
    gave_up.Mark = "barrow";
    gave_up.Where = "map 2 at 9,10";
    gave_up.Why = "line 4: explore: out of time";
    const struct {
        const THero_Run& Run;
        const char* Line;
    } rows[] = {
        {finished, "Маг seed 3: finished, king at 12:34, end at 16:41"},
        {died, "Маг seed 3: died at 1:01 on map 2 at 45,7 to Ловушка"},
        {gave_up, "Маг seed 3: gave up at 60:00 after mark barrow, on map 2 at 9,10: line 4: explore: out of "
                  "time"},
    };
    for (const auto& row : rows) EXPECT_EQ(Hero_Run_Line("Маг", 3, row.Run), row.Line);
    EXPECT_EQ(Median_Ms({}), -1);
    EXPECT_EQ(Median_Ms({5}), 5);
    EXPECT_EQ(Median_Ms({9, 1, 5}), 5);
    EXPECT_EQ(Median_Ms({9, 1, 5, 7}), 5);
}

// The adventure again with a new level-1 character on the easiest difficulty (tests/e2e/new_hero.script):
// the elder's quest, the barrow explored for its king with the starting weapon or spell, potions and
// rests, the king, the relic back to the elder and the module's end, by a player who knows only what he
// has seen. The test plays a fighter on one seed and asserts that he finishes; MURK_HERO_CLASS (Воин, Маг
// or Разбойник) and MURK_HERO_SEEDS ("1-50", "2,7") choose others, and then a run that dies or gives up is
// reported, not failed. Each run prints one line (finished with the times to the king and to the end,
// died with where and to what, or gave up with where the script stood); several seeds end with a line for
// the class: how many finished and the median time to the king.
//
// Game time is the virtual clock's time from the moment the new game's player exists (the character is
// made, the module created and its text opens), paused time included. A run is given up after 60 minutes
// of it.
TEST_F(NewGameScript, ANewCharacterFinishesTheModuleOnEasy) {
    constexpr int64_t Time_Limit_Ms = 60 * 60 * 1000;
    const char* class_text = std::getenv("MURK_HERO_CLASS");
    const std::string class_name = class_text ? class_text : "Воин";
    const std::vector<std::string> classes = {"Воин", "Маг", "Разбойник"};
    const auto found = std::find(classes.begin(), classes.end(), class_name);
    ASSERT_NE(found, classes.end()) << class_name;
    const int32_t line_y = 210 + 16 * static_cast<int32_t>(found - classes.begin());
    std::string script = Read_Text(std::string(MURK_TEST_DATA_DIR) + "/../e2e/new_hero.script");
    ASSERT_FALSE(script.empty());
    const auto replace = [&script](const std::string& from, const std::string& to) {
        const size_t at = script.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        script.replace(at, from.size(), to);
    };
    replace("click 110 210\n", "click 110 " + std::to_string(line_y) + "\n");
    if (class_name == "Маг") replace("# spell: ", "");
    std::vector<uint64_t> seeds;
    const char* seed_text = std::getenv("MURK_HERO_SEEDS");
    std::istringstream seed_list(seed_text ? seed_text : "");
    for (std::string item; std::getline(seed_list, item, ',');) {
        const size_t dash = item.find('-');
        const uint64_t low = std::strtoull(item.c_str(), nullptr, 10);
        const uint64_t high =
            dash == std::string::npos ? low : std::strtoull(item.c_str() + dash + 1, nullptr, 10);
        for (uint64_t seed = low; seed <= high && seeds.size() < 1000; ++seed) seeds.push_back(seed);
    }
    const bool reporting = !seeds.empty();
    if (seeds.empty()) seeds.push_back(New_Hero_Seed);
    int32_t finished = 0;
    std::vector<int64_t> king_times;
    for (const uint64_t seed : seeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Module_Name = "Barrowdeep";
        Real_Dialogs = true;
        Seed = seed;
        Prepare();
        Game->Frame_Per_Tick = true;
        THero_Run run;
        run.Mark = "start";
        // Watched after every pass of the game: when it started, the last square alive, the king's death.
        int64_t start_ms = -1;
        Game->After_Pass = [&] {
            if (!Player() || !Module()) return;
            if (start_ms < 0) {
                start_ms = static_cast<int64_t>(Game->now());
                Game->Move_Deadline = Game->now() + Time_Limit_Ms;
            }
            run.Where = "map " + std::to_string(Module()->Current_Map) + " at " +
                        std::to_string(Player()->X) + "," + std::to_string(Player()->Y);
            if (run.King_Ms < 0 && Module()->Quests.Get_Quest(1) && Module()->Quests.Get_Quest(1)->Completed)
                run.King_Ms = static_cast<int64_t>(Game->now()) - start_ms;
        };
        const auto game_time = [&] {
            return start_ms < 0 ? 0 : static_cast<int64_t>(Game->now()) - start_ms;
        };
        bool over = false;
        for (const auto& [mark, body] : Sections(script)) {
            std::istringstream lines(body);
            for (std::string line; !over && std::getline(lines, line);) {
                std::string error;
                const bool ran = Game->Run_Script(line + "\n", "", error);
                if (const auto* dead = dynamic_cast<const TDC_Dlg_Dead*>(Game->find("Dlg Dead"))) {
                    run.Outcome = THero_Run::Died;
                    run.Cause = dead->Effect_Name.empty() ? dead->Killer_Name : dead->Effect_Name;
                    over = true;
                } else if (!ran || game_time() >= Time_Limit_Ms) {
                    run.Why = ran ? "out of time" : error.substr(error.find(": ") + 2);
                    over = true;
                }
            }
            if (over) break;
            SCOPED_TRACE(mark);
            run.Mark = mark;
            if (mark == "village") {
                EXPECT_EQ(Player()->Class_Name, class_name);
                EXPECT_EQ(Player()->Level, 1);
            } else if (mark == "quest-shown") {
                EXPECT_TRUE(Module()->Quests.Get_Quest(1)->Visible);
            } else if (mark == "barrow") {
                EXPECT_EQ(Module()->Current_Map, 2);
            } else if (mark == "king-dead") {
                // A script that finds the king's fight ended with him alive has given up.
                if (!Module()->Quests.Get_Quest(1)->Completed) {
                    run.Why = "the king still stands";
                    break;
                }
                // The barrow made him ready for the king: he left it stronger than he came.
                EXPECT_GT(Player()->Level, 1);
            } else if (mark == "relic") {
                EXPECT_TRUE(Backpack_Holds("Реликвия кургана"));
            } else if (mark == "module-done") {
                EXPECT_TRUE(Module()->Quests.Get_Quest(2)->Completed);
                EXPECT_FALSE(Backpack_Holds("Реликвия кургана"));
            } else if (mark == "module-end") {
                EXPECT_NE(Game->find("Dlg Menu"), nullptr);
                EXPECT_FALSE(Root->Is_World_Running());
                run.Outcome = THero_Run::Finished;
            }
            Expect_Clean();
        }
        run.End_Ms = game_time();
        Game->After_Pass = nullptr;
        const std::string line = Hero_Run_Line(class_name, seed, run);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (run.Outcome == THero_Run::Finished) ++finished;
        if (run.King_Ms >= 0) king_times.push_back(run.King_Ms);
        if (!reporting) {
            EXPECT_EQ(run.Outcome, THero_Run::Finished) << line;
        }
    }
    if (reporting) {
        const int64_t median = Median_Ms(king_times);
        std::printf("%s: finished %d of %zu, median time to the king %s\n", class_name.c_str(), finished,
                    seeds.size(), median < 0 ? "none" : Clock_Text(median).c_str());
    }
}

// A new level-1 character of each class, down the barrow stairs on the easiest difficulty, stands still
// for a minute and is still alive: the creatures near the stairs are no death trap.
TEST_F(NewGameScript, ANewCharacterOfEachClassOutlivesAMinuteAtTheBarrowStairs) {
    struct TRow {
        const char* Class_Name;
        int32_t Line_Y; // the class list's line
        uint64_t Seed;
    };
    for (const TRow& row : {TRow{"Воин", 210, 1}, TRow{"Маг", 226, 2}, TRow{"Разбойник", 242, 3}}) {
        SCOPED_TRACE(row.Class_Name);
        Module_Name = "Barrowdeep";
        Real_Dialogs = true;
        Seed = row.Seed;
        Prepare();
        Game->Frame_Per_Tick = true;
        // "Новая игра"; the module, "ОК"; "Лёгкий"; the class, portrait 1, the name, "ОК"; the module's text.
        const std::string script =
            "start\nrun 5200\nclick 400 247\nclick 150 122\nclick 407 499\nclick 395 209\n"
            "click 110 " +
            std::to_string(row.Line_Y) +
            "\nclick 415 287\ntype hero\nclick 407 499\nkey 27\nexplore entrance 1\napproach entrance 1\nrun "
            "1000\n";
        std::string error;
        ASSERT_TRUE(Game->Run_Script(script, "", error)) << error;
        ASSERT_NE(Player(), nullptr);
        ASSERT_EQ(Module()->Current_Map, 2);
        EXPECT_EQ(Player()->Class_Name, row.Class_Name);
        EXPECT_EQ(Player()->Level, 1);
        const auto stairs = Player_Square();
        Game->run(60000);
        ASSERT_NE(Player(), nullptr);
        EXPECT_EQ(Player_Square(), stairs);
        EXPECT_GT(Player()->Life, 0);
    }
}

} // namespace
