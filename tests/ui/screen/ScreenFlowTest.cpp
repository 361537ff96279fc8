// The game screen controller's screen flow over stand-in dialogs: the front end to a running game, every
// way back to the menu, the developer switches, dialogs opened once, a fresh character for every choice,
// the world stopped after death, the resume notice and the export message, where the talk and chest dialogs
// open and where the menu's translation note stands.
#include "core/creature/HeldItem.h"
#include "core/creature/Monster.h"
#include "core/data/GameOptions.h"
#include "core/data/MachineOptions.h"
#include "core/module/SaveGame.h"
#include "core/module/SaveSlots.h"
#include "core/seams/Callbacks.h"
#include "core/world/MapMain.h"
#include "platform/DisplayBackend.h"
#include "tests/ui/GameRootFixture.h"
#include "ui/dialogs/DCDlgMessage.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Every file of the folder with its bytes.
std::map<std::string, std::string> Folder_Bytes(const std::string& folder) {
    // Keyed by file name and held in a sorted map, so two snapshots of the same folder compare
    // equal whatever order the directory iterator gives.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Binary mode keeps every byte as stored, including the zero byte of the file the resume
        // test writes.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// The creatures of the current map other than the player, by id, with their squares.
std::map<uint16_t, std::pair<int, int>> Creature_Squares() {
    // Keyed by each creature's Id, so comparing two snapshots shows any creature that moved,
    // appeared or vanished between them.
    std::map<uint16_t, std::pair<int, int>> squares;
    TMap* map = Current_Map();
    // Ids run from 1 through Get_Count inclusive; with no current map the loop never runs and the
    // map stays empty. An id for which Get_Monster returns null is skipped.
    for (int32_t id = 1; map && id <= map->Monster_List.Get_Count(); ++id)
        if (const TMonster* creature = map->Monster_List.Get_Monster(static_cast<size_t>(id)))
            squares[creature->Id] = {creature->X, creature->Y};
    return squares;
}

class ScreenFlow : public TGame_Root_Test {};

TEST_F(ScreenFlow, FrontEndCancelsReturnToTheMenuWithoutAModule) {
    // Each row: the dialogs closed in order with their results; where the flow ends.
    struct TRow {
        std::vector<std::pair<std::string, int32_t>> Closes;
        std::string Open_After;
    };
    // Traced, for example: New Game, then module result 2, goes back to the menu; module 1 then
    // difficulty 5 goes back too, while difficulty 4 goes on to character choice; menu result 5
    // leaves none of the listed dialogs open.
    const std::vector<TRow> rows = {
        {{{"Dlg Menu", Menu_New_Game}}, "Dlg Select Module"},
        {{{"Dlg Menu", Menu_New_Game}, {"Dlg Select Module", 2}}, "Dlg Menu"},
        {{{"Dlg Menu", Menu_New_Game}, {"Dlg Select Module", 1}}, "Dlg Difficulty"},
        {{{"Dlg Menu", Menu_New_Game}, {"Dlg Select Module", 1}, {"Dlg Difficulty", 5}}, "Dlg Menu"},
        {{{"Dlg Menu", Menu_New_Game}, {"Dlg Select Module", 1}, {"Dlg Difficulty", 4}},
         "Dlg Select Character"},
        {{{"Dlg Menu", Menu_New_Game},
          {"Dlg Select Module", 1},
          {"Dlg Difficulty", 2},
          {"Dlg Select Character", 3}},
         "Dlg Menu"},
        {{{"Dlg Menu", Menu_Load}}, "Save Game Dlg"},
        {{{"Dlg Menu", Menu_Load}, {"Save Game Dlg", 0}}, "Dlg Menu"},
        {{{"Dlg Menu", Menu_High_Scores}, {"High Scores Dlg", 0}}, "Dlg Menu"},
        {{{"Dlg Menu", 5}}, ""},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Prepare comes first in each row, so no row inherits the dialogs or module of the one
        // before; the trace names the row index in a failure.
        Prepare();
        Start_To_Menu();
        for (const auto& [name, result] : rows[i].Closes) Close(name, result);
        // Each listed dialog must be open exactly once if it is where the row ends and not at all
        // otherwise; for the row ending in "" all six counts must be zero.
        for (const char* name : {"Dlg Menu", "Dlg Select Module", "Dlg Difficulty", "Dlg Select Character",
                                 "Save Game Dlg", "High Scores Dlg"})
            EXPECT_EQ(Count_Of(name), name == rows[i].Open_After ? 1 : 0) << name;
        // Back at the menu, no module name may remain chosen.
        if (rows[i].Open_After == "Dlg Menu") {
            EXPECT_EQ(Path_Settings()->Get_Module_Name(), "");
            EXPECT_FALSE(Root->Opened_From_Menu);
        }
        // No row gets as far as creating a player.
        EXPECT_EQ(Player(), nullptr);
    }
}

TEST_F(ScreenFlow, NewGameRunsFromTheMenuToTheShownGameScreen) {
    Start_To_Menu();
    EXPECT_EQ(Game->find("Dlg Intro"), nullptr);
    ASSERT_NE(Game->find("Main Control Button 1"), nullptr);
    // Before a game starts, the game screen's buttons exist but stay hidden.
    EXPECT_FALSE(Game->find("Main Control Button 1")->Visible);
    Start_New_Game();
    // The module text over the new map: paused, the world not yet running.
    ASSERT_NE(Game->find("Dlg Module Text"), nullptr);
    EXPECT_FALSE(Game->find("Dlg Module Text")->Modal);
    EXPECT_EQ(Game->find("Dlg Progress"), nullptr);
    EXPECT_TRUE(Root->Is_Paused());
    EXPECT_FALSE(Root->Is_World_Running());
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Name, "Hero");
    EXPECT_TRUE(fs::exists(Folder->File("CurrGame/Module.mod")));
    // Escape (key 27) closes the module text, lifts the pause and starts the world.
    Game->key(27);
    EXPECT_EQ(Game->find("Dlg Module Text"), nullptr);
    EXPECT_FALSE(Root->Is_Paused());
    EXPECT_TRUE(Root->Is_World_Running());
    EXPECT_TRUE(Root->Is_Game_Started());
    for (const char* name :
         {"Main Control Button 1", "Spell Button 10", "Drop Inventory", "Drink Mana Button"})
        EXPECT_TRUE(Game->find(name)->Visible) << name;
    EXPECT_FALSE(Game->find("Win Inventory")->Visible);
    // A click at 20, 209 toggles the inventory window: the first shows it, the second hides it
    // again.
    Game->click(20, 209);
    EXPECT_TRUE(Game->find("Win Inventory")->Visible);
    Game->click(20, 209);
    EXPECT_FALSE(Game->find("Win Inventory")->Visible);
    EXPECT_TRUE(Game->boxes().empty());
}

