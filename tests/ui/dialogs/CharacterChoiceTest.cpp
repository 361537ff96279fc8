/*
 * Checks the character-choice rules: the order in which a new character is refused, which list
 * lines name a class, how a new character is built from the class table, and how a stored
 * character is refused, taken over and described. The fixture writes a class file and a spell file
 * into the test's program folder, loads the spells and then the classes, and creates the game
 * options, whose Start_Level the choice functions set. Class 1 is Fighter and class 2 Mage, with
 * three and two portraits.
 */
#include "ui/dialogs/CharacterChoice.h"

#include "core/creature/CharClass.h"
#include "core/creature/Item.h"
#include "core/creature/Monster.h"
#include "core/creature/Spells.h"
#include "core/data/GameOptions.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/ui/dialogs/FrontEndData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

class TCharacter_Choice_Test : public TProgram_Folder_Test {
protected:
    TWorld_Globals_Scope World_Globals; // freed after TearDown
    void SetUp() override {
        TProgram_Folder_Test::SetUp();
        Folder.Write("Data/Classes.txt", Front_Classes_File());
        Folder.Write("Data/Spells.txt", Front_Spells_File());
        // A fatal failure in SetUp keeps Google Test from running the test body, so no test runs
        // on tables that failed to load.
        ASSERT_TRUE(Load_Master_Spells());
        ASSERT_TRUE(Load_Class_Info());
        // The choice functions set Start_Level in these options, as the tests below check.
        Create_Game_Options();
    }
};

// Each refusal is a title and a message; the tests compare both.
const TChoice_Refusal No_Class{"Класс персонажа", "Выберите класс персонажа из списка."};
const TChoice_Refusal No_Portrait{"Портрет персонажа", "Выберите портрет вашего персонажа."};
const TChoice_Refusal No_Name{"Имя персонажа", "Введите имя вашего персонажа."};
const TChoice_Refusal Name_Taken{"Имя персонажа", "Персонаж с таким именем уже существует."};

