// The monster modifiers and random items carried files, and picking a modifier by name.
#include "generation/MapTablesScope.h"
#include "generation/RndClassMonsterModifiers.h"

#include "core/creature/Monster.h"
#include "core/world/MapMain.h"
#include "generation/RndClassItem.h"
#include "tests/support/CoreTestSupport.h"

#include <map>
#include <memory>

#include <set>
#include <string>
#include <vector>

namespace {

// Builds the keys of one modifier record with a level band and a single health effect, so each
// test sets only what it cares about; the first test passes "<drop>" through With for one key and
// then expects that key to be reported missing.
TKeys Modifier(const std::string& name, const std::string& min, const std::string& max) {
    return {{"Name", name},
            {"Monster Level Min", min},
            {"Monster Level Max", max},
            {"Number of Effects", "1"},
            {"Effect 1 Type", "Monster Increase Health"},
            {"Effect 1 Min Amount", "10"},
            {"Effect 1 Max Amount", "10"}};
}

// A header of modifier groups, each (level min, level max, [(percent, number)]).
TKeys Header(const std::vector<std::tuple<int, int, std::vector<std::pair<int, int>>>>& groups) {
    // The group count comes first, then each group's keys numbered from 1; for example {{1, 4,
    // {{100, 1}}}} adds "Modifier Group 1 Level Min" = "1", "Level Max" = "4", "Number of Chances"
    // = "1", "Chance 1 Percent" = "100" and "Chance 1 Num Modifiers" = "1" under that prefix.
    TKeys keys = {{"Number of Modifier Groups", std::to_string(groups.size())}};
    for (size_t j = 0; j < groups.size(); ++j) {
        // The prefix ends in a space so each field name can be appended straight after it.
        const std::string p = "Modifier Group " + std::to_string(j + 1) + " ";
        const auto& [min, max, chances] = groups[j];
        keys.insert(keys.end(), {{p + "Level Min", std::to_string(min)},
                                 {p + "Level Max", std::to_string(max)},
                                 {p + "Number of Chances", std::to_string(chances.size())}});
        for (size_t k = 0; k < chances.size(); ++k) {
            const std::string c = p + "Chance " + std::to_string(k + 1) + " ";
            keys.insert(keys.end(), {{c + "Percent", std::to_string(chances[k].first)},
                                     {c + "Num Modifiers", std::to_string(chances[k].second)}});
        }
    }
    return keys;
}

// Flattens a loaded row to level min, level max, percent and number, so a whole row is compared in
// one check.
std::vector<int> Row(const TMonster_Modifier_Chance_Row& row) {
    return {row.Level_Min, row.Level_Max, row.Percent, row.Number_Of_Modifiers};
}

// The base fixture gives each test its own folder, and the table scope frees what the test loaded,
// so modifiers and carried-item entries do not pass from one test to the next.
class MonsterModifierLoaders : public TProgram_Folder_Test {
protected:
    TMap_Tables_Scope Tables; // whatever a test loaded, freed after it
    // Writes the records as data file text into the test folder and returns what Folder.Write
    // returns, which the loaders take as the file to read and report in errors.
    std::string Write(const std::string& name, const std::vector<TKeys>& records) {
        return Folder.Write(name, Data_File_Text(records));
    }
};

TEST_F(MonsterModifierLoaders, HeaderKeepsUsableRowsAndEveryLaterRecordIsAModifier) {
    // Record 1 is the header: group 1 has three chances, two of them with a zero percent or zero
    // number, and group 2 has one. Records 2 to 4 are modifiers, and Broken, record 4, lacks its
    // level max; the error names record 4 because the header counts as record 1.
    const std::string file =
        Write("Mods.txt", {Header({{1, 4, {{100, 1}, {0, 2}, {50, 0}}}, {5, 9, {{30, 2}}}}),
                           With(Modifier("Fierce", "1", "20"), {{"Monster Experience Bonus Percent", "20"}}),
                           With(Modifier("Hardy", "3", "5"), {{"Number of Effects", "0"}}),
                           With(Modifier("Broken", "2", "2"), {{"Monster Level Max", "<drop>"}})});
    // The load fails because of Broken, yet the checks below find all three modifiers kept, with
    // Broken's missing level max read as 0.
    ASSERT_FALSE(Load_Monster_Modifiers(file));
    // All problems in the file go into one error list under the loader's heading, together with
    // the file's path.
    ASSERT_EQ(Messages->Error_Lists.size(), 1u);
    EXPECT_EQ(Messages->Error_Lists[0].Heading, "Monster Modifier Class Data File Errors: ");
    EXPECT_EQ(Messages->Error_Lists[0].File_Name, file);
    EXPECT_EQ(Messages->Error_Lists[0].List,
              TString_List({Missing_Field_Line("Monster Level Max", "Broken", 4)}));

    ASSERT_NE(Monster_Modifier_Header(), nullptr);
    ASSERT_EQ(Monster_Modifier_Header()->Rows.size(), 2u); // a zero percent or number leaves its row out
    // Of group 1 only (100, 1) stays; group 2's single chance (30, 2) follows it, so rows keep the
    // file's order.
    EXPECT_EQ(Row(Monster_Modifier_Header()->Rows[0]), std::vector<int>({1, 4, 100, 1}));
    EXPECT_EQ(Row(Monster_Modifier_Header()->Rows[1]), std::vector<int>({5, 9, 30, 2}));
    // Indexes run from 1 in file order and the header is not counted: Fierce 1, Hardy 2, Broken 3.
    ASSERT_EQ(Monster_Modifier_Count(), 3);
    std::vector<std::vector<int>> read;
    for (int32_t n = 1; n <= 3; ++n) {
        const TMonster_Modifier_Class& m = *Get_Monster_Modifier(n);
        read.push_back({m.Index, m.Monster_Level_Min, m.Monster_Level_Max, m.Experience_Bonus_Percent,
                        m.Effects.Get_Count()});
    }
    // The experience bonus may be left out (0).
    EXPECT_EQ(read, (std::vector<std::vector<int>>{{1, 1, 20, 20, 1}, {2, 3, 5, 0, 0}, {3, 2, 0, 0, 1}}));
    EXPECT_EQ(Get_Monster_Modifier(2)->Name, "Hardy");

    // Lookups outside 1..count, here 0 and 4, give nullptr.
    EXPECT_EQ(Get_Monster_Modifier(0), nullptr);
    EXPECT_EQ(Get_Monster_Modifier(4), nullptr);

    // Loaded rows decide: the row of 0 modifiers was left out, so the next row of the level gives two.
    Messages->Error_Lists.clear();
    // Loading again replaces the tables. This header has (100, 0) and (100, 2) for levels 1 to 10;
    // the first is dropped on load, so a level 5 creature meets the row that gives two modifiers
    // at 100 percent.
    ASSERT_TRUE(Load_Monster_Modifiers(
        Write("Two.txt", {Header({{1, 10, {{100, 0}, {100, 2}}}}), Modifier("A", "1", "10"),
                          Modifier("B", "1", "10"), Modifier("C", "1", "10")})));
    TWriteable_Monster creature;
    creature.Level = 5;
    Apply_Random_Monster_Modifiers(creature);
    // Given modifiers are counted by the creature's status lines, one line per modifier.
    EXPECT_EQ(creature.Status_Lines.size(), 2u);

    // A file without records leaves neither header nor modifiers: a new creature gets none.
    ASSERT_TRUE(Load_Monster_Modifiers(Write("Empty.txt", {})));
    // Loading an empty file succeeds and clears the header to nullptr and the count to 0.
    EXPECT_EQ(Monster_Modifier_Header(), nullptr);
    EXPECT_EQ(Monster_Modifier_Count(), 0);
    TWriteable_Monster plain;
    plain.Level = 5;
    // With neither header nor modifiers nothing is given, unlike the case with modifiers but no
    // matching row, which gives one.
    Apply_Random_Monster_Modifiers(plain);
    EXPECT_TRUE(plain.Status_Lines.empty());
    // Neither the second load nor the third reported an error.
    EXPECT_TRUE(Messages->Error_Lists.empty());
}

TEST_F(MonsterModifierLoaders, RandomItemsCarriedKeepEveryRecord) {
    // Record 2 lacks its base chance and names only one of its two promised classes, record 3
    // promises none, record 4 promises three but names none, and record 5 promises four.
    const std::string file = Write("Carried.txt", {{{"Item Base Chance", "5"},
                                                    {"Item Chance Per Monster Level", "2"},
                                                    {"Number Of Possible Item Classes", "3"},
                                                    {"Item Class 1 Name", "Bread"},
                                                    {"Item Class 2 Name", "Apple"},
                                                    {"Item Class 3 Name", "Torch"}},
                                                   {{"Item Chance Per Monster Level", "1"},
                                                    {"Number Of Possible Item Classes", "2"},
                                                    {"Item Class 1 Name", "Key"}},
                                                   {{"Item Base Chance", "7"},
                                                    {"Item Chance Per Monster Level", "0"},
                                                    {"Number Of Possible Item Classes", "0"}},
                                                   // As many rows as the record has keys may be promised, one
                                                   // more may not.
                                                   {{"Item Base Chance", "8"},
                                                    {"Item Chance Per Monster Level", "0"},
                                                    {"Number Of Possible Item Classes", "3"}},
                                                   {{"Item Base Chance", "9"},
                                                    {"Item Chance Per Monster Level", "0"},
                                                    {"Number Of Possible Item Classes", "4"}}});
    // The load fails, but every record still becomes an entry, as the count of five below shows.
    ASSERT_FALSE(Load_Monster_Rand_Items_Carried(file));
    ASSERT_EQ(Messages->Error_Lists.size(), 1u);
    EXPECT_EQ(Messages->Error_Lists[0].Heading, "Monster Random Items Carried Data File Errors: ");
    // Errors come in record order with the record number. A record is named by its base chance, so
    // record 2, which lacks one, has an empty name and record 4 is "8". Record 4 reports each of
    // its three missing names, while record 5's count of 4 is reported as an invalid value and
    // none of its names as missing.
    EXPECT_EQ(Messages->Error_Lists[0].List,
              TString_List({Missing_Field_Line("Item Base Chance", "", 2),
                            Missing_Field_Line("Item Class 2 Name", "", 2),
                            Missing_Field_Line("Item Class 1 Name", "8", 4),
                            Missing_Field_Line("Item Class 2 Name", "8", 4),
                            Missing_Field_Line("Item Class 3 Name", "8", 4),
                            Invalid_Value_Line("4", "Number Of Possible Item Classes", "9", 5)}));
    ASSERT_EQ(Monster_Rand_Items_Carried_Count(), 5); // record r is entry r, the first included
    // Entries are numbered 1 to 5; 0 and 6 give nullptr.
    EXPECT_EQ(Get_Monster_Rand_Items_Carried(0), nullptr);
    EXPECT_EQ(Get_Monster_Rand_Items_Carried(6), nullptr);
    const TModule_Monster_Rand_Items_Carried& first = *Get_Monster_Rand_Items_Carried(1);
    EXPECT_EQ(first.Base_Chance, 5);
    EXPECT_EQ(first.Chance_Per_Monster_Level, 2);
    EXPECT_EQ(first.Item_Class_Names, TString_List({"Bread", "Apple", "Torch"}));
    // Record 2's list holds only the name that is present, "Key", rather than two entries.
    EXPECT_EQ(Get_Monster_Rand_Items_Carried(2)->Item_Class_Names, TString_List({"Key"}));
    // Its missing base chance is read as 0.
    EXPECT_EQ(Get_Monster_Rand_Items_Carried(2)->Base_Chance, 0);
    EXPECT_EQ(Get_Monster_Rand_Items_Carried(3)->Base_Chance, 7);

    Messages->Error_Lists.clear();
    // An empty file loads without error and leaves no entries.
    EXPECT_TRUE(Load_Monster_Rand_Items_Carried(Write("None.txt", {})));
    EXPECT_EQ(Monster_Rand_Items_Carried_Count(), 0);
}

TEST_F(MonsterModifierLoaders, PickByNameOrAtRandomAmongTheLevelsModifiers) {
    // Added in this order, these get indexes 1 to 4; "fierce" has Fierce's name in another case
    // and covers levels 5 to 10 only.
    for (const auto& [name, min, max] :
         {std::tuple{"Fierce", 1, 10}, {"Hardy", 1, 10}, {"fierce", 5, 10}, {"Ancient", 20, 30}}) {
        TMonster_Modifier_Class m;
        m.Name = name;
        m.Monster_Level_Min = static_cast<uint16_t>(min);
        m.Monster_Level_Max = static_cast<uint16_t>(max);
        Add_Monster_Modifier(m);
    }
    struct TCase {
        std::string Name;
        int Level;
        int Expected; // the modifier's index, 0 for none
    };
    for (const TCase& c : {TCase{"Fierce", 3, 1}, TCase{"FIERCE", 7, 3}, // the last of the name, any case
                           TCase{"hardy", 10, 2}, TCase{"Hardy", 11, 0}, TCase{"Ancient", 5, 0},
                           TCase{"Ancient", 20, 4}, TCase{"Nobody", 5, 0}, TCase{"[RANDOM]", 25, 4},
                           TCase{"[random]", 40, 0}, TCase{"random", 5, 0}, TCase{"", 5, 0}}) {
        // Traced: "Fierce" at 3 finds only index 1, since index 3 starts at level 5; "FIERCE" at 7
        // matches 1 and 3 and gets 3; "Hardy" at 11 and "Ancient" at 5 fall outside their bands
        // and get none; "[RANDOM]" at 25 has only Ancient to draw, and at 40 no modifier covers
        // the level; "random" without brackets and "" are names that match nothing.
        const TMonster_Modifier_Class* picked = Pick_Monster_Modifier(c.Name, c.Level);
        EXPECT_EQ(picked ? picked->Index : 0, c.Expected) << c.Name << " at " << c.Level;
    }
    // "[random]" draws among the level's modifiers only, each of them in turn.
    std::multiset<int> drawn;
    // At level 6, indexes 1, 2 and 3 cover the level and Ancient (20 to 30) does not.
    for (int n = 0; n < 300; ++n) drawn.insert(Pick_Monster_Modifier("[Random]", 6)->Index);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{1, 2, 3}));
    // With three candidates an even draw gives index 3 about 100 of 300; more than 60 shows it is
    // neither left out nor rare.
    EXPECT_GT(drawn.count(3), 60u);
}

