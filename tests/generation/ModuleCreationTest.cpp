// Module creation on the two-map fixture module (tests/data/modules/TwoMaps): the files it writes read back
// with the maps joined where their tiles put the entrances, and every error stops it before the next map
// without a module file.
#include "core/creature/CharClass.h"
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/data/Path.h"
#include "core/module/Module.h"
#include "core/module/SaveGame.h"
#include "core/seams/BusyCursorSeam.h"
#include "core/seams/ProgressSeam.h"
#include "core/world/DisplayEffects.h"
#include "core/world/MapMain.h"
#include "core/world/MapSquare.h"
#include "generation/RndClassModule.h"
#include "generation/RndCreateModule.h"
#include "generation/RndDigTileMap.h"
#include "platform/FileOps.h"
#include "tests/support/CoreTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The fixture's terrain ids (Tiles/TwoMaps_Terrain.txt).
constexpr uint16_t Grass = 1, Trapdoor = 4, Ladder = 5;

// Copies each char of the text into one byte, so file contents read as a string can feed a
// TStream_Reader.
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Builds a program folder that holds a copy of the fixture module and four shipped data files,
// then selects that module. Current keeps the current-game folder, which the file listings and map
// reads look in.
class ModuleCreation : public TProgram_Folder_Test {
protected:
    TWorld_Globals_Scope World_Globals; // freed after TearDown
    void SetUp() override {
        TProgram_Folder_Test::SetUp();
        // The destination folders are made first; fs::copy with a directory source and the
        // recursive option copies its entries into the existing folder.
        Folder.Make_Folder("Modules/TwoMaps");
        Folder.Make_Folder("Data");
        fs::copy(fs::path(MURK_TEST_DATA_DIR) / "modules/TwoMaps", Folder.File("Modules/TwoMaps"),
                 fs::copy_options::recursive);
        // Only these four shipped data files are copied, and the rest of Data stays empty.
        for (const char* file :
             {"Data/Settings.txt", "Data/Effects.txt", "Data/Spells.txt", "Data/Classes.txt"})
            fs::copy(fs::path(MURK_SHIPPED_DATA_DIR) / file, Folder.File(file));
        // The module is selected before the current-game folder is read at the end of SetUp.
        ASSERT_TRUE(Path_Settings()->Set_Module("TwoMaps/"));
        // Monster classes name display effects and spells.
        ASSERT_TRUE(Load_Display_Effects() && Load_Master_Spells());
        Install_Current_Map(std::make_unique<TMap>());
        // The dig seed depends only on the map index, so map 1 gets 41 and map 2 gets 42 on every
        // run, and the squares checked below come out the same each time.
        Set_Dig_Seed_Source([](int32_t map_index) { return 40 + static_cast<uint64_t>(map_index); });
        Current = Path_Settings()->Get_Current_Game_Folder();
    }
    void TearDown() override {
        // The write fault and the seed source are reset before the base TearDown, so a case that
        // stops early does not leave them set for the next test.
        plat::Set_Write_Fault(std::nullopt);
        Set_Dig_Seed_Source(nullptr);
        Free_Module_Class();
        TProgram_Folder_Test::TearDown();
    }