TEST_F(ScreenFlow, DeveloperSwitchesOpenOneToolInsteadOfTheMenu) {
    // Each row's expectation: the dash is required and case is ignored; with both switches given,
    // the map tool opens whichever comes first; no switch, or a bare word, leaves the usual menu.
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"-mapgen", "-tilegen"}, "Dlg MapGen"},
        {{"-tilegen", "-MapGen"}, "Dlg MapGen"},
        {{"-TILEGEN"}, "Dlg TileGen"},
        {{"tilegen"}, "Dlg Menu"},
        {{}, "Dlg Menu"},
    };
    for (const auto& [args, expected] : rows) {
        SCOPED_TRACE(expected);
        Prepare();
        Start_To_Menu(args);
        for (const char* name : {"Dlg MapGen", "Dlg TileGen", "Dlg Menu"})
            EXPECT_EQ(Count_Of(name), name == expected ? 1 : 0) << name;
        // Tool mode holds exactly when a tool opened in place of the menu.
        EXPECT_EQ(Root->Is_Tool_Mode(), expected != "Dlg Menu");
    }
}

TEST_F(ScreenFlow, ClosingADeveloperToolEndsTheProgram) {
    Start_To_Menu({"-mapgen"});
    Game->key(27);
    // Closing is checked only after frames have run, since the window need not close in the same
    // call as the key.
    Game->run(20);
    EXPECT_TRUE(Game->closed());
}

TEST_F(ScreenFlow, ADialogAlreadyOpenIsNotOpenedAgain) {
    Start_To_Menu();
    // The second open request must be ignored, leaving one menu.
    Root->Open_Main_Menu();
    Root->Open_Main_Menu();
    EXPECT_EQ(Count_Of("Dlg Menu"), 1);
    Start_New_Game();
    Game->key(27);
    const TDeath_Details details;
    Root->Open_Death_Dialog(details);
    // Same for the death dialog, which must also be modal.
    Root->Open_Death_Dialog(details);
    EXPECT_EQ(Count_Of("Dlg Dead"), 1);
    EXPECT_TRUE(Game->find("Dlg Dead")->Modal);
}

TEST_F(ScreenFlow, EveryCharacterChoiceStartsFromAFreshCharacter) {
    Start_To_Menu();
    Start_New_Game();
    Game->key(27);
    TMonster* first = Root->Template_Character();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name, "Hero");
    // Experience is raised on the first template so that a reused character would show up as a
    // non-zero value below.
    first->Experience = 900;
    Root->Tick().Show_Death({});
    Game->key(27);
    Close("Dlg Menu", Menu_New_Game);
    Close("Dlg Select Module", 1);
    Close("Dlg Difficulty", 1);
    ASSERT_NE(Game->find("Dlg Select Character"), nullptr);
    // After death, menu, module 1 and difficulty 1, the template is a new one: empty name and zero
    // experience.
    EXPECT_EQ(Root->Template_Character()->Name, "");
    EXPECT_EQ(Root->Template_Character()->Experience, 0);
}

