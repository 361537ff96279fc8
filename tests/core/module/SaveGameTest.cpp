// Saving and loading games through the current-game folder and the save slots: a round trip gives the same
// game; a save that fails at any byte of any file, or a copy that fails midway, leaves the slot, the
// character file and the high scores byte for byte; a load that fails leaves the current-game folder and
// the running game as they were; names that would leave their folder are refused.
#include "core/creature/HeldItem.h"
#include "core/data/DebugLog.h"
#include "core/module/HighScores.h"
#include "tests/core/SavedGameFixture.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class Saved_Game : public TSaved_Game_Fixture {};

// Checks that a save, a store into a slot and a load of that slot give back the same game.
TEST_F(Saved_Game, SaveStoreAndLoadASlotGiveTheSameGame) {
    ASSERT_TRUE(Save_Current_Game());
    // A save reports progress at 10, 50 and 90 between opening and closing the dialog. It also
    // hides the display before it starts and shows it again at the end.
    EXPECT_EQ(Progress->Calls, (std::vector<std::string>{"open Сохранение... ", "10", "50", "90", "close"}));
    EXPECT_EQ(Display_Flags->Calls, (std::vector<std::string>{"hide", "show"}));
    ASSERT_FALSE(Cursor->Calls.empty());
    // The first cursor call passes true and the last one passes false, so the cursor state set at
    // the start is undone at the end.
    EXPECT_TRUE(Cursor->Calls.front());
    EXPECT_FALSE(Cursor->Calls.back());
    EXPECT_EQ(Read_Save_Description(Current), "Before the barrow");
    ASSERT_TRUE(Store_Slot(3));
    EXPECT_TRUE(Same_Files(Files("Savegames/slot03"), Files("CurrGame")));
    // The slot holds a copy of the current-game folder and nothing else.
    EXPECT_EQ(Files("Savegames/slot03").size(), 4u); // 1.map, 2.map, Module.mod, game.id
    // This snapshot of the game in memory is what the load must give back exactly.
    const std::string saved = Game_In_Memory();

    // Play on: the hero moves, the module and the options change, another module is chosen.
    Hero->Move_To(20, 21);
    Module()->Set_Current_Map(1, 20, 21);
    Game_Options()->Difficulty = 1;
    Path_Settings()->Set_Module("");
    Progress->Calls.clear();
    Display_Flags->Calls.clear();
    // The load has to undo every change made above, including the module chosen in Path_Settings.
    ASSERT_TRUE(Load_Slot(3));
    EXPECT_TRUE(Same_Bytes(Game_In_Memory(), saved));
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Name, "hero");
    EXPECT_EQ(Current_Map()->Get_Square(5, 6)->Monster_Id, Player()->Id);
    EXPECT_EQ(Current_Map()->File_Name, "1.map");
    EXPECT_EQ(Module()->File_Name, "Module.mod");
    // A load reports progress at 10, 30 and 50, not at the save's steps.
    EXPECT_EQ(Progress->Calls, (std::vector<std::string>{"open   Загрузка...  ", "10", "30", "50", "close"}));
    // Between hiding and showing, the load loads the bitmaps for the map it made current.
    EXPECT_EQ(Display_Flags->Calls, (std::vector<std::string>{"hide", "bitmaps 1.map", "show"}));
    // After a load, the current-game folder matches the slot again. No intermediate .tmp or .old
    // folder is left over.
    EXPECT_TRUE(Same_Files(Files("CurrGame"), Files("Savegames/slot03")));
    EXPECT_FALSE(fs::exists(Folder.File("CurrGame.tmp")));
    EXPECT_FALSE(fs::exists(Folder.File("CurrGame.old")));
    EXPECT_FALSE(fs::exists(Folder.File("Savegames/slot03.old")));
}

