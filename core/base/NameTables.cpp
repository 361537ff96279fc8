/*
 * Maps the world model's numeric codes to fixed word arrays and back. Each array becomes a
 * TName_Table whose first code is chosen per table and whose last code follows from the array's
 * length. Name_Of indexes it with the code minus First, and Find_Code scans it for an exact text.
 * Find_Spell_Target chooses between the two spell-target tables by the run profile it reads
 * through Is_Tool_Profile.
 */
#include "core/base/NameTables.h"

#include "core/base/Profile.h"

#include <iterator>

namespace {

// N is deduced from the array itself, so Last always matches its length: the four connection names
// with first 1 give codes 1..4, and the twenty-four item types with first 0 give 0..23.
template <size_t N> constexpr TName_Table Make_Table(const char* const (&names)[N], int first) {
    return TName_Table{names, first, first + static_cast<int>(N) - 1};
}

// Position is the code: Item_Types[0] is code 0, so inserting a name anywhere but the end
// renumbers every name after it.
const char* const Item_Types[] = {"None",     "Ammo", "Amulet",  "Armor",  "Belt",   "Boots",
                                  "Bow",      "Food", "Gloves",  "Helm",   "Key",    "Misc",
                                  "Potion",   "Ring", "Scepter", "Scroll", "Shield", "Staff",
                                  "Treasure", "Wand", "Weapon",  "Gold",   "Glyph",  "Orb"};
const char* const Retreats[] = {"None", "When lightly hurt", "When moderately hurt", "When severely hurt",
                                "Never Retreat"};
const char* const Ranges[] = {"None",         "When Seen",   "Long Range",
                              "Medium Range", "Short Range", "Point Blank"};
// Because codes 0 and 1 both read "None", a code 0 turned into its name and matched back with
// Find_Code returns as 1.
const char* const Strategies[] = {"None",
                                  "None",
                                  "Stay Put",
                                  "Wander Around",
                                  "Patrol",
                                  "Hunt",
                                  "Ranged Hunt",
                                  "Guard",
                                  "Keep Away",
                                  "Follow",
                                  "Guard Monster",
                                  "Anchored 3 Squares",
                                  "Anchored 5 Squares",
                                  "Anchored 10 Squares"};
const char* const Corpses[] = {"None",           "Small Skeleton", "Medium Skeleton",
                               "Large Skeleton", "Huge Skeleton",  "Small Corpse",
                               "Medium Corpse",  "Large Corpse",   "Huge Corpse"};
const char* const Intelligences[] = {"None", "Minimal", "Animal", "Novice", "Expert"};
// These words, like the first spell-target list, are in Cyrillic and are matched byte for byte, so
// a data file must spell them in the same script and letter case.
const char* const Statuses[] = {"Норма", "Паника", "Отравление", "Слепота", "Паралич", "Сон"};
const char* const Consumptions[] = {"None",
                                    "Food",
                                    "Health",
                                    "Mana",
                                    "Cure Poison",
                                    "Timed Effect",
                                    "Permanent Effect",
                                    "Permanent Health",
                                    "Permanent Mana",
                                    "Permanent Strength",
                                    "Permanent Intelligence",
                                    "Permanent Dexterity",
                                    "Permanent Constitution"};
const char* const Connections[] = {"Two Way - Always", "Two Way - Destination Initiated",
                                   "Two Way - Source Initiated", "One Way Only"};
const char* const Triggers[] = {"None", "Item Given To Monster", "Monster Killed",
                                "Monster Talked To About Topic", "Quest Completed"};
const char* const Results[] = {
    "None",         "Quest Completed", "Quest Failed", "Quest Visible True", "Quest Visible False",
    "Display Text", "End Game",        "Play Music"};
const char* const Modifier_Types[] = {"Prefix", "Suffix"};
const char* const Amount_Types[] = {"Number", "Percent"};
const char* const Display_Types[] = {"Directional", "Frames"};
// Targets and Targets_English run in parallel: entry k of each names code k+1, since both tables
// start at 1, so a word from either list yields the same code.
const char* const Targets[] = {"Нет", "Монстр", "На себя", "Место", "Постоянно", "Группа монстров"};
const char* const Targets_English[] = {"None", "Monster", "Self", "Location", "Always On", "Monster Area"};
// Starts at code 1, so the first name here is effect 1 and the last is effect 77; adding an effect
// anywhere but the end shifts the code of every later effect.
const char* const Effects[] = {"Attack Ignores Targets Defense",
                               "Attack Ability",
                               "Attacker Takes Damage",
                               "Cold Damage",
                               "Cold Resist",
                               "Constitution",
                               "Damage",
                               "Damage Generates Mana",
                               "Damage Reduction",
                               "Defense Ability",
                               "Dexterity",
                               "Each Kill Regenerates Mana",
                               "Fire Damage",
                               "Fire Resist",
                               "Gold Value",
                               "Intelligence",
                               "Life",
                               "Life Current",
                               "Life Regeneration",
                               "Life Stolen",
                               "Light Radius",
                               "Lightning Damage",
                               "Lightning Resist",
                               "Magic Damage",
                               "Magic Resist",
                               "Make Monsters Flee",
                               "Mana",
                               "Mana Regeneration",
                               "Mana Current",
                               "Mana Stolen",
                               "Maximum Damage",
                               "Minimum Damage",
                               "Monster Increase Health",
                               "Monster Increase Attack Ability",
                               "Monster Increase Defense Ability",
                               "Monster Increase Min Damage",
                               "Monster Increase Max Damage",
                               "Monster Increase Move Speed",
                               "Monster Increase Attack Speed",
                               "Monster Increase Damage Resistance",
                               "More Gold",
                               "Poison Damage",
                               "Poison Length Reduction",
                               "Poison Resist",
                               "Reduce Target Defense",
                               "Reduce Target Resist All",
                               "Resist All",
                               "Skill Levels",
                               "Strength",
                               "Two Weapons",
                               "Bash Doors",
                               "Detect Secret Doors",
                               "Detect Traps",
                               "Pick Locks",
                               "Reduced Detection Chance",
                               "Physical Resist",
                               "Reduce Target Attack Ability",
                               "Cure Poison",
                               "Detect Evil",
                               "Decrease Current Hunger",
                               "Blind Target",
                               "Change Allegiance",
                               "Reduce Target Damage",
                               "Damage All",
                               "Remove Curse",
                               "Cause Sleep",
                               "Dispel Undead",
                               "Reduce Target Movement",
                               "Hunger",
                               "Weight",
                               "Paralyze Target",
                               "Teleport",
                               "Reduce Movement",
                               "Reduce Attack Ability",
                               "Reduce Defense Ability",
                               "Reduce Resist All",
                               "Reduce Damage"};
// Action codes start at 0 with "None"; "Any" is an ordinary entry at code 11 and is treated like
// every other name here.
const char* const Actions[] = {"None", "Move", "Open", "Close",  "Look", "Examine",   "Take",
                               "Eat",  "Use",  "Cast", "Attack", "Any",  "Bash Door", "Open Secret"};

} // namespace