TEST_F(ScreenFlow, AfterDeathTheWorldStandsStillAndTheMenuOpensOnce) {
    Start_To_Menu();
    Start_New_Game();
    Game->key(27);
    ASSERT_TRUE(Root->Is_World_Running());
    Root->Tick().Show_Death({});
    // The death screen does not pause: the world still runs under it.
    EXPECT_FALSE(Root->Is_Paused());
    Game->key(27);
    EXPECT_EQ(Count_Of("Dlg Menu"), 1);
    EXPECT_FALSE(Root->Is_World_Running());
    EXPECT_FALSE(Game->find("Main Control Button 1")->Visible);
    // The creature squares and the autosave clock are snapshotted and then 200 ticks run; both
    // must be unchanged, which shows the world is stopped and not merely hidden behind the menu.
    const auto before = Creature_Squares();
    const int32_t clock = Root->Tick().Autosave_Clock;
    Game->tick(200);
    EXPECT_EQ(Creature_Squares(), before);
    EXPECT_EQ(Root->Tick().Autosave_Clock, clock);
    // A second death report opens no second menu.
    Root->Tick().Show_Death({});
    Game->key(27);
    EXPECT_EQ(Count_Of("Dlg Menu"), 1);
}

TEST_F(ScreenFlow, ResumeTriesOnlyASlotThatHoldsAGame) {
    // None of these slots holds a game in the prepared folder, whether negative, large or small;
    // each must give the same notice.
    const std::vector<int32_t> slots = {0, 11, -1, 3};
    for (int32_t slot : slots) {
        SCOPED_TRACE(slot);
        Prepare();
        // The explicit length of 4 keeps the zero byte in the string; the folder snapshot around
        // the resume then proves that nothing in CurrGame was written, removed or truncated.
        Folder->Write("CurrGame/keep.bin", std::string("\x01\x02\x00\x03", 4));
        Start_To_Menu();
        Machine_Options().Last_Saved_Game_Slot = slot;
        // Taken after Start_To_Menu, so only changes made by the resume attempt count.
        const auto before = Folder_Bytes(Folder->File("CurrGame"));
        Close("Dlg Menu", Menu_Resume);
        ASSERT_NE(Root->Message_Dlg, nullptr);
        // The player reads why, in his own language.
        EXPECT_EQ(Root->Message_Dlg->Caption, "Продолжить");
        EXPECT_EQ(Root->Message_Dlg->Text, "Нет сохранённой игры, которую можно продолжить. Загрузите игру.");
        EXPECT_EQ(Count_Of("Message Dlg"), 1);
        EXPECT_EQ(Count_Of("Dlg Menu"), 1);
        EXPECT_EQ(Folder_Bytes(Folder->File("CurrGame")), before);
        EXPECT_FALSE(Root->Is_World_Running());
    }
}

TEST_F(ScreenFlow, ResumeLoadsTheSlotAndClearsWhatWasPending) {
    Start_To_Menu();
    Start_New_Game();
    Game->key(27);
    ASSERT_NE(Player(), nullptr);
    const int32_t saved_x = Player()->X, saved_y = Player()->Y;
    // The map file lives in CurrGame under the current map's own file name; Save_Game needs it
    // alongside the module file.
    const std::string map_path = Folder->File("CurrGame/") + Current_Map()->File_Name;
    ASSERT_TRUE(
        Save_Game("resume me", *Current_Map(), Player(), Folder->File("CurrGame/Module.mod"), map_path));
    ASSERT_TRUE(Store_Slot(4));
    Root->Tick().Show_Death({});
    Game->key(27);
    Machine_Options().Last_Saved_Game_Slot = 4;
    // Pending command, target and both held buttons are set before resuming; the asserts below
    // require the resume to reset each of them.
    Root->Tick().Pending_Command = Command_Walk;
    Root->Tick().Target_X = 5;
    Root->Tick().Left_Button_Held = true;
    Root->Input().Right_Button_Held = true;
    Close("Dlg Menu", Menu_Resume);
    EXPECT_EQ(Count_Of("Dlg Menu"), 0);
    EXPECT_EQ(Root->Message_Dlg, nullptr);
    ASSERT_NE(Player(), nullptr);
    // The resumed player stands where the save in slot 4 left him.
    EXPECT_EQ(Player()->X, saved_x);
    EXPECT_EQ(Player()->Y, saved_y);
    EXPECT_TRUE(Root->Is_World_Running());
    EXPECT_EQ(Root->Tick().Pending_Command, Command_None);
    EXPECT_EQ(Root->Tick().Target_X, 0);
    EXPECT_FALSE(Root->Tick().Left_Button_Held);
    EXPECT_FALSE(Root->Input().Right_Button_Held);
}