TEST_F(MonsterModifierLoaders, HeaderRowsCountForTheirLevelBandOnly) {
    // All four cover levels 1 to 50, so every level tried below has modifiers to give.
    for (const char* name : {"A", "B", "C", "D"}) {
        TMonster_Modifier_Class m;
        m.Name = name;
        m.Monster_Level_Min = 1;
        m.Monster_Level_Max = 50;
        Add_Monster_Modifier(m);
    }
    // One row for levels 5 to 9: 100 percent, three modifiers.
    Create_Monster_Modifier_Header().Rows = {{5, 9, 100, 3}};
    // Both ends of the band give the row's three; outside it no row applies and one modifier is given.
    for (auto [level, expected] : {std::pair{4, 1}, {5, 3}, {9, 3}, {10, 1}}) {
        TWriteable_Monster creature;
        creature.Level = level;
        Apply_Random_Monster_Modifiers(creature);
        EXPECT_EQ(creature.Status_Lines.size(), static_cast<size_t>(expected)) << level;
    }
    // The table holds as many modifiers as a list of their indexes can.
    TMonster_Modifier_Class filler;
    while (Monster_Modifier_Count() < Max_Monster_Modifiers - 1) Add_Monster_Modifier(filler);
    // Add returns the new index: once the table is filled to one below the limit, the next add
    // gets Max_Monster_Modifiers.
    EXPECT_EQ(Add_Monster_Modifier(filler), Max_Monster_Modifiers);
    // Past the limit, Add returns 0 and the count stays at the limit.
    EXPECT_EQ(Add_Monster_Modifier(filler), 0);
    EXPECT_EQ(Monster_Modifier_Count(), Max_Monster_Modifiers);
}