// Checks that a failing write or copy leaves the slot, the character file and the high scores as
// they were.
TEST_F(Saved_Game, AFailingWriteOrCopyLeavesTheSlotTheCharacterAndTheHighScores) {
    ASSERT_TRUE(Save_Current_Game() && Store_Slot(3));
    const std::string character_path = *Character_File_Path("hero");
    ASSERT_TRUE(Save_Character(*Hero, character_path));
    THigh_Scores_List scores;
    scores.Add("hero", "Fighter", 3, 900);
    const std::string scores_path = Path_Settings()->Get_High_Scores_File();
    ASSERT_TRUE(scores.Save(scores_path));
    const TFiles slot = Files("Savegames/slot03");
    const std::string character = Folder.Read("Characters/hero.dat");
    const std::string high_scores = Folder.Read("Data/HighScores.dat");

    // The game has changed since: every file would be written anew.
    Hero->Move_To(30, 31);
    Hero->Gold = 4321;
    Module()->Set_Current_Map(1, 30, 31);
    scores.Add("hero", "Fighter", 4, 10);
    // The byte counts of each file as it would now be written. They set where the write faults
    // below are placed.
    const std::string game_id = Folder.Read("CurrGame/game.id");
    const std::string map = Bytes_Of([](TStream_Writer& w) { Write_Map_File_Body(w, *Current_Map()); });
    const std::string module = Bytes_Of([](TStream_Writer& w) { Write_Module_File_Body(w, *Module()); });
    // Target is matched against the path being written. Size is that file's byte count. Save runs
    // the operation that should fail.
    const struct {
        const char* Target;
        size_t Size;
        std::function<bool()> Save;
    } files[] = {
        {"CurrGame/game.id", game_id.size(), [this] { return Save_Current_Game() && Store_Slot(3); }},
        {"CurrGame/1.map", map.size(), [this] { return Save_Current_Game() && Store_Slot(3); }},
        {"CurrGame/Module.mod", module.size(), [this] { return Save_Current_Game() && Store_Slot(3); }},
        {"slot03.tmp/2.map", 13, [this] { return Save_Current_Game() && Store_Slot(3); }},
        {"Characters/hero.dat",
         Bytes_Of([this](TStream_Writer& w) { Write_Character_File_Body(w, *Hero); }).size(),
         [&] { return Save_Character(*Hero, character_path); }},
        {"HighScores.dat", Bytes_Of([&](TStream_Writer& w) { scores.Write(w); }).size(),
         [&] { return scores.Save(scores_path); }},
    };
    for (const auto& f : files) {
        // Each fault is placed at the first, the middle and the last byte. For 2.map's 13 bytes
        // these are 0, 6 and 12.
        for (size_t at : {size_t{0}, f.Size / 2, f.Size - 1}) {
            SCOPED_TRACE(std::string(f.Target) + " at byte " + std::to_string(at));
            // Each call replaces the fault set before it.
            plat::Set_Write_Fault(plat::TWrite_Fault{f.Target, plat::TWrite_Step::Write, at});
            Messages->Messages.clear();
            EXPECT_FALSE(f.Save());
            EXPECT_TRUE(Same_Files(Files("Savegames/slot03"), slot));
            EXPECT_TRUE(Same_Bytes(Folder.Read("Characters/hero.dat"), character));
            EXPECT_TRUE(Same_Bytes(Folder.Read("Data/HighScores.dat"), high_scores));
            // A failed store must remove its half-filled slot03.tmp.
            EXPECT_FALSE(fs::exists(Folder.File("Savegames/slot03.tmp")));
            // High scores fail silently; everything else says so once.
            EXPECT_EQ(Messages->Messages.size(), std::string(f.Target) == "HighScores.dat" ? 0u : 1u);
        }
    }
    // The messages name the file that failed.
    plat::Set_Write_Fault(plat::TWrite_Fault{"1.map", plat::TWrite_Step::Write, 0});
    Messages->Messages.clear();
    EXPECT_FALSE(Save_Current_Game());
    ASSERT_EQ(Messages->Messages.size(), 1u);
    EXPECT_EQ(Messages->Messages[0].Caption, "Error");
    EXPECT_EQ(Messages->Messages[0].Text, "Unable to save game file \"" + Current + "1.map\".");
    // A failed copy names the whole source folder and the .tmp destination, not the single file
    // that failed.
    plat::Set_Write_Fault(plat::TWrite_Fault{"slot03.tmp/2.map", plat::TWrite_Step::Write, 0});
    EXPECT_FALSE(Store_Slot(3));
    EXPECT_EQ(Messages->Messages.back().Text, "Unable to copy files from \"" + Folder.File("CurrGame") +
                                                  "\" to \"" + Folder.File("Savegames/slot03.tmp") + "\".");
    // A fault at the rename step, after the bytes were written, still fails the character save.
    plat::Set_Write_Fault(plat::TWrite_Fault{"hero.dat", plat::TWrite_Step::Rename, 0});
    EXPECT_FALSE(Save_Character(*Hero, character_path));
    EXPECT_EQ(Messages->Messages.back().Text, "Unable to save character file \"" + character_path + "\".");
}

