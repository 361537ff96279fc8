// The seed catalog: the shipped module generated in-process must give the committed text byte for byte,
// every map keeping what the text cannot show; the hash, the run list and the map checks the catalog is
// built from.
#include "tools/seedcatalog/SeedCatalog.h"
#include "core/base/Profile.h"
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/world/MapMain.h"
#include "generation/RndClassItem.h"
#include "generation/RndDigTileMap.h"
#include "tests/support/CoreTestSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Splits text at newlines; a final newline adds no empty last line, so "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The first lines where the two texts differ, under the header of the block they belong to.
std::string First_Difference(const std::string& expected, const std::string& actual) {
    // Finds the first line index at which the two line lists differ, or where the shorter one
    // ends.
    const std::vector<std::string> want = Lines(expected), got = Lines(actual);
    size_t at = 0;
    while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
    std::string header = "(before the first block)";
    // The block header is the last line of the actual text before the difference that starts with
    // "== "; rfind at position 0 tests the start of the line.
    for (size_t i = 0; i < at && i < got.size(); ++i)
        if (got[i].rfind("== ", 0) == 0) header = got[i];
    // Line numbers in the report count from 1.
    std::string report = "first difference at line " + std::to_string(at + 1) + ", in " + header + "\n";
    for (size_t i = at; i < at + 4 && (i < want.size() || i < got.size()); ++i) {
        report += "  expected: " + (i < want.size() ? want[i] : std::string("(end)")) + "\n";
        report += "  actual:   " + (i < got.size() ? got[i] : std::string("(end)")) + "\n";
    }
    return report;
}

// Reads the file's bytes unchanged; binary mode stops line endings from being translated, which a
// byte-for-byte comparison needs. If the file cannot be opened, the result is empty.
std::string Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The base fixture gives each test its own folder, which the last test uses to build a module of
// its own.
class SeedCatalog : public TProgram_Folder_Test {};

} // namespace

TEST_F(SeedCatalog, MatchesGolden) {
    // The program's profile, so that the text is the program's whatever it holds.
    Set_Run_Profile(TRun_Profile::Tool);
    // The shipped data folder, the module to generate and the built-in runs.
    const TCatalog_Options options{MURK_SHIPPED_DATA_DIR, "Barrowdeep", Built_In_Catalog_Runs()};
    std::vector<TCatalog_Map_Report> reports;
    std::vector<std::string> setup_errors;
    // Returns the catalog text and fills in a report for each map and any setup errors.
    const std::string actual = Generate_Seed_Catalog(options, reports, setup_errors);
    // The message after << is built only when the check fails, so front() is read only from a
    // non-empty list; the same holds for the checks below.
    ASSERT_TRUE(setup_errors.empty()) << setup_errors.front();
    EXPECT_TRUE(Messages->Error_Lists.empty())
        << Messages->Error_Lists.front().Heading << Messages->Error_Lists.front().List.front();

    const std::string expected = Read_File(std::string(MURK_GOLDEN_DIR) + "/seed_catalog.txt");
    // On a mismatch, the generated text is written into the build folder so the two can be
    // compared whole, and the failure names the first lines that differ.
    if (actual != expected) {
        const std::string written = std::string(MURK_BUILD_DIR) + "/seed_catalog.actual.txt";
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the failure is reported.
        std::ofstream(written, std::ios::binary | std::ios::trunc) << actual;
        ADD_FAILURE() << "the catalog differs from tests/golden/seed_catalog.txt; this build's is " << written
                      << " (scripts/update_seed_catalog.sh rewrites the committed one)\n"
                      << First_Difference(expected, actual);
    }

    // Each run entry is one seed, as the Describe_Runs checks show, and each seed digs two maps:
    // "1..10 d2 s1, 1..2 d4 s5" is 12 entries and so 24 reports.
    ASSERT_EQ(reports.size(), Built_In_Catalog_Runs().size() * 2);
    for (const TCatalog_Map_Report& report : reports) {
        SCOPED_TRACE(report.Header);
        // Each map must have been dug, with no error lines and no map-check problems.
        EXPECT_TRUE(report.Dug);
        EXPECT_EQ(report.Error_Lines, 0);
        EXPECT_TRUE(report.Problems.empty()) << report.Problems.front();
    }
}