TEST_F(ScreenFlow, ExportTellsOfSuccessOnlyWhenTheFileWasWritten) {
    // Each row: the player's name; whether the characters folder is blocked by a plain file; the caption
    // of the one message then shown ("" none); whether the character file exists.
    struct TRow {
        std::string Name;
        bool Blocked;
        std::string Caption;
        bool Written;
    };
    // Row two blocks the folder with a plain file, so the write fails and an "Error" message
    // shows; row three's name climbs out of the folder, so no message appears and no Hero.dat is
    // written, not even inside Characters.
    const std::vector<TRow> rows = {
        {"Hero", false, "Экспорт персонажа", true},
        {"Hero", true, "Error", false},
        {"../Hero", false, "", false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name + (row.Blocked ? " blocked" : ""));
        Prepare();
        if (row.Blocked) {
            // The folder is removed first so that a plain file can take its exact path.
            fs::remove_all(Folder->File("Characters"));
            Folder->Write("Characters", "not a folder");
        }
        Start_To_Menu();
        Start_New_Game();
        Game->key(27);
        ASSERT_NE(Player(), nullptr);
        Player()->Name = row.Name;
        Root->Export_Character();
        if (row.Caption.empty()) {
            EXPECT_EQ(Root->Message_Dlg, nullptr);
        } else {
            ASSERT_NE(Root->Message_Dlg, nullptr);
            EXPECT_EQ(Root->Message_Dlg->Caption, row.Caption);
        }
        EXPECT_EQ(fs::is_regular_file(Folder->File("Characters/Hero.dat")), row.Written);
    }
}

TEST_F(ScreenFlow, TalkAndChestOpenAtTheirOwnPlacesOnTheScreen) {
    // Each row: the world's request; the dialog it opens; its top-left corner; whether it is modal.
    struct TRow {
        // Each request is given the callback set from the tick loop, so the dialogs open along the
        // same path the world uses.
        std::function<void(const TCallback_Set&)> Request;
        std::string Name;
        int32_t Left, Top;
        bool Modal;
    };
    const std::vector<TRow> rows = {
        {[](const TCallback_Set& c) { c.On_Open_Talk(1); }, "Dlg Talk", 500, 280, true},
        {[](const TCallback_Set& c) { c.On_Open_Chest(Player()->X, Player()->Y); }, "Dlg Chest", 191, 166,
         false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        Prepare();
        Start_To_Menu();
        Start_New_Game();
        Game->key(27);
        ASSERT_NE(Player(), nullptr);
        row.Request(Root->Tick().Callbacks());
        const TDisplay_Class* dialog = Game->find(row.Name);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(std::vector<int32_t>({dialog->Left, dialog->Top}),
                  std::vector<int32_t>({row.Left, row.Top}));
        EXPECT_EQ(dialog->Modal, row.Modal);
        // Besides its corner, each dialog must lie wholly inside the 800 x 600 screen.
        EXPECT_LE(dialog->Left + dialog->Width, 800);
        EXPECT_LE(dialog->Top + dialog->Height, 600);
    }
}

TEST_F(ScreenFlow, TheTranslationNoteStandsAtTheFootOfTheScreen) {
    Start_To_Menu();
    ASSERT_NE(Game->find("Dlg Menu"), nullptr);
    Game->frame();
    std::vector<std::pair<int32_t, int32_t>> drawn;
    // Only texts from the frame just drawn count, since Flip_Count matches that frame; copies from
    // earlier frames would otherwise add extra positions.
    for (const TDrawn_Text& text : Game->texts())
        if (text.Frame == Game->display().Flip_Count && text.Drawn.Text == "Перевод: 1.00")
            drawn.emplace_back(text.Drawn.X, text.Drawn.Y);
    // Exactly one copy of the note, at 10, 590.
    EXPECT_EQ(drawn, (std::vector<std::pair<int32_t, int32_t>>{{10, 590}}));
}

TEST_F(ScreenFlow, GameMenuQuitClosesTheWindowOnTheNextFrame) {
    Start_To_Menu();
    Start_New_Game();
    Game->key(27);
    Root->Open_Game_Dialog(TDialog_Kind::Game_Menu);
    EXPECT_TRUE(Root->Is_Paused());
    EXPECT_TRUE(Game->find("Game Menu")->Modal);
    // Quit lifts the pause but leaves the window open until the next frame is run.
    Close("Game Menu", Game_Menu_Quit);
    EXPECT_FALSE(Root->Is_Paused());
    EXPECT_FALSE(Game->closed());
    Game->frame();
    EXPECT_TRUE(Game->closed());
}

} // namespace