// A save into a slot gives the held item back to the player first, so the saved game holds it, and replaces
// the slot only with a game saved whole: a save or a copy that fails, or a game without its module, leaves
// the slot's last good game.
TEST_F(Saved_Game, ASaveIntoASlotHoldsTheHeldItemAndReplacesTheSlotOnlyWhenWhole) {
    ASSERT_TRUE(Save_Current_Game("First") && Store_Slot(3));
    const TFiles first = Files("Savegames/slot03");
    const std::string slot_folder = Folder.File("Savegames/slot03/");
    const struct {
        const char* Path_Part;
        plat::TWrite_Step Step;
    } faults[] = {{"1.map", plat::TWrite_Step::Write}, {"slot03.tmp", plat::TWrite_Step::Rename_Folder}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.Path_Part);
        plat::Set_Write_Fault(plat::TWrite_Fault{f.Path_Part, f.Step, 0});
        Messages->Messages.clear();
        EXPECT_FALSE(Save_Game_Into_Slot(3, "Second"));
        EXPECT_EQ(Messages->Messages.size(), 1u);
        EXPECT_TRUE(Same_Files(Files("Savegames/slot03"), first));
    }
    // Faults are cleared here so that the failures below come only from the missing module.
    plat::Set_Write_Fault(std::nullopt);

    TItem* torch = Add_Item("torch");
    Set_Held_Item_Id(torch->Id);
    // With no module installed, the save fails before anything else is done. The held item is not
    // given back and the slot is not touched.
    Install_Module(nullptr);
    EXPECT_FALSE(Save_Game_Into_Slot(3, "Second"));
    EXPECT_EQ(Held_Item_Id(), torch->Id); // nothing was done
    EXPECT_TRUE(Same_Files(Files("Savegames/slot03"), first));
    // Puts back a filled module so that the next save can succeed.
    Install_Module(std::make_unique<TModule>());
    golden::Fill_Sample_Module(*Module());

    Messages->Messages.clear();
    EXPECT_TRUE(Save_Game_Into_Slot(3, "Second"));
    // A successful slot save clears the held item id to 0, after moving the item into the game it
    // saves.
    EXPECT_EQ(Held_Item_Id(), 0);
    EXPECT_EQ(Read_Save_Description(slot_folder), "Second");
    EXPECT_TRUE(Same_Files(Files("Savegames/slot03"), Files("CurrGame")));
    EXPECT_TRUE(Messages->Messages.empty());
    // The game in the slot has the torch in the player's backpack.
    ASSERT_TRUE(Load_Slot(3));
    ASSERT_NE(Player(), nullptr);
    // Searches every backpack slot, because the test does not rely on which slot the torch was put
    // into.
    bool carried = false;
    for (int32_t slot = First_Backpack_Slot; slot <= Last_Backpack_Slot; ++slot)
        if (const TItem* item = Player()->Inventory.Item_In_Slot(slot))
            carried = carried || item->Name == "torch";
    EXPECT_TRUE(carried);
}