TEST_F(SeedCatalog, HashAndRunListAreAsDocumented) {
    // FNV-1a 64 of the published test strings.
    for (const auto& [text, value] : std::vector<std::pair<std::string, uint64_t>>{
             {"", 0xcbf29ce484222325ULL}, {"a", 0xaf63dc4c8601ec8cULL}, {"foobar", 0x85944171f73967e8ULL}}) {
        TFnv1a_64 hash;
        hash.Add_Bytes(text.data(), text.size());
        EXPECT_EQ(hash.Value(), value) << text;
    }
    // Numbers go in little-endian at their width, texts with a 0 after them.
    const auto same = [](const std::function<void(TFnv1a_64&)>& add, const std::vector<uint8_t>& bytes) {
        // One hash takes the typed call and the other the raw bytes; equal values show that the
        // typed call feeds in exactly those bytes.
        TFnv1a_64 a, b;
        add(a);
        b.Add_Bytes(bytes.data(), bytes.size());
        return a.Value() == b.Value();
    };
    EXPECT_TRUE(same([](TFnv1a_64& h) { h.Add_Word(0x0102); }, {2, 1}));
    // -2 goes in as its four-byte two's complement.
    EXPECT_TRUE(same([](TFnv1a_64& h) { h.Add_Integer(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(same([](TFnv1a_64& h) { h.Add_Integer(0x01020304); }, {4, 3, 2, 1}));
    EXPECT_TRUE(same([](TFnv1a_64& h) { h.Add_Text("ab"); }, {'a', 'b', 0}));
    EXPECT_TRUE(same([](TFnv1a_64& h) { h.Add_Byte(7); }, {7}));

    // Consecutive seeds that share the other two numbers join as "first..last", while a lone seed
    // stands alone, as 7 does below.
    EXPECT_EQ(Describe_Runs(Built_In_Catalog_Runs()), "1..10 d2 s1, 1..2 d4 s5");
    EXPECT_EQ(Describe_Runs(Seed_Range_Runs(7, 7)), "7 d2 s1");
    // Seed 2 is absent, so 1 stands apart; 3 and 4 join; 5 differs in the d number and 6 in the s
    // number.
    EXPECT_EQ(Describe_Runs({{1, 2, 1}, {3, 2, 1}, {4, 2, 1}, {5, 3, 1}, {6, 3, 2}}),
              "1 d2 s1, 3..4 d2 s1, 5 d3 s1, 6 d3 s2");
    // A range whose end is below its start gives no runs.
    EXPECT_TRUE(Seed_Range_Runs(3, 2).empty());
}

TEST_F(SeedCatalog, MapChecksFindWhatTheTextCannotShow) {
    struct TCase {
        const char* Name;
        std::function<void(TMap&)> Break;
        const char* Problem; // "" for none
    };
    // Each case starts from a sound map, breaks one thing and expects exactly that problem, or
    // none.
    const std::vector<TCase> cases = {
        {"a sound map", [](TMap&) {}, ""},
        {"a creature off its square", [](TMap& map) { map.Get_Square(10, 10)->Monster_Id = 0; },
         "creature 1 Rat is not on its square at 10,10"},
        {"two creatures on one square",
         [](TMap& map) {
             // A second rat at 10,10 joins the list without being placed, so the square still
             // names creature 1 and creature 2 is the one reported.
             TMonster rat;
             rat.Name = "Rat";
             rat.Set_Position(10, 10);
             map.Monster_List.Add_Monster(rat);
         },
         "creature 2 Rat is not on its square at 10,10"},
        {"a square naming nobody", [](TMap& map) { map.Get_Square(200, 200)->Monster_Id = 9; },
         "creature id 9 names nobody at 200,200"},
        {"a pile naming no item",
         [](TMap& map) {
             TItem ghost;
             ghost.Id = 9;
             // A new pile on 3,4 holds an item with id 9 that was never added to the map's item
             // list.
             map.Get_Square(3, 4)->Item_Field = static_cast<uint16_t>(map.New_Item_Pile());
             map.Get_Square(3, 4)->Set_Pile(true);
             map.Get_Item_Pile(map.Get_Square(3, 4)->Item_Field)->Add(&ghost);
         },
         "pile item 9 does not exist at 3,4"},
        {"a square naming no item", [](TMap& map) { map.Get_Square(3, 1)->Item_Field = 9; },
         "item 9 does not exist at 3,1"},
        {"a pile that is not there",
         [](TMap& map) {
             // The square is flagged as a pile with pile number 5, though no pile was made.
             map.Get_Square(3, 4)->Item_Field = 5;
             map.Get_Square(3, 4)->Set_Pile(true);
         },
         "pile 5 does not exist at 3,4"},
        {"a chest holding id 0",
         [](TMap& map) {
             TWordList ids;
             ids.Add(0);
             map.Add_Chest(ids, 6, 7);
         },
         "chest item 0 does not exist at 6,7"},
        {"an item in two places",
         [](TMap& map) {
             // The chest holds id 1, the sword already lying on 20,20, so that item is counted in
             // two places.
             TWordList ids;
             ids.Add(1);
             map.Add_Chest(ids, 6, 7);
         },
         "item 1 is in 2 places"},
        {"an item nowhere", [](TMap& map) { map.Get_Square(20, 20)->Item_Field = 0; },
         "item 1 is in 0 places"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh map, so one case's break does not carry into the next.
        Install_Current_Map(std::make_unique<TMap>());
        TMap& map = *Current_Map();
        TMonster rat;
        rat.Name = "Rat";
        rat.Set_Position(10, 10);
        // The rat is the first creature, id 1, and placing it records it on its square, which the
        // second case then clears.
        map.Place_Monster(*map.Monster_List.Add_Monster(rat));
        TItem sword;
        sword.Name = "Sword";
        // The sword becomes item 1 on 20,20; Drop_Item reports whether it was put there.
        ASSERT_TRUE(map.Get_Square(20, 20)->Drop_Item(map.Item_List.Item(map.Item_List.Add(&sword))));
        c.Break(map);
        // The first list holds the entrances' x values and the second their y values, so the
        // entrances lie at 1,200 and 200,1, inside the 1 to 200 map.
        const std::vector<std::string> problems = Check_Generated_Map({1, 200}, {200, 1});
        // An empty expected problem is a string whose first character is 0.
        if (*c.Problem == 0) {
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            EXPECT_EQ(problems, std::vector<std::string>({c.Problem}));
        }
    }
    // On an empty map only the entrances give problems: x 0 and y 201 lie outside 1 to 200.
    Install_Current_Map(std::make_unique<TMap>());
    EXPECT_EQ(Check_Generated_Map({0, 5}, {5, 201}),
              std::vector<std::string>(
                  {"entrance 1 lies off the map at 0,5", "entrance 2 lies off the map at 5,201"}));
    Install_Current_Map(nullptr);
}

TEST_F(SeedCatalog, ABlockSumsUpTheMapAsDocumented) {
    Install_Current_Map(std::make_unique<TMap>());
    TMap& map = *Current_Map();
    // Rock, Floor and Ash take terrain ids 1, 2 and 3 in that order.
    for (const char* name : {"Rock", "Floor", "Ash"}) {
        TTerrain terrain;
        terrain.Name = name;
        map.Terrain_List.Add(terrain);
    }
    for (int32_t x = 1; x <= 200; ++x)
        for (int32_t y = 1; y <= 200; ++y) map.Get_Square(x, y)->Terrain_Id = 1;
    // Three Floor squares leave 200 × 200 − 3 = 39997 Rock; Ash, which is on no square, is left
    // out of the terrain line.
    for (int32_t x : {3, 4, 5}) map.Get_Square(x, 9)->Terrain_Id = 2;
    // Border 12 once and border 3 twice give "borders: 3=2 12=1"; 0 is not listed.
    map.Get_Square(5, 5)->Border_Type = 12;
    map.Get_Square(6, 6)->Border_Type = 3;
    map.Get_Square(7, 7)->Border_Type = 3;
    TItem_Class_List classes; // the plain names of the classes the items come from
    TCurrent_Item_Class_List_Guard current(classes);
    for (auto [class_name, name] : {std::pair{"Sword", "Sword"}, {"Gold Stack", "Gold"}}) {
        TItem_Class c;
        c.Class_Name = class_name;
        c.Name = name;
        classes.Add_Class(c);
    }
    // Items get ids in the order they are added: 1 Sword, 2 Sharp Sword, 3 Gold, 4 Sword, 5 Gold,
    // which is the order the hash below follows.
    const auto add_item = [&map](const std::string& class_name, const std::string& name, uint16_t level) {
        TItem item;
        item.Class_Name = class_name;
        item.Name = name;
        item.Item_Level = level;
        item.Quantity = 2;
        return map.Item_List.Item(map.Item_List.Add(&item));
    };
    // Items on squares at the map's corners, one of them a pile.
    map.Get_Square(1, 200)->Drop_Item(add_item("Sword", "Sword", 1));
    TWordList chest;
    // Sharp Sword is the only item whose name differs from its class's plain name, matching
    // "upgraded 1".
    chest.Add(add_item("Sword", "Sharp Sword", 3)->Id);
    map.Add_Chest(chest, 30, 30);
    // An empty chest beside the full one gives "chests: 2 empty 1".
    map.Add_Chest(TWordList(), 31, 30);
    // Item 3 is not dropped; the rat at 12,10 carries it, which gives "carried 1".
    TItem* gold = add_item("Gold Stack", "Gold", 1);
    map.Get_Square(200, 1)->Drop_Item(add_item("Sword", "Sword", 1));
    // Items 1, 4 and 5 lie on the ground, three in all.
    map.Get_Square(200, 1)->Drop_Item(add_item("Gold Stack", "Gold", 4));
    // Levels come out as x − 8, that is 2, 3 and 4; both Rats name leader 1, the Rat King, which
    // gives "leaders 1".
    for (auto [name, x, leader] : {std::tuple{"Rat King", 10, 0}, {"Rat", 11, 1}, {"Rat", 12, 1}}) {
        TMonster creature;
        creature.Name = name;
        creature.Level = static_cast<uint16_t>(x - 8);
        // Life 7.9 goes into the hash as the integer 7.
        creature.Life = 7.9;
        creature.Set_Position(static_cast<uint8_t>(x), 10);
        creature.Leader_Id = static_cast<int16_t>(leader);
        // Two "Fierce" status lines on one Rat give "modifiers Fierce=2".
        if (x == 11) creature.Status_Lines = {"Fierce", "Fierce"};
        if (x == 12) creature.Inventory.Put_In_Slot(gold, 20);
        map.Place_Monster(*map.Monster_List.Add_Monster(creature));
    }
    map.Add_Store(std::make_unique<TStore>());
    map.Set_Lock("Brass", 40, 40, true);
    // A lock with an empty group is listed as "(none)".
    map.Set_Lock("", 41, 40, true);
    map.Set_Trap("Pits", 42, 40, true);
    TDig_Context& dig = Dig_Context();
    // The dig context is shared, so it is reset before this test sets its cells.
    dig = TDig_Context();
    dig.Reset_Grid(10, 10);
    dig.X0 = 15;
    dig.Y0 = 16;
    // Cells 1,1, 10,10 and 6,3 hold tiles, giving occupied 3; 1,1 and 10,10 are also starting
    // cells, giving starting 2.
    dig.Cell(1, 1).Tile = 4;
    dig.Cell(1, 1).Starting = true;
    dig.Cell(10, 10).Tile = 1;
    dig.Cell(10, 10).Starting = true;
    dig.Cell(6, 3).Tile = 2;
    dig.Cell(6, 3).Sides = {1, 1, 0, 0};   // open north and east: drawn as a corner
    dig.Cell(10, 10).Sides = {0, 0, 1, 1}; // south and west
    dig.Cell(5, 3).Starting = true;        // not a tile: not counted

    // The hash over the squares in x-major order, then the creatures and items in id order.
    TFnv1a_64 hash;
    // The expected hash is rebuilt field by field, and for each square that means terrain, border,
    // flags, creature and item field.
    for (int32_t x = 1; x <= 200; ++x)
        for (int32_t y = 1; y <= 200; ++y) {
            const TMap_Square& s = *map.Get_Square(x, y);
            hash.Add_Word(s.Terrain_Id);
            hash.Add_Byte(s.Border_Type);
            hash.Add_Word(s.Flags);
            hash.Add_Word(s.Monster_Id);
            hash.Add_Word(s.Item_Field);
        }
    // For each creature, in id order: name, level, life as an integer, then x and y.
    for (auto [name, level, x] : {std::tuple{"Rat King", 2, 10}, {"Rat", 3, 11}, {"Rat", 4, 12}}) {
        hash.Add_Text(name);
        hash.Add_Word(static_cast<uint16_t>(level));
        hash.Add_Integer(7);
        hash.Add_Byte(static_cast<uint8_t>(x));
        hash.Add_Byte(10);
    }
    // For each item: class name, name, level and quantity, which is 2 for every item.
    for (auto [class_name, name, level] : {std::tuple{"Sword", "Sword", 1},
                                           {"Sword", "Sharp Sword", 3},
                                           {"Gold Stack", "Gold", 1},
                                           {"Sword", "Sword", 1},
                                           {"Gold Stack", "Gold", 4}}) {
        hash.Add_Text(class_name);
        hash.Add_Text(name);
        hash.Add_Word(static_cast<uint16_t>(level));
        hash.Add_Word(2);
    }
    // Sixteen hex digits plus the terminating 0.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash.Value()));

    // The arguments are the block header, the map's error lines, the entrance numbers, their x
    // values and their y values, giving "entrances: 1@101,57 3@40,88". In the grid, cell 1,1 is
    // drawn "·" in the first row, 6,3 in the third row and 10,10 at the end of the last row.
    EXPECT_EQ(
        Catalog_Block("== seed 3 d2 s1 map 2 Test_Tiles.txt", {"Could not find tile \"X\"."}, {1, 3},
                      {101, 40}, {57, 88}),
        "== seed 3 d2 s1 map 2 Test_Tiles.txt\n"
        "errors: 1\n"
        "  Could not find tile \"X\".\n"
        "cells: 10x10 origin 15,16 occupied 3 starting 2\n"
        "  |·         |\n"
        "  |          |\n"
        "  |     └    |\n"
        "  |          |\n"
        "  |          |\n"
        "  |          |\n"
        "  |          |\n"
        "  |          |\n"
        "  |          |\n"
        "  |         ┐|\n"
        "terrain: Floor=3 Rock=39997\n"
        "borders: 3=2 12=1\n"
        "entrances: 1@101,57 3@40,88\n"
        "creatures: 3 Rat=2 Rat King=1 | leaders 1 | modifiers Fierce=2\n"
        "items: ground 3 carried 1 chest 1 | Gold Stack=2 Sword=3 | upgraded 1\n"
        "chests: 2 empty 1 | stores: 1 | locks: (none)=1 Brass=1 | traps: Pits=1\n"
        "squares: secret doors 0 | locked doors 2 chests 0 | trapped chests 0 floor 0 other 1\n"
        "ways: behind secret doors 0 | creatures out of reach 3 | layout: cells 3 links 0 loops 0 rooms 0 "
        "dead-end cells 2 (ends: rooms 0 corridors 0, longest 1)\n"
        "hash: " +
            std::string(hex) + "\n");
    // Removes the map so later tests start without one.
    Install_Current_Map(nullptr);
}

// The lines of what the square actions meet and of the ways: a corridor from the entrance, a key on it, a
// locked door the key opens, the elder (a creature the events know) beyond it, a trapped chest and a locked
// one beside the corridor, a trapped floor square, and a secret door to a niche where a rat waits.
TEST_F(SeedCatalog, TheSquaresAndWaysLinesCountWhatTheSquareActionsMeet) {
    Install_Current_Map(std::make_unique<TMap>());
    TMap& map = *Current_Map();
    // Each terrain's data id is the list's count plus 1, so Rock 1, Floor 2, Door 3, Secret 4 and
    // Chest 5, matching the floor id 2 that doors open onto.
    const auto add = [&map](const std::string& name, bool walk, uint8_t action, bool chest) {
        TTerrain terrain;
        terrain.Name = name;
        terrain.Data_Id = static_cast<uint16_t>(map.Terrain_List.Count() + 1);
        terrain.Movement_Flags = walk ? Movement_Land : 0;
        terrain.Next_Terrain_Action = action;
        terrain.Next_Terrain_Id_1 = chest ? 0 : 2; // a door opens onto floor (data id 2), a chest stays shut
        terrain.Display_Chest_Window = chest;
        return map.Terrain_List.Add(terrain);
    };
    const uint16_t rock = add("Rock", false, 0, false), floor = add("Floor", true, 0, false);
    const uint16_t door = add("Door", false, Action_Open, false);
    const uint16_t secret = add("Secret", false, Action_Open_Secret, false);
    const uint16_t chest = add("Chest", false, Action_Open, true);
    for (int32_t x = 1; x <= 200; ++x)
        for (int32_t y = 1; y <= 200; ++y) map.Get_Square(x, y)->Terrain_Id = rock;
    // The corridor runs from x 50 to 70 on row 50, 21 squares, with the entrance at its west end,
    // 50,50.
    for (int32_t x = 50; x <= 70; ++x) map.Get_Square(x, 50)->Terrain_Id = floor;
    // The door at 55,50 is locked with the Brass group.
    map.Get_Square(55, 50)->Terrain_Id = door;
    map.Set_Lock("Brass", 55, 50, true);
    // The secret door below the entrance leads to two floor squares, 50,52 and 50,53, which makes
    // three squares behind secret doors.
    map.Get_Square(50, 51)->Terrain_Id = secret;
    map.Get_Square(50, 52)->Terrain_Id = floor;
    map.Get_Square(50, 53)->Terrain_Id = floor;
    // Two chests sit off the corridor on row 49, one trapped and one locked; the trap at 53,50 is
    // the floor trap.
    map.Get_Square(52, 49)->Terrain_Id = chest;
    map.Set_Trap("Needles", 52, 49, true);
    map.Get_Square(54, 49)->Terrain_Id = chest;
    map.Set_Lock("Brass", 54, 49, true);
    map.Set_Trap("Pits", 53, 50, true);
    TItem key;
    key.Name = "Brass Key";
    key.Key_Group = "Brass";
    // The Brass key lies at 52,50, between the entrance and the locked door at 55,50.
    map.Get_Square(52, 50)->Drop_Item(map.Item_List.Item(map.Item_List.Add(&key)));
    // Only the Elder has an event id, and the ways line gives steps to it alone.
    for (auto [name, x, y, event] : {std::tuple{"Elder", 60, 50, 1}, {"Rat", 50, 53, 0}}) {
        TMonster creature;
        creature.Name = name;
        creature.Event_Id = static_cast<int16_t>(event);
        creature.Set_Position(static_cast<uint8_t>(x), static_cast<uint8_t>(y));
        map.Place_Monster(*map.Monster_List.Add_Monster(creature));
    }
    TDig_Context& dig = Dig_Context();
    dig = TDig_Context();
    dig.Reset_Grid(10, 10);
    dig.X0 = 15;
    dig.Y0 = 15;
    // One tile cell gives "layout: cells 1".
    dig.Cell(3, 3).Tile = 1;

    // One entrance, number 1, at 50,50.
    const std::string block = Catalog_Block("== test", {}, {1}, {50}, {50});
    // Returns the whole line that starts with head. The search looks for a newline first, so a
    // match is always at a line's start and the block's header line is never matched; an absent
    // head gives an empty string.
    const auto line = [&block](const std::string& head) {
        const size_t at = block.find("\n" + head);
        return at == std::string::npos ? std::string()
                                       : block.substr(at + 1, block.find('\n', at + 1) - at - 1);
    };
    // One of each: the secret door, the locked door, the locked chest, the trapped chest and the
    // trapped floor square.
    EXPECT_EQ(line("squares:"),
              "squares: secret doors 1 | locked doors 1 chests 1 | trapped chests 1 floor 1 other 0");
    // 21 squares of corridor; the elder 10 steps on (the key on the way opens the door); the niche's door
    // and two squares behind it; the rat there out of reach.
    EXPECT_EQ(line("ways:"),
              "ways: to Elder steps 10 nearer 10/21 cells 1 rooms 0 lights 0; behind secret doors 3 "
              "| creatures out of reach 1 | layout: cells 1 links 0 loops 0 rooms 0 dead-end cells 0 "
              "(ends: rooms 0 corridors 0, longest 0)");
    Install_Current_Map(nullptr);
}

TEST_F(SeedCatalog, LayoutChecksFindSidesThatDoNotMeet) {
    TDig_Context dig;
    dig.Reset_Grid(6, 6);
    // Sides are listed north, east, south, west, as the block test's cells show; cell 1,1 opens
    // east with kind 1 and cell 2,1 opens west with kind 1, so the two meet.
    dig.Cell(1, 1) = {{0, 1, 0, 0}, 1};
    dig.Cell(2, 1) = {{0, 0, 0, 1}, 1};
    bool open = true;
    // Matching sides give no problems, and open comes back false.
    EXPECT_TRUE(Check_Layout(dig, open).empty());
    EXPECT_FALSE(open);
    dig.Cell(2, 1).Sides = {0, 0, 0, 2}; // another kind faces the east side of (1, 1)
    // A mismatch is reported from both cells.
    EXPECT_EQ(Check_Layout(dig, open),
              std::vector<std::string>({"cell 1,1 side E does not match its neighbour",
                                        "cell 2,1 side W does not match its neighbour"}));
    dig.Cell(2, 1).Sides = {0, 0, 1, 1}; // open south towards an empty cell
    dig.Cell(6, 6) = {{0, 1, 1, 0}, 2};  // open off the grid: not counted here
    // The side open toward an empty cell is reported once, as a general message, and open turns
    // true.
    EXPECT_EQ(Check_Layout(dig, open),
              std::vector<std::string>({"a side is left open though the last sweep missed no pick"}));
    EXPECT_TRUE(open);
    // Once the last sweep has missed picks, an open side is no longer a problem, though open still
    // reports it.
    dig.Last_Sweep_Missed_Picks = 1;
    EXPECT_TRUE(Check_Layout(dig, open).empty());
    EXPECT_TRUE(open);
}

TEST_F(SeedCatalog, AMapThatCannotBeDugShowsOnlyItsErrors) {
    // The shipped module with the barrow's tiles file missing.
    const std::filesystem::path shipped = MURK_SHIPPED_DATA_DIR;
    // Copies the shipped data and the module into the test folder, with the module renamed Own.
    std::filesystem::copy(shipped / "Data", Folder.File("Data"), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(Folder.File("Modules"));
    std::filesystem::copy(shipped / "Modules/Barrowdeep", Folder.File("Modules/Own"),
                          std::filesystem::copy_options::recursive);
    // Removes the barrow tiles so that the second map cannot be dug.
    std::filesystem::remove(Folder.File("Modules/Own/Tiles/Barrow_Tiles.txt"));
    Set_Run_Profile(TRun_Profile::Tool);
    std::vector<TCatalog_Map_Report> reports;
    std::vector<std::string> setup_errors;
    const std::string text =
        Generate_Seed_Catalog({Folder.Path(), "Own", Seed_Range_Runs(4, 4)}, reports, setup_errors);
    ASSERT_TRUE(setup_errors.empty()) << setup_errors.front();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].Dug);
    EXPECT_FALSE(reports[1].Dug);
    EXPECT_EQ(reports[1].Error_Lines, 1);
    const std::string path = Folder.File("Modules/Own/Tiles/Barrow_Tiles.txt");
    // A map that was not dug ends its block with its error lines and "not dug", and this block is
    // the last one in the text.
    const std::string tail =
        "== seed 4 d2 s1 map 2 Barrow_Tiles.txt\nerrors: 1\n  Unable to load data file: \"" + path +
        "\".\nnot dug\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The text starts with the format line naming the module and runs, followed by the first map's
    // block; rfind at 0 tests the start.
    EXPECT_EQ(
        text.rfind(
            "seed catalog format 2 | module Own | runs 4 d2 s1\n== seed 4 d2 s1 map 1 Village_Tiles.txt\n",
            0),
        0u);

    // A module that is not there is a setup error, with no text.
    EXPECT_EQ(Generate_Seed_Catalog({Folder.Path(), "../Own", Seed_Range_Runs(1, 1)}, reports, setup_errors),
              "");
    // reports and setup_errors are reused from the first call and setup_errors was empty, so this
    // is the second call's one error: "../Own" is refused as a module folder name and no text is
    // produced.
    EXPECT_EQ(setup_errors, std::vector<std::string>({"Not a module folder name: \"../Own\"."}));
}