// Each table points into a namespace-scope array that lasts as long as the program, so the
// pointers stay valid after start-up.
const TName_Table Item_Type_Names = Make_Table(Item_Types, 0);
const TName_Table When_To_Retreat_Names = Make_Table(Retreats, 0);
const TName_Table Response_Range_Names = Make_Table(Ranges, 0);
const TName_Table Movement_Strategy_Names = Make_Table(Strategies, 0);
const TName_Table Corpse_Type_Names = Make_Table(Corpses, 0);
const TName_Table Intelligence_Category_Names = Make_Table(Intelligences, 0);
const TName_Table Status_Names = Make_Table(Statuses, 0);
const TName_Table Consumption_Type_Names = Make_Table(Consumptions, 0);
// The connection, modifier, amount, display-effect, spell-target and effect tables start at 1, so
// code 0 has no name in them: Name_Of returns empty for it and Find_Code never returns 0.
const TName_Table Connection_Type_Names = Make_Table(Connections, 1);
const TName_Table Event_Trigger_Type_Names = Make_Table(Triggers, 0);
const TName_Table Event_Result_Type_Names = Make_Table(Results, 0);
const TName_Table Modifier_Type_Names = Make_Table(Modifier_Types, 1);
const TName_Table Amount_Type_Names = Make_Table(Amount_Types, 1);
const TName_Table Display_Effect_Type_Names = Make_Table(Display_Types, 1);
const TName_Table Spell_Target_Names = Make_Table(Targets, 1);
const TName_Table Spell_Target_Names_English = Make_Table(Targets_English, 1);
const TName_Table Effect_Type_Names = Make_Table(Effects, 1);
const TName_Table Action_Names = Make_Table(Actions, 0);

// Turns a code into its word by offset: Name_Of(Connection_Type_Names, 1) gives Connections[0],
// "Two Way - Always".
std::string Name_Of(const TName_Table& table, int code) {
    // Out-of-range codes, negative ones included, give an empty string instead of reading outside
    // the array; Connection_Type_Names with code 0 or 5 both return empty.
    if (code < table.First || code > table.Last) return {};
    return table.Names[code - table.First];
}

// Scans every code in range without stopping at a match, so the last equal name wins; with no
// match, or an empty range, found stays -1.
int Find_Code(const TName_Table& table, const std::string& text, int lo, int hi) {
    int found = -1;
    // The start is raised to First and the end capped at Last, so asking Effect_Type_Names for
    // 0..100 scans only 1..77.
    for (int code = lo < table.First ? table.First : lo; code <= hi && code <= table.Last; ++code)
        if (text == table.Names[code - table.First]) found = code;
    return found;
}

// In the tool, "Self" matches the English table and returns 3; in the game the same text finds
// nothing and returns -1, since the game table holds only the player's words.
int Find_Spell_Target(const std::string& text) {
    if (Is_Tool_Profile()) {
        int code = Find_Code(Spell_Target_Names_English, text);
        // A negative result means no English match, so the game's table gets its turn.
        if (code >= 0) return code;
    }
    // The game table is searched in both profiles, so a file using the player's words reads the
    // same in the game and the tool.
    return Find_Code(Spell_Target_Names, text);
}