TEST_F(Saved_Game, AFailedLoadLeavesTheCurrentGameFolderAndTheGameInPlay) {
    ASSERT_TRUE(Save_Current_Game() && Store_Slot(3));
    const TFiles slot = Files("Savegames/slot03");
    // Copies every file of slot 3 into slot n. It then overwrites one file with the given bytes,
    // unless the file name is empty.
    auto make_slot = [&](int n, const std::string& file, const std::string& bytes) {
        const std::string name = "Savegames/slot0" + std::to_string(n) + "/";
        for (const auto& [f, b] : slot) Folder.Write(name + f, b);
        if (!file.empty()) Folder.Write(name + file, bytes);
    };
    TGame_Id id;
    id.Description = "broken";
    id.Map_File_Name = "1.map";
    id.Module_File_Name = "Module.mod";
    id.Module_Name = "Vale/";
    // Writes a game.id with the given player and map name. Each call changes the shared id in
    // place.
    auto game_id = [&](uint16_t player, const std::string& map_name) {
        id.Player_Id = player;
        id.Map_File_Name = map_name;
        return Bytes_Of([&](TStream_Writer& w) { Write_Game_Id_Body(w, id); });
    };
    // The map file is cut to half its length, so reading it runs out of bytes.
    make_slot(4, "1.map", slot.at("1.map").substr(0, slot.at("1.map").size() / 2));
    make_slot(5, "game.id", game_id(2, "1.map"));    // creature 2 is the rat: fine
    make_slot(6, "game.id", game_id(7, "1.map"));    // no creature 7
    make_slot(7, "game.id", game_id(1, "../1.map")); // a map outside the folder
    // The module file holds only the version string and no body.
    make_slot(8, "Module.mod", "1.06");
    // Slot 9 has a map but no game.id. Slot 1 is never written at all.
    Folder.Write("Savegames/slot09/1.map", slot.at("1.map")); // no game.id

    // The game in play differs from the slots: nothing of it may change on a failed load.
    Hero->Move_To(40, 41);
    // The current-game folder differs from the slots, so any copy that went through would show up
    // as a change.
    Folder.Write("CurrGame/1.map", "newer");
    Path_Settings()->Set_Module("");
    const std::string in_memory = Game_In_Memory();
    const TFiles current = Files("CurrGame");
    const TModule* module = Module();
    const struct {
        int Slot;
        std::string Text;
    } cases[] = {{4, "Не удаётся загрузить файл \"1.map\"."},
                 {6, "Не удаётся загрузить файл \"1.map\"."},
                 {7, "Не удаётся загрузить файл \"../1.map\"."},
                 {8, "Не удаётся загрузить файл \"1.map\"."},
                 {9, "Не удаётся загрузить файл \"" + Folder.File("Savegames/slot09/game.id") + "\"."},
                 {1, "Не удаётся загрузить файл \"" + Folder.File("Savegames/slot01/game.id") + "\"."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Slot);
        Messages->Messages.clear();
        EXPECT_FALSE(Load_Slot(c.Slot));
        ASSERT_EQ(Messages->Messages.size(), 1u);
        EXPECT_EQ(Messages->Messages[0].Caption, "Ошибка");
        EXPECT_EQ(Messages->Messages[0].Text, c.Text);
        EXPECT_TRUE(Same_Files(Files("CurrGame"), current));
        EXPECT_TRUE(Same_Bytes(Game_In_Memory(), in_memory));
        // The same module and player objects must still be current. A failed load never swaps them
        // out.
        EXPECT_EQ(Module(), module);
        EXPECT_EQ(Player(), Hero);
        EXPECT_FALSE(fs::exists(Folder.File("CurrGame.tmp")));
    }
    // Load_Game straight on a folder without "game.id" names that file.
    EXPECT_FALSE(Load_Game(Folder.File("Savegames/slot09/")));
    EXPECT_EQ(Messages->Messages.back().Text,
              "Не удаётся загрузить файл \"" + Folder.File("Savegames/slot09/game.id") + "\".");
    // Slot 5's player id 2 loads the rat as the player. It also restores the module name "Vale/"
    // that was cleared above.
    EXPECT_TRUE(Load_Slot(5));
    EXPECT_EQ(Player()->Name, "rat");
    EXPECT_EQ(Path_Settings()->Get_Module_Name(), "Vale/");
}