    // Replaces the whole line of the key in the fixture's module data, or appends the line before "*END*".
    void Set_Module_Key(const std::string& key, const std::string& value) {
        const std::string relative = "Modules/TwoMaps/Data/ModuleData.txt";
        std::string text = Folder.Read(relative);
        const std::string line = key + " := " + value + "\n";
        // Searching with the leading newline matches only a key that starts a line, so a key that
        // ends a longer key's name cannot hit the middle of that line.
        const size_t at = text.find("\n" + key + " := ");
        if (at == std::string::npos) {
            // A key not yet present lands just before the end marker, inside the records section.
            text.insert(text.find("*END*"), line);
        } else {
            const size_t end = text.find('\n', at + 1);
            // end is the newline that closes the old line. With at = 10, the key in 11..16 and its
            // newline at 17, replace(11, 7) covers the key through its newline, and the new line,
            // which ends in "\n", takes its place.
            text.replace(at + 1, end - at, line);
        }
        Folder.Write(relative, text);
    }
    // The module data file is read again on each call, so edits made with Set_Module_Key take
    // effect.
    bool Load_Class() { return Load_Module_Class(Path_Settings()->Get_ModuleData_File()); }
    std::vector<std::string> Files_Written() const { return plat::List_Regular_Files(Current); }
    std::unique_ptr<TMap> Read_Map(const std::string& name) const {
        auto map = std::make_unique<TMap>();
        TStream_Reader r(Bytes(Folder.Read("CurrGame/" + name)));
        // Each map is parsed back from the written file into a fresh TMap, so the checks see what
        // was saved rather than what was in memory.
        Read_Map_File_Body(r, *map, name);
        return map;
    }

    // The expected save-failure message joins this path directly with a file name.
    std::string Current;
};

} // namespace