// The cases fix the order of the checks: class, portrait, name, then the character file, each
// reached only when the earlier ones pass, so {1, 0, ""} reports the portrait although the name is
// empty too.
TEST_F(TCharacter_Choice_Test, NewCharacterChecksComeInOrder) {
    Folder.Write("Characters/Bob.dat", "x");
    struct TCase {
        int32_t class_index, portrait;
        std::string name;
        std::optional<TChoice_Refusal> expected;
    };
    // Portrait 3 is the last of class 1's three, so {1, 3, "Carl"} passes; ".." is refused as no
    // name, not as a taken one.
    const std::vector<TCase> cases = {
        {0, 0, "", No_Class},      {3, 1, "Carl", No_Class},  // a line past the table is no class
        {1, 0, "", No_Portrait},   {1, 1, "", No_Name},       // an empty name before the file test
        {1, 1, "bob", Name_Taken}, {2, 2, "BOB", Name_Taken}, // the file is found whatever its case
        {1, 1, "..", No_Name},     {1, 3, "Carl", std::nullopt}, {2, 1, "bob2", std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Check_New_Character(c.class_index, c.portrait, c.name), c.expected)
            << c.class_index << " " << c.portrait << " '" << c.name << "'";
}

TEST_F(TCharacter_Choice_Test, ClassLinesNameOnlyClassesOfTheTable) {
    EXPECT_EQ(Class_Of_Line(0), 0);
    EXPECT_EQ(Class_Of_Line(1), 1);
    EXPECT_EQ(Class_Of_Line(2), 2);
    EXPECT_EQ(Class_Of_Line(3), 0);
    // With the table freed every line maps to 0, so a choice that passed before is refused with
    // No_Class.
    Free_Class_Info();
    EXPECT_EQ(Class_Of_Line(1), 0); // no class table: line 1 is no class
    EXPECT_EQ(Check_New_Character(Class_Of_Line(1), 1, "Carl"), No_Class);
}

TEST_F(TCharacter_Choice_Test, NewCharacterTakesTheClassValues) {
    TMonster hero;
    // A value the new character must overwrite: afterwards Start_Level is 1, the new hero's level.
    Game_Options()->Start_Level = 9;
    Make_New_Character(hero, 1, 3, "Carl");
    EXPECT_EQ(hero.Class_Index, 1);
    EXPECT_EQ(hero.Class_Name, "Fighter");
    EXPECT_EQ(hero.Name, "Carl");
    // The picture name is built from the class name and the portrait number, "Fighter" and 3 here;
    // the attack picture is the same file.
    EXPECT_EQ(hero.Picture, "Fighter_3.bmp");
    EXPECT_EQ(hero.Attack_Picture, "Fighter_3.bmp");
    EXPECT_EQ(hero.Description, "Fighter из долины");
    EXPECT_EQ(hero.Level, 1);
    EXPECT_EQ(hero.Base_Strength, 17);
    EXPECT_EQ(hero.Base_Dexterity, 12);
    EXPECT_EQ(hero.Base_Intelligence, 9);
    EXPECT_EQ(hero.Base_Constitution, 14);
    // Base attributes and gold come from the Fighter line of the class file the fixture wrote.
    EXPECT_EQ(hero.Gold, 7);
    EXPECT_EQ(hero.Experience, 0);
    EXPECT_GT(hero.Max_Life, 0);
    EXPECT_EQ(hero.Life, hero.Max_Life);
    EXPECT_EQ(hero.Mana, hero.Max_Mana);
    EXPECT_EQ(hero.Food, hero.Max_Food);
    const TSpell* bash = Find_Master_Spell_By_Name("Bash");
    ASSERT_NE(bash, nullptr);
    EXPECT_EQ(hero.Spells.Count(), 1);
    uint8_t kind = 0;
    uint16_t value = 0;
    // The kind is checked only to be non-zero and the value to be Bash's id: the starting spell is
    // put in quick slot 1.
    hero.Spells.Get_Quick_Slot(1, kind, value);
    EXPECT_NE(kind, 0);
    EXPECT_EQ(value, bash->Id);
    EXPECT_EQ(Game_Options()->Start_Level, 1);
}

// The template character is filled again for the next game of the run: nothing of the first may stay.
TEST_F(TCharacter_Choice_Test, SecondCharacterKeepsNothingOfTheFirst) {
    // The first character is given a used state: experience, points, a dead state, an effect, an
    // item, a module and talk lists; the second call must clear them all.
    TMonster hero;
    Make_New_Character(hero, 1, 1, "Carl");
    hero.Experience = 250;
    hero.Attribute_Points = 5;
    hero.Skill_Points = 2;
    hero.Character_State = Character_Dead;
    hero.Add_Permanent_Effect(1, 3, 3);
    TItem stale;
    stale.Id = 5; // an item of the first game's map
    // The slot receives the address of this local item; only the count after the second call is
    // checked.
    ASSERT_TRUE(hero.Inventory.Put_In_Slot(&stale, 20));
    hero.Set_Module_Name("Barrowdeep");
    hero.Talk_Topics = {"old"};
    hero.Talk_Texts = {"old"};

    // Same object, another class, portrait and name.
    Make_New_Character(hero, 2, 2, "Dora");
    EXPECT_EQ(hero.Class_Name, "Mage");
    EXPECT_EQ(hero.Gold, 40);
    EXPECT_EQ(hero.Experience, 0);
    EXPECT_EQ(hero.Attribute_Points, 0);
    EXPECT_EQ(hero.Skill_Points, 0);
    EXPECT_EQ(hero.Character_State, Character_Available);
    EXPECT_EQ(hero.Permanent_Effects.Get_Count(), 0);
    EXPECT_EQ(hero.Inventory.Count(), 0);
    EXPECT_EQ(hero.Module_Name, "");
    EXPECT_TRUE(hero.Talk_Topics.empty());
    const TSpell* spark = Find_Master_Spell_By_Name("Spark");
    ASSERT_NE(spark, nullptr);
    ASSERT_EQ(hero.Spells.Count(), 1); // "Bash" is gone
    EXPECT_EQ(hero.Spells.Spell_Id(1), spark->Id);
}

// An empty choice is refused outright; of the three states only In_Use refuses, so a dead
// character may still be chosen.
TEST_F(TCharacter_Choice_Test, StoredCharacterRefusals) {
    TMonster stored;
    EXPECT_EQ(Check_Existing_Character(nullptr),
              (TChoice_Refusal{"Select Character", "You must select a character from the list."}));
    const std::vector<std::pair<uint8_t, bool>> states = {
        {Character_Available, true}, {Character_In_Use, false}, {Character_Dead, true}};
    for (const auto& [state, usable] : states) {
        stored.Character_State = state;
        const auto refusal = Check_Existing_Character(&stored);
        // int{state} prints the uint8_t as a number rather than as a character.
        EXPECT_EQ(!refusal.has_value(), usable) << int{state};
        if (refusal) {
            EXPECT_EQ(*refusal,
                      (TChoice_Refusal{"Character Unavailable",
                                       "You cannot use a character that is currently in a module."}));
        }
    }
}

// Take_Existing_Character copies the stored character into the target: a dead one loses half its
// gold, rounded down (7 to 3, 1 to 0), and all experience; any comes back available with full
// life, mana and food, no attribute points, and Start_Level set to its level.
TEST_F(TCharacter_Choice_Test, StoredCharacterComesBack) {
    struct TCase {
        uint8_t state;
        int32_t gold, experience;
        int32_t gold_after, experience_after;
    };
    const std::vector<TCase> cases = {
        {Character_Dead, 7, 500, 3, 0}, // dead: half the gold, rounded down, and no experience
        {Character_Dead, 1, 20, 0, 0},
        {Character_Available, 7, 500, 7, 500},
    };
    for (const TCase& c : cases) {
        TMonster stored;
        Make_New_Character(stored, 2, 1, "Dora");
        stored.Level = 4;
        stored.Gold = c.gold;
        stored.Experience = c.experience;
        stored.Character_State = c.state;
        // Run down so that the full values checked after cannot be the stored ones carried over.
        stored.Life = 1;
        stored.Mana = 0;
        stored.Food = 0;
        TMonster target;
        Make_New_Character(target, 1, 1, "Carl");
        // Nine points on the target must not survive the take.
        target.Attribute_Points = 9;
        Take_Existing_Character(target, stored);
        EXPECT_EQ(target.Name, "Dora");
        EXPECT_EQ(target.Gold, c.gold_after) << int{c.state};
        EXPECT_EQ(target.Experience, c.experience_after);
        EXPECT_EQ(target.Character_State, Character_Available);
        EXPECT_EQ(target.Attribute_Points, 0);
        EXPECT_EQ(target.Life, target.Max_Life);
        EXPECT_EQ(target.Mana, target.Max_Mana);
        EXPECT_EQ(target.Food, target.Max_Food);
        EXPECT_EQ(Game_Options()->Start_Level, 4);
        // The stored character serves as a preview and keeps its own gold.
        EXPECT_EQ(stored.Gold, c.gold); // the preview itself is not changed
    }
}

// The module start reads the character file again, which brings the dead state and the full gold back.
TEST_F(TCharacter_Choice_Test, ModuleStartAppliesTheChoiceAgain) {
    TMonster player;
    Make_New_Character(player, 1, 1, "Carl");
    player.Gold = 9;
    player.Experience = 60;
    player.Character_State = Character_Dead;
    player.Life = 2;
    // The same penalty as the take, applied to the player in place: 9 gold halves down to 4, 60
    // experience becomes 0, and the module name is recorded.
    Reapply_Existing_Character(player, "Barrowdeep");
    EXPECT_EQ(player.Module_Name, "Barrowdeep");
    EXPECT_EQ(player.Gold, 4);
    EXPECT_EQ(player.Experience, 0);
    EXPECT_EQ(player.Character_State, Character_Available);
    EXPECT_EQ(player.Life, player.Max_Life);
}

TEST_F(TCharacter_Choice_Test, StatusTextOfAStoredCharacter) {
    const std::string available = "Персонаж доступен для использования.";
    // The in-use and dead texts end in runs of spaces; the comparison is exact, so the padding is
    // part of the expected text.
    const std::string in_use = "Персонаж используется в модуле и недоступен.               ";
    const std::string dead =
        "Персонаж умер и может быть воскрешён за половину накопленного золота и полученного "
        "опыта.                               ";
    const std::string other_set =
        "Персонаж был создан с использованием набора данных, отличного от используемого "
        "модулем. Персонаж недоступен для этого модуля.";
    struct TCase {
        uint8_t state;
        std::string recorded, module;
        std::string expected;
    };
    // The module names are compared without the surrounding spaces and without case, Cyrillic
    // included; a mismatch gives the other-set text whatever the state, and an empty recorded name
    // does not match "Barrow".
    const std::vector<TCase> cases = {
        {Character_Available, "Barrow", "Barrow", available},
        {Character_In_Use, "Barrow", "Barrow", in_use},
        {Character_Dead, "Barrow", "Barrow", dead},
        {Character_Available, "  BARROW ", "barrow", available},
        {Character_Available, "КУРГАН", "курган", available},
        {Character_Dead, "Barrow", "Marsh", other_set},
        {Character_Available, "", "Barrow", other_set},
    };
    for (const TCase& c : cases) {
        TMonster character;
        character.Character_State = c.state;
        character.Module_Name = c.recorded;
        // Both names go into the failure message.
        EXPECT_EQ(Character_Status_Text(character, c.module), c.expected) << c.recorded << "/" << c.module;
    }
}

TEST_F(TCharacter_Choice_Test, PortraitPositionsWithoutPictures) {
    TPortrait_Map map;
    // Built without pictures, the counts still follow the class table: class 2's two portraits
    // start at position 4, after class 1's three, and end at 5, while classes 0 and 3 have none.
    map.Build(nullptr);
    EXPECT_EQ(map.Portrait_Count(1), 3);
    EXPECT_EQ(map.Portrait_Count(2), 2);
    EXPECT_EQ(map.Portrait_Count(0), 0);
    EXPECT_EQ(map.Portrait_Count(3), 0);
    EXPECT_EQ(map.First_Positions.Get(2), 4);
    EXPECT_EQ(map.Last_Positions.Get(2), 5);
    // With no pictures no portrait of class 1 has a cell, the out-of-range 0 and 4 included.
    for (int32_t portrait = 0; portrait <= 4; ++portrait) EXPECT_EQ(map.Picture_Cell(1, portrait), -1);
}

} // namespace