// The player reads the short message; the debug log keeps the file that really failed and the reason.
TEST_F(Saved_Game, TheLogNamesTheFileThatFailedAndWhy) {
    ASSERT_TRUE(Save_Current_Game() && Store_Slot(3));
    std::vector<std::string> lines;
    // Only lines from the "General" unit are kept. Each case expects exactly one of them.
    Set_Log_Observer([&lines](const std::string& unit, const std::string& line) {
        if (unit == "General") lines.push_back(line);
    });
    // Slot 8 has a valid header and map but a module file holding only the version string.
    Folder.Write("Savegames/slot08/game.id", Folder.Read("Savegames/slot03/game.id"));
    Folder.Write("Savegames/slot08/1.map", Folder.Read("Savegames/slot03/1.map"));
    Folder.Write("Savegames/slot08/Module.mod", "1.06");
    const struct {
        const char* What;
        std::function<bool()> Fail;
        std::string Message;
        // The message names only the map, but the log line must name the file that really failed,
        // followed by a reason.
        std::string Logged; // the start of the one line logged
    } cases[] = {
        {"the module file of a save",
         [this] {
             plat::Set_Write_Fault(plat::TWrite_Fault{"Module.mod", plat::TWrite_Step::Write, 0});
             return Save_Current_Game();
         },
         "Unable to save game file \"" + Current + "1.map\".",
         "Writing \"" + Current + "Module.mod\" failed: "},
        {"the character file",
         [this] {
             plat::Set_Write_Fault(plat::TWrite_Fault{"hero.dat", plat::TWrite_Step::Rename, 0});
             return Save_Character(*Hero, *Character_File_Path("hero"));
         },
         "Unable to save character file \"" + *Character_File_Path("hero") + "\".",
         "Writing \"" + *Character_File_Path("hero") + "\" failed: "},
        // A slot is loaded from the copy set aside beside the current-game folder.
        {"the module file of a load", [this] { return Load_Slot(8); }, "Не удаётся загрузить файл \"1.map\".",
         "Reading \"" + Folder.File("CurrGame.tmp/Module.mod") + "\" failed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Messages->Messages.clear();
        lines.clear();
        EXPECT_FALSE(c.Fail());
        ASSERT_EQ(Messages->Messages.size(), 1u);
        EXPECT_EQ(Messages->Messages[0].Text, c.Message);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, c.Logged.size()), c.Logged);
        EXPECT_GT(lines[0].size(), c.Logged.size()) << "no reason after the file";
    }
    // Removes the observer so that later tests do not append to a vector that is gone.
    Set_Log_Observer(nullptr);
}

TEST_F(Saved_Game, SlotsOutsideTheRangeAndFailedRenamesChangeNothing) {
    ASSERT_TRUE(Save_Current_Game() && Store_Slot(3));
    Messages->Messages.clear();
    // Slots 0, 11 and -1 are refused without a message. Slots 1 and 10 are accepted, so the valid
    // range is 1 to 10.
    for (int32_t n : {0, 11, -1}) {
        EXPECT_FALSE(Store_Slot(n)) << n;
        EXPECT_FALSE(Load_Slot(n)) << n;
    }
    EXPECT_TRUE(Messages->Messages.empty());
    EXPECT_TRUE(Store_Slot(1));
    EXPECT_TRUE(Store_Slot(10));

    const TFiles slot = Files("Savegames/slot03");
    // The current-game folder now differs from the slot, so a load that went through would show up
    // as a change.
    Folder.Write("CurrGame/2.map", "changed");
    const TFiles current = Files("CurrGame");
    const struct {
        const char* Path_Part;
        plat::TWrite_Step Step;
        bool Storing;
    } faults[] = {{"/slot03", plat::TWrite_Step::Rename_Folder, true},
                  {"slot03.tmp", plat::TWrite_Step::Rename_Folder, true},
                  {"CurrGame.tmp/2.map", plat::TWrite_Step::Write, false},
                  {"CurrGame.tmp", plat::TWrite_Step::Rename_Folder, false}};
    for (const auto& f : faults) {
        SCOPED_TRACE(f.Path_Part);
        plat::Set_Write_Fault(plat::TWrite_Fault{f.Path_Part, f.Step, 0});
        Messages->Messages.clear();
        EXPECT_FALSE(f.Storing ? Store_Slot(3) : Load_Slot(3));
        EXPECT_EQ(Messages->Messages.size(), 1u);
        EXPECT_TRUE(Same_Files(Files("Savegames/slot03"), slot));
        EXPECT_TRUE(Same_Files(Files("CurrGame"), current));
        // No failure may leave an intermediate folder behind.
        for (const char* gone :
             {"Savegames/slot03.tmp", "Savegames/slot03.old", "CurrGame.tmp", "CurrGame.old"})
            EXPECT_FALSE(fs::exists(Folder.File(gone))) << gone;
    }
}