TEST_F(ModuleCreation, TheFixtureModuleIsWrittenWithItsMapsJoinedAtTheirEntrances) {
    // A chance above 255 keeps its low byte in the module file.
    Set_Module_Key("Map 2 Chance for Magic Item Percent", "300");
    ASSERT_TRUE(Load_Class());
    ASSERT_TRUE(Create_Module());
    EXPECT_TRUE(Messages->Messages.empty());
    EXPECT_TRUE(Messages->Error_Lists.empty());
    // There is one file for each map and one module file.
    EXPECT_EQ(Files_Written(), std::vector<std::string>({"1.map", "2.map", "Module.mod"}));
    // Captions and percents are recorded in call order: 0 and 10 before the maps, 50 and 90 after
    // each map's caption, then 90 again and 100.
    EXPECT_EQ(Progress->Calls,
              std::vector<std::string>({"caption Формирование модуля", "0", "10",
                                        "caption Карта 1 - создание области", "50",
                                        "caption Карта 2 - создание области", "90", "90", "100"}));
    // Three files, each under the busy cursor.
    EXPECT_EQ(Cursor->Calls, std::vector<bool>({true, false, true, false, true, false}));

    TModule module;
    TStream_Reader r(Bytes(Folder.Read("CurrGame/Module.mod")));
    // The module file is parsed back, not taken from the class, so these values are the ones
    // written.
    Read_Module_File_Body(r, module, "Module.mod");
    EXPECT_EQ(module.Module_Name, "TwoMaps");
    EXPECT_EQ(module.Paragraphs, TString_List({"Под полем есть погреб."}));
    EXPECT_EQ(module.Character_Data_Set, "TwoMaps");
    // This is an ASSERT because both maps are dereferenced next.
    ASSERT_EQ(module.Map_Count(), 2);
    EXPECT_EQ(module.Quests.Quest_Count(), 1);
    EXPECT_EQ(module.Events.Event_Count(), 1);
    const TModule_Map& field = *module.Get_Map(1);
    const TModule_Map& cellar = *module.Get_Map(2);
    EXPECT_EQ(std::vector<std::string>(
                  {field.Display_Name, field.Music_File, cellar.Display_Name, cellar.Music_File}),
              std::vector<std::string>({"Поле", "field.wav", "Погреб", "cellar.wav"}));
    // The cellar's 44 comes from the 300 set above, and the field keeps its file value of 10.
    EXPECT_EQ(std::vector<int>({cellar.Map_Number, cellar.Item_Level_Max, cellar.Monster_Level_Max,
                                cellar.Magic_Item_Chance, field.Magic_Item_Chance}),
              std::vector<int>({2, 2, 2, 44, 10}));
    EXPECT_EQ(cellar.Monster_Grouping_Type, "Cellar Vermin");
    EXPECT_EQ(cellar.Connection_Count(), 0);
    // This is an ASSERT because Connections[0] is read next.
    ASSERT_EQ(field.Connection_Count(), 1);
    const TModule_Map_Connection& way_down = field.Connections[0];
    EXPECT_EQ(
        std::vector<int>({way_down.Connection_Number, way_down.Destination_Map, way_down.Connection_Type}),
        std::vector<int>({1, 2, Connection_Two_Way_Always}));

    // The squares come from the maps as written: the trapdoor and the ladder are the only squares of their
    // terrain, the start is on the green's grass, and each is marked as an entrance.
    const auto map1 = Read_Map("1.map");
    const auto map2 = Read_Map("2.map");
    EXPECT_EQ(map1->Name, "Поле");
    EXPECT_TRUE(map1->Universal_Light);
    EXPECT_EQ(map2->Name, "Погреб");
    EXPECT_FALSE(map2->Universal_Light);
    // Scans all 200 x 200 squares from 1 and expects exactly one square of the terrain. It returns
    // (0, 0) when none is found, so the comparisons after it still run.
    auto only_square = [](const TMap& map, uint16_t terrain) {
        std::vector<std::pair<int, int>> found;
        for (int x = 1; x <= 200; ++x)
            for (int y = 1; y <= 200; ++y)
                if (map.Get_Square(x, y)->Terrain_Id == terrain) found.emplace_back(x, y);
        EXPECT_EQ(found.size(), 1u);
        return found.empty() ? std::pair<int, int>() : found.front();
    };
    // The connection's entrance is the trapdoor's square on map 1 and its destination is the
    // ladder's square on map 2.
    EXPECT_EQ(std::make_pair(int(way_down.Entrance_X), int(way_down.Entrance_Y)),
              only_square(*map1, Trapdoor));
    EXPECT_EQ(std::make_pair(int(way_down.Destination_X), int(way_down.Destination_Y)),
              only_square(*map2, Ladder));
    EXPECT_TRUE(map1->Get_Square(way_down.Entrance_X, way_down.Entrance_Y)->Is_Entrance());
    EXPECT_TRUE(map2->Get_Square(way_down.Destination_X, way_down.Destination_Y)->Is_Entrance());
    EXPECT_EQ(module.Start_Map, 1);
    // The start square is checked for null before its fields are read.
    const TMap_Square* start = map1->Get_Square(module.Start_X, module.Start_Y);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Terrain_Id, Grass);
    EXPECT_FALSE(start->Is_Entrance());
    // The keeper stands one square up and left of the green's middle.
    const TMap_Square* keeper = map1->Get_Square(module.Start_X - 1, module.Start_Y - 1);
    ASSERT_NE(keeper, nullptr);
    // The monster id on the keeper's square must name a monster in map 1's own list.
    ASSERT_NE(map1->Monster_List.Get_Monster(keeper->Monster_Id), nullptr);
    EXPECT_EQ(map1->Monster_List.Get_Monster(keeper->Monster_Id)->Name, "Keeper");
    // A new module's current position is its start.
    EXPECT_EQ(std::vector<int>({module.Current_Map, module.Current_X, module.Current_Y}),
              std::vector<int>({module.Start_Map, module.Start_X, module.Start_Y}));
    // Counting over the whole of map 1 shows that only the trapdoor is marked, so neither the
    // start nor any other square is an entrance.
    int entrances = 0;
    for (int x = 1; x <= 200; ++x)
        for (int y = 1; y <= 200; ++y) entrances += map1->Get_Square(x, y)->Is_Entrance() ? 1 : 0;
    EXPECT_EQ(entrances, 1);
}

