// The whole files as they land on disk, pinned by golden bytes built from the files' layouts apart from
// the writers: "game.id", the map file, the module file, a character file and "HighScores.dat".
#include "core/module/HighScores.h"
#include "tests/core/RecordLayouts.h"
#include "tests/core/SavedGameFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace golden;

// Reads a file under the temporary folder as raw bytes so that Bytes_Match can compare it with the
// golden bytes built from the field lists.
std::vector<uint8_t> On_Disk(const TTemp_Folder& folder, const std::string& relative) {
    const std::string bytes = folder.Read(relative);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Every file here opens with this single version string. The game.id round trip below expects
// Last_File_Version to report this same value.
TFields Version() {
    return {{TKind::String, "file version", "1.06"}};
}

// Builds the option fields in write order. First come the five flags, then the difficulty as one
// byte, then the two levels as words, then five fields for each weapon set. The sets are labelled
// "set 1 ", "set 2 " and so on, so a mismatch names the set it falls in.
TFields Game_Options_Fields(const TGame_Options& o) {
    TFields f{{TKind::Boolean, "Flag_1", o.Flag_1},        {TKind::Boolean, "Flag_2", o.Flag_2},
              {TKind::Boolean, "Flag_3", o.Flag_3},        {TKind::Boolean, "Flag_4", o.Flag_4},
              {TKind::Boolean, "Flag_5", o.Flag_5},        {TKind::Byte, "Difficulty", o.Difficulty},
              {TKind::Word, "Start_Level", o.Start_Level}, {TKind::Word, "Entry_Level", o.Entry_Level}};
    // Sets are written in index order, each right after the one before, with no count in front of
    // them.
    for (size_t n = 0; n < o.Weapon_Sets.size(); ++n) {
        const TWeapon_Set& s = o.Weapon_Sets[n];
        const std::string at = "set " + std::to_string(n + 1) + " ";
        f = Join({f,
                  {{TKind::String, at + "first name", s.First_Item_Name, false},
                   {TKind::Word, at + "first id", s.First_Item_Id, false},
                   {TKind::String, at + "second name", s.Second_Item_Name, false},
                   {TKind::Word, at + "second id", s.Second_Item_Id, false},
                   {TKind::Word, at + "spell slot", s.Spell_Slot, false}}});
    }
    return f;
}

class Save_File_Layout : public TSaved_Game_Fixture {};

TEST_F(Save_File_Layout, AGameIsItsHeaderMapAndModuleFiles) {
    TGame_Options& o = *Game_Options();
    o.Flag_2 = false;
    // 300 needs both bytes of a word, and 40000 lies above the signed 16-bit range. These values
    // pin the width of the level fields and the fact that they hold unsigned values.
    o.Start_Level = 300;
    o.Entry_Level = 40000;
    // The fifth set gets values that are not defaults, so the layout is checked past the first
    // sets too.
    o.Weapon_Sets[4] = {"Bow", 513, "Arrows", 514, 9};
    // The Cyrillic description makes the string field carry multi-byte characters.
    ASSERT_TRUE(Save_Game("Перед курганом", *Map, Hero, Current + "Module.mod", Current + "1.map"));

    // The header stores the map and module file names bare, not joined to Current. After the names
    // come the player id, the module name and then the option fields.
    const TFields header = Join({{{TKind::String, "description", "Перед курганом"},
                                  {TKind::String, "version", "1.06"},
                                  {TKind::String, "map file", "1.map"},
                                  {TKind::String, "module file", "Module.mod"},
                                  {TKind::Word, "player id", Hero->Id},
                                  {TKind::String, "module name", "Vale/"}},
                                 Game_Options_Fields(o)});
    EXPECT_TRUE(Bytes_Match(On_Disk(Folder, "CurrGame/game.id"), header));
    EXPECT_TRUE(Bytes_Match(On_Disk(Folder, "CurrGame/1.map"), Join({Version(), Map_Fields(*Map)})));
    EXPECT_TRUE(
        Bytes_Match(On_Disk(Folder, "CurrGame/Module.mod"), Join({Version(), Module_Fields(*Module())})));

    // Reading the header back gives every field and keeps the version.
    const std::vector<uint8_t> bytes = On_Disk(Folder, "CurrGame/game.id");
    TStream_Reader r(bytes);
    TGame_Id id;
    // Clearing the recorded version first shows that the check further down comes from this read
    // and not from an earlier one.
    Set_Last_File_Version("");
    Read_Game_Id_Body(r, id);
    // At_End shows that the read used up exactly the file's bytes, with nothing left over.
    EXPECT_TRUE(r.At_End());
    EXPECT_EQ(Last_File_Version(), "1.06");
    // Writing the parsed id again must give back the same golden header. This proves that reading
    // loses no field.
    TStream_Writer w;
    Write_Game_Id_Body(w, id);
    EXPECT_TRUE(Bytes_Match(w.Bytes(), header));
}

TEST_F(Save_File_Layout, ACharacterIsItsCreatureThenItsItemsInSlotOrder) {
    TItem* ring = Add_Item("ring", 8);
    // The ring goes in before the sword's slot 40 but is put in after it. The expected layout
    // still lists slot 3 first, so items are saved in slot order and not in the order they were
    // added.
    Hero->Inventory.Put_In_Slot(ring, 3); // slot 40 holds the sword already
    TItem* last = Add_Item("last");
    Hero->Inventory.Put_In_Slot(last, 90);
    Hero->Inventory.Put_In_Slot(Add_Item("gone"), 11);
    // The slot-11 entry is left pointing at a deleted item. The expected count is 3, not 4, and no
    // slot 11 appears in the layout.
    Map->Item_List.Delete_At(Hero->Inventory.Item_In_Slot(11)->Id); // an entry naming no item is not saved
    const std::string path = *Character_File_Path("hero");
    ASSERT_TRUE(Save_Character(*Hero, path));
    // The layout is the version, then the creature, then a word count. After that, each item is
    // its slot word followed by its fields.
    const TFields expected = Join({Version(),
                                   Creature_Fields(*Hero, "creature "),
                                   {{TKind::Word, "item count", 3, false}, {TKind::Word, "slot", 3, false}},
                                   Item_Fields(*ring, "slot 3 "),
                                   {{TKind::Word, "slot", 40, false}},
                                   Item_Fields(*Hero->Inventory.Item_In_Slot(40), "slot 40 "),
                                   {{TKind::Word, "slot", 90, false}},
                                   Item_Fields(*last, "slot 90 ")});
    EXPECT_TRUE(Bytes_Match(On_Disk(Folder, "Characters/hero.dat"), expected));

    // A default monster with no items writes a count of 0 and nothing after it.
    TMonster empty;
    ASSERT_TRUE(Save_Character(empty, Folder.File("Characters/empty.dat")));
    EXPECT_TRUE(Bytes_Match(
        On_Disk(Folder, "Characters/empty.dat"),
        Join({Version(), Creature_Fields(empty, "creature "), {{TKind::Word, "item count", 0, false}}})));
}

TEST_F(Save_File_Layout, HighScoresAreTheVersionAndTenEntries) {
    THigh_Scores_List scores;
    scores.Add("Мирослава", "Воин", 70, 100000);
    // Bob is added second but comes first in the expected file. The experience of -5 pins the
    // experience field as a signed integer.
    scores.Add("Bob", "Mage", 300, -5);
    const std::string path = Path_Settings()->Get_High_Scores_File();
    ASSERT_TRUE(scores.Save(path));
    TFields expected = Version();
    // These entries are listed in the order the file holds them.
    const struct {
        const char* Name;
        const char* Class_Name;
        int Level;
        int Experience;
    } entries[] = {{"Bob", "Mage", 300, -5}, {"Мирослава", "Воин", 70, 100000}};
    // All Entry_Count entries are always written. Entries past the two filled ones are empty
    // strings and zeros.
    for (int n = 0; n < THigh_Scores_List::Entry_Count; ++n) {
        const bool filled = n < 2;
        const std::string at = "entry " + std::to_string(n + 1) + " ";
        expected = Join({expected,
                         {{TKind::String, at + "name", filled ? entries[n].Name : "", filled},
                          {TKind::String, at + "class", filled ? entries[n].Class_Name : "", filled},
                          {TKind::Word, at + "level", filled ? entries[n].Level : 0, filled},
                          {TKind::Integer, at + "experience", filled ? entries[n].Experience : 0, filled}}});
    }
    EXPECT_TRUE(Values_Distinct(expected));
    EXPECT_TRUE(Bytes_Match(On_Disk(Folder, "Data/HighScores.dat"), expected));
}

} // namespace