TEST_F(Saved_Game, DeletingTouchesRegularFilesOnlyAndABrokenBodyWritesNothing) {
    const std::string outside = Folder.Write("outside.txt", "kept");
    // A symbolic link inside the folder that points to a file outside it.
    fs::create_symlink(outside, Folder.File("CurrGame/link.txt"));
    Folder.Write("CurrGame/Sub/inner.txt", "kept");
    // Delete_Files removes only regular files in the folder itself. The subfolder's file, the link
    // and the file the link points to all survive.
    EXPECT_TRUE(Delete_Files(Current));
    EXPECT_FALSE(fs::exists(Folder.File("CurrGame/2.map")));
    EXPECT_TRUE(fs::exists(Folder.File("CurrGame/Sub/inner.txt")));
    EXPECT_TRUE(fs::is_symlink(Folder.File("CurrGame/link.txt")));
    EXPECT_EQ(Folder.Read("outside.txt"), "kept");
    // A folder that does not exist counts as already empty, so the call succeeds.
    EXPECT_TRUE(Delete_Files(Folder.File("Nowhere/")));

    // A body that cannot write its stream (a list beyond its 16-bit count) leaves no file.
    Messages->Messages.clear();
    // 70000 strings are more than a 16-bit count can hold. The body fails, Save_File reports the
    // message it was given, and no file is created.
    EXPECT_FALSE(Save_File(
        Current + "big.dat", [](TStream_Writer& w) { Write_String_List(w, TString_List(70000)); }, "Error",
        "Unable to save big"));
    ASSERT_EQ(Messages->Messages.size(), 1u);
    EXPECT_EQ(Messages->Messages[0].Text, "Unable to save big");
    EXPECT_FALSE(fs::exists(Current + "big.dat"));
}

// Checks which names a plain file name allows and which a safe data name allows.
TEST_F(Saved_Game, NamesThatLeaveTheirFolderAreRefused) {
    const struct {
        const char* Name;
        bool Plain, Safe;
    } names[] = {{"1.map", true, true},   {"../x", false, false},    {"/x", false, false},
                 {"a\\b", false, true},   {"..", false, false},      {".", false, true},
                 {"", false, true},       {"a/../b", false, false},  {"Vale/", false, true},
                 {"C:\\x", false, false}, {"a\\..\\b", false, false}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.Name);
        EXPECT_EQ(Is_Plain_File_Name(n.Name), n.Plain);
        EXPECT_EQ(Is_Safe_Data_Name(n.Name), n.Safe);
        // A character file path exists only for plain names.
        EXPECT_EQ(Character_File_Path(n.Name).has_value(), n.Plain);
        TGame_Id id;
        id.Map_File_Name = n.Name;
        id.Module_File_Name = "Module.mod";
        // The map and module file names in a header must both be plain.
        EXPECT_EQ(Game_Id_Names_Allowed(id), n.Plain);
        id.Map_File_Name = "1.map";
        id.Module_File_Name = n.Name;
        EXPECT_EQ(Game_Id_Names_Allowed(id), n.Plain);
        id.Module_File_Name = "Module.mod";
        id.Module_Name = n.Name;
        std::string refused;
        // The module name only needs to be safe. When it is not, the refused name is reported back
        // through the pointer.
        EXPECT_EQ(Game_Id_Names_Allowed(id, &refused), n.Safe);
        EXPECT_EQ(refused, n.Safe ? "" : n.Name);
        // Pictures and music with such names are no file at all.
        EXPECT_EQ(Path_Settings()->Get_Music_File(n.Name).empty(), !n.Safe);
    }
    // A map file whose store would load its classes from outside the module is refused whole.
    auto store = std::make_unique<TStore>();
    // The store's first file climbs out of the module folder. Saving still succeeds, but the load
    // refuses the whole map and leaves the game as it was.
    store->Init(1, "../../Data/x.txt", "Items.txt");
    Map->Add_Store(std::move(store));
    ASSERT_TRUE(Save_Map(*Map, Current + "1.map"));
    const std::string in_memory = Game_In_Memory();
    EXPECT_FALSE(Load_Map(Current + "1.map", false));
    EXPECT_EQ(Messages->Messages.back().Text, "Unable to load map file \"" + Current + "1.map\".");
    EXPECT_TRUE(Same_Bytes(Game_In_Memory(), in_memory));
}