TEST_F(MonsterModifierLoaders, RandomItemsCarriedGoToNewCreaturesByLevel) {
    // The loop below clears the current map's item list between levels, so a map is installed
    // first and removed at the end.
    Install_Current_Map(std::make_unique<TMap>());
    TItem_Class_List items;
    // The guard makes this list the current item classes for the test, so entries find their
    // classes by name.
    TCurrent_Item_Class_List_Guard current(items);
    for (const char* name : {"Bread", "Apple", "Torch", "Coins"}) {
        TItem_Class c;
        c.Class_Name = c.Name = name;
        c.Item_Type = 7;
        // Coins stack to 100 and are found 30 to 30, so every roll gives exactly 30.
        if (c.Name == "Coins") {
            c.Maximum_Stacked = 100;
            c.Random_Min_Found = c.Random_Max_Found = 30;
        }
        items.Add_Class(c);
    }
    // Each entry: base chance, chance per level above the first, item classes.
    const auto add = [](int32_t base, int32_t per_level, TString_List names) {
        TModule_Monster_Rand_Items_Carried entry;
        entry.Base_Chance = base;
        entry.Chance_Per_Monster_Level = per_level;
        entry.Item_Class_Names = std::move(names);
        Add_Monster_Rand_Items_Carried(entry);
    };
    add(0, 10, {"Bread", "Apple"}); // level 1 never, level 6 half the time
    add(100, 0, {});                // a sure entry without classes gives nothing
    add(100, 0, {"Coins"});         // always, a stack of its rolled size
    add(1, 0, {"Torch"});           // now and then
    // Level 1 gives no food, since 0 plus 10 per level above the first is 0 percent. Level 6 gives
    // 0 + 10 × 5 = 50 percent, about 1000 of 2000 creatures, checked within 900 to 1100.
    for (auto [level, low, high] : {std::tuple{1, 0, 0}, {6, 900, 1100}}) {
        std::map<std::string, int> given;
        const int creatures = 2000;
        for (int n = 0; n < creatures; ++n) {
            TWriteable_Monster creature;
            creature.Level = level;
            Give_Random_Items_Carried(creature, "all", 1, 1);
            for (int32_t slot = 1; slot <= 90; ++slot)
                if (const TItem* item = creature.Item_In_Slot(slot)) {
                    ++given[item->Class_Name];
                    // Any Coins found must be one stack of the rolled 30.
                    EXPECT_TRUE(item->Class_Name != "Coins" || item->Quantity == 30);
                }
        }
        const int food = given["Bread"] + given["Apple"];
        EXPECT_TRUE(food >= low && food <= high) << level << ": " << food;
        // At level 6, Bread and Apple must each appear more than 300 times, so both classes of the
        // entry are drawn.
        EXPECT_TRUE(level == 1 || (given["Bread"] > 300 && given["Apple"] > 300)) << level;
        // The sure Coins entry gives every creature exactly one stack.
        EXPECT_EQ(given["Coins"], creatures) << level;
        // A 1 percent entry over 2000 creatures gives about 20 torches; the bounds 5 to 45 allow
        // for chance.
        EXPECT_TRUE(given["Torch"] > 5 && given["Torch"] < 45) << level;
        // The map's item list is emptied before the next level's creatures are given items.
        Current_Map()->Item_List.Clear();
    }
    Install_Current_Map(nullptr);
}

} // namespace