TEST_F(ModuleCreation, EveryErrorStopsBeforeTheNextMapAndWritesNoModuleFile) {
    // The missing tiles file's path is built the same way as the one in the loader's error line.
    const std::string tiles_path = Path_Settings()->Get_Tile_File("Missing_Tiles.txt");
    // The fixture's one store, given the id of a second.
    std::string stores = Folder.Read("Modules/TwoMaps/Tiles/TwoMaps_Stores.txt");
    ASSERT_NE(stores.find("Store ID := 1"), std::string::npos);
    // 13 is the length of "Store ID := 1", so only the id digit changes; the ASSERT above ensures
    // find does not return npos here.
    stores.replace(stores.find("Store ID := 1"), 13, "Store ID := 2");
    // Write returns the path it wrote, which the expected loader error names.
    const std::string stores_path = Folder.Write("Modules/TwoMaps/Tiles/Swapped_Stores.txt", stores);
    struct TCase {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Keys;
        std::optional<std::string> Failing_File; // a write that fails
        std::vector<std::string> Files;          // written into the current-game folder
        std::vector<std::string> Errors;         // the list shown; none when nothing is shown
        // These are the percents in order: a map that is started adds 50, a second map adds 90,
        // and the finish adds 90 and 100.
        std::vector<int32_t> Percents;
    };
    // An error on map 1 leaves only 1.map. A bad start map is found only after both maps are
    // written. No maps skips 50. A failed write of 1.map leaves nothing.
    const std::vector<TCase> cases = {
        {"source entrance missing",
         {{"Map 1 Conn 1 Entrance ID", "5"}},
         {},
         {"1.map"},
         {"Error Entrance Not Found - For Map 1: Connection 1 has entrance 5."},
         {0, 10, 50, 90, 100}},
        {"destination entrance missing",
         {{"Map 2 Number of Connections", "1"},
          {"Map 2 Conn 1 Entrance ID", "1"},
          {"Map 2 Conn 1 Destination Map Number", "1"},
          {"Map 2 Conn 1 Dest Entrance ID", "9"},
          {"Map 2 Conn 1 Connection Type", "One Way Only"}},
         {},
         {"1.map"},
         {"Error Entrance Not Found  - For Map 1: Map 2 Connection 1 has destination entrance 9."},
         {0, 10, 50, 90, 100}},
        {"destination map out of range",
         {{"Map 1 Conn 1 Destination Map Number", "3"}},
         {},
         {"1.map"},
         {"Error Destination Map Not Found - Map 1 Connection 1 has destination map 3."},
         {0, 10, 50, 90, 100}},
        {"start entrance missing",
         {{"Starting Map Entrance ID", "4"}},
         {},
         {"1.map"},
         {"Не удается найти позицию начала модуля."},
         {0, 10, 50, 90, 100}},
        {"start map out of range",
         {{"Starting Map Number", "3"}},
         {},
         {"1.map", "2.map"},
         {"Не удается найти позицию начала модуля."},
         {0, 10, 50, 90, 90, 100}},
        {"no maps",
         {{"Number Of Maps", "0"}},
         {},
         {},
         {"Не удается найти позицию начала модуля."},
         {0, 10, 90, 100}},
        {"tiles file missing",
         {{"Map 1 Tiles Filename", "Missing_Tiles.txt"}},
         {},
         {"1.map"},
         {"Не удаётся загрузить: \"" + tiles_path + "\".",
          "Error Entrance Not Found - For Map 1: Connection 1 has entrance 2.",
          "Не удается найти позицию начала модуля."},
         {0, 10, 50, 90, 100}},
        {"a store ID that is not its record number",
         {{"Map 1 Stores Filename", "Swapped_Stores.txt"}},
         {},
         {"1.map"},
         {"Не удаётся загрузить: \"" + stores_path + "\".",
          "Error Entrance Not Found - For Map 1: Connection 1 has entrance 2.",
          "Не удается найти позицию начала модуля."},
         {0, 10, 50, 90, 100}},
        {"first map not written", {}, "1.map", {}, {}, {0, 10, 50, 90, 100}},
        {"module file not written", {}, "Module.mod", {"1.map", "2.map"}, {}, {0, 10, 50, 90, 90, 100}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The current-game folder is emptied so that Files_Written shows only this case's files.
        fs::remove_all(Current);
        // The old file is removed first, since fs::copy with default options fails when the
        // destination exists; this restores the unedited module data.
        fs::remove(Folder.File("Modules/TwoMaps/Data/ModuleData.txt"));
        fs::copy(fs::path(MURK_TEST_DATA_DIR) / "modules/TwoMaps/Data/ModuleData.txt",
                 Folder.File("Modules/TwoMaps/Data/ModuleData.txt"));
        for (const auto& [key, value] : c.Keys) Set_Module_Key(key, value);
        // The recorders are cleared so each case's expectations see only its own calls.
        Messages->Messages.clear();
        Messages->Error_Lists.clear();
        Progress->Percents.clear();
        ASSERT_TRUE(Load_Class());
        if (c.Failing_File)
            plat::Set_Write_Fault(plat::TWrite_Fault{*c.Failing_File, plat::TWrite_Step::Write, 0});

        // Every case ends in failure.
        EXPECT_FALSE(Create_Module());
        // The fault is cleared before the ASSERTs below, which could otherwise leave the loop with
        // the fault still set.
        plat::Set_Write_Fault(std::nullopt);
        EXPECT_EQ(Files_Written(), c.Files);
        EXPECT_EQ(Progress->Percents, c.Percents);
        // Loaders that fail show their own lists first; creation's list is the last.
        const auto& lists = Messages->Error_Lists;
        // Only the write failures show no list; they show a single "Error" message box that names
        // the file.
        if (c.Errors.empty()) {
            EXPECT_TRUE(lists.empty());
            ASSERT_EQ(Messages->Messages.size(), 1u);
            EXPECT_EQ(Messages->Messages[0].Caption, "Error");
            EXPECT_EQ(Messages->Messages[0].Text,
                      "Unable to save module file \"" + Current + *c.Failing_File + "\".");
        } else {
            ASSERT_FALSE(lists.empty());
            // Loaders that fail add their lists earlier, so only the last list is creation's.
            EXPECT_EQ(lists.back().List, TString_List(c.Errors.begin(), c.Errors.end()));
            EXPECT_EQ(lists.back().Heading, "Ошибки создания модуля: ");
            EXPECT_EQ(lists.back().File_Name, "TwoMaps");
        }
    }

    // Whatever throws is reported the same way: here there is no module class to create from.
    Free_Module_Class();
    Messages->Error_Lists.clear();
    // Create_Module fails with no class loaded, and reports it as one list holding one line whose
    // text is not checked.
    EXPECT_FALSE(Create_Module());
    ASSERT_EQ(Messages->Error_Lists.size(), 1u);
    EXPECT_EQ(Messages->Error_Lists[0].List.size(), 1u);
}

TEST_F(ModuleCreation, AnEntranceCodeFindsItsFirstEntry) {
    TWordList ids, xs, ys;
    // Id 3 appears twice, so the first entry's position, (10, 11), is the one expected.
    for (auto [id, x, y] : {std::tuple{3, 10, 11}, {5, 20, 21}, {3, 30, 31}}) {
        ids.Add(static_cast<uint16_t>(id));
        xs.Add(static_cast<uint16_t>(x));
        ys.Add(static_cast<uint16_t>(y));
    }
    struct TCase {
        int32_t Code;
        bool Found;
        int32_t X, Y;
    };
    for (const TCase& c : std::vector<TCase>{{3, true, 10, 11}, {5, true, 20, 21}, {4, false, 0, 0}}) {
        // Both start at -1, so a failed lookup shows that it resets them to 0.
        int32_t x = -1, y = -1;
        EXPECT_EQ(Find_Location_By_Code(ids, xs, ys, c.Code, x, y), c.Found) << c.Code;
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.X, c.Y)) << c.Code;
    }
    int32_t x = -1, y = -1;
    // Empty lists behave like an unknown code: false, with (0, 0).
    EXPECT_FALSE(Find_Location_By_Code(TWordList(), TWordList(), TWordList(), 3, x, y));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
}