TEST_F(Saved_Game, FileNamesMatchIgnoringCaseAndInterruptedSwapsAreRepaired) {
    // "Module.mod" reads "module.mod" and the next save overwrites it, leaving one file.
    Folder.Write("CurrGame/module.mod",
                 Bytes_Of([](TStream_Writer& w) { Write_Module_File_Body(w, *Module()); }));
    TModule read;
    ASSERT_TRUE(Load_Module(Current, "Module.mod", read, false, nullptr));
    // The loaded module keeps the spelling that was asked for, not the spelling on disk.
    EXPECT_EQ(read.File_Name, "Module.mod");
    EXPECT_EQ(read.Source_Folder, Current);
    EXPECT_EQ(read.Map_Count(), 2);
    ASSERT_TRUE(Save_Current_Game());
    // Saving writes into the existing lowercase file rather than creating a second one.
    EXPECT_EQ(Files("CurrGame").count("Module.mod"), 0u);
    EXPECT_EQ(Files("CurrGame").count("module.mod"), 1u);

    // A swap cut short between its two renames: the old slot comes back, the stray copies go.
    ASSERT_TRUE(Store_Slot(3));
    const TFiles slot = Files("Savegames/slot03");
    // Sets up the aftermath of an interrupted swap. The slot has been moved aside as .old, a
    // half-written .tmp exists, and a stale .old sits next to a good slot 5. The current-game
    // folder has also been moved aside.
    fs::rename(Folder.File("Savegames/slot03"), Folder.File("Savegames/slot03.old"));
    Folder.Write("Savegames/slot03.tmp/game.id", "half");
    Folder.Write("Savegames/slot05.old/game.id", "stale");
    Folder.Write("Savegames/slot05/game.id", "kept");
    fs::rename(Folder.File("CurrGame"), Folder.File("CurrGame.old"));
    // By the time the description is read, everything has been repaired, as the checks below show.
    // The old slot is back, the stray copies are gone, and CurrGame is restored.
    EXPECT_EQ(Read_Save_Description(Folder.File("Savegames/slot03/")), "Before the barrow");
    EXPECT_TRUE(Same_Files(Files("Savegames/slot03"), slot));
    EXPECT_EQ(Folder.Read("Savegames/slot05/game.id"), "kept");
    for (const char* gone :
         {"Savegames/slot03.old", "Savegames/slot03.tmp", "Savegames/slot05.old", "CurrGame.old"})
        EXPECT_FALSE(fs::exists(Folder.File(gone))) << gone;
    EXPECT_TRUE(fs::exists(Folder.File("CurrGame/1.map")));
    // Slot 7 was never written, so its description reads as empty.
    EXPECT_EQ(Read_Save_Description(Folder.File("Savegames/slot07/")), "");
    // A save after a load cut short writes into the current game put back, with its other maps.
    fs::rename(Folder.File("CurrGame"), Folder.File("CurrGame.old"));
    ASSERT_TRUE(Save_Current_Game());
    EXPECT_EQ(Folder.Read("CurrGame/2.map"), "the other map");
    EXPECT_FALSE(fs::exists(Folder.File("CurrGame.old")));
}

TEST_F(Saved_Game, ModuleStartLoadsTheStartMapAndPlacesThePlayerOnlyOnTheMap) {
    TModule& m = *Module();
    // The start map is 2 and the start square is 15, 16.
    m.Start_Map = 2;
    m.Start_X = 15;
    m.Start_Y = 16;
    Save_Map(*Map, Current + "2.map");
    ASSERT_TRUE(Save_File(
        Current + "Module.mod", [&m](TStream_Writer& w) { Write_Module_File_Body(w, m); }, "Error", "x"));
    TMonster hero;
    hero.Name = "Traveller";
    TModule target;
    // Starting the module with a creature makes that creature the player and places it on the
    // start square of the start map.
    ASSERT_TRUE(Load_Module(Current, "Module.mod", target, true, &hero));
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(Player()->Name, "Traveller");
    EXPECT_EQ(Current_Map()->Get_Square(15, 16)->Monster_Id, Player()->Id);
    EXPECT_EQ(Current_Map()->File_Name, "2.map");

    // A map loaded with a player gets the default hero at 12, 12; the map's stores are restocked once,
    // as the current map.
    auto store = std::make_unique<TStore>();
    store->Init(1, "Stores.txt", "Items.txt");
    Current_Map()->Add_Store(std::move(store));
    ASSERT_TRUE(Save_Map(*Current_Map(), Current + "3.map"));
    std::vector<bool> restocked;
    Set_Store_Restocker([&restocked](TMap& map) { restocked.push_back(&map == Current_Map()); });
    // Loading a map with a player places the default hero at 12, 12. The restocker runs once, and
    // it sees the map as already current.
    ASSERT_TRUE(Load_Map(Current + "3.map", true));
    EXPECT_EQ(restocked, std::vector<bool>{true});
    EXPECT_EQ(Player()->Name, "John Hero");
    EXPECT_EQ(Current_Map()->Get_Square(12, 12)->Monster_Id, Player()->Id);
    EXPECT_EQ(Player()->Level, 1);

    // Without a creature the default hero; a square off the map places nobody.
    ASSERT_TRUE(Place_Player(3, 4, nullptr));
    EXPECT_EQ(Player()->Name, "John Hero");
    EXPECT_EQ(Player()->Gold, 1000);
    EXPECT_EQ(Player()->Base_Strength, 20);
    EXPECT_EQ(Player()->Picture, "HumanFighter5.bmp");
    const int count = Current_Map()->Monster_List.Get_Count();
    // Squares with 0, 201 or 256 in either coordinate are refused. No monster is added for any of
    // them.
    for (auto [x, y] : {std::pair{0, 5}, {201, 5}, {5, 0}, {5, 201}, {256, 5}})
        EXPECT_FALSE(Place_Player(x, y, &hero)) << x << "," << y;
    EXPECT_EQ(Current_Map()->Monster_List.Get_Count(), count);

    // The start square off the map, or a missing start map, fails the start.
    m.Start_X = 0;
    Save_File(
        Current + "Module.mod", [&m](TStream_Writer& w) { Write_Module_File_Body(w, m); }, "Error", "x");
    EXPECT_FALSE(Load_Module(Current, "Module.mod", target, true, &hero));
    m.Start_X = 15;
    // Map 9 has no file, so the start fails and the message names "9.map".
    m.Start_Map = 9;
    Save_File(
        Current + "Module.mod", [&m](TStream_Writer& w) { Write_Module_File_Body(w, m); }, "Error", "x");
    EXPECT_FALSE(Load_Module(Current, "Module.mod", target, true, &hero));
    EXPECT_EQ(Messages->Messages.back().Text, "Unable to load map file \"" + Current + "9.map\".");
    // A module file that does not exist is reported by its full path.
    EXPECT_FALSE(Load_Module(Current, "None.mod", target, false, &hero));
    EXPECT_EQ(Messages->Messages.back().Text, "Unable to load module file \"" + Current + "None.mod\".");
}

} // namespace
