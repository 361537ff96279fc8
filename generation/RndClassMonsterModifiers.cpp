/*
 * Keeps the module's monster modifier table, its header of chance rows and its
 * random-items-carried table in one function-local static, and uses them to refine generated
 * creatures. The loaders fill the tables through the Add functions. In the modifiers file, record
 * 1 creates the header and each later record appends a modifier; in the items file, every record
 * appends an entry. Each Load frees its own table first. Apply_Random_Monster_Modifiers rolls a
 * count from the header and applies that many distinct modifiers of the creature's level.
 * Give_Random_Items_Carried rolls each entry against a chance that grows with the creature's
 * level.
 */
#include "generation/RndClassMonsterModifiers.h"

#include "core/creature/Monster.h"
#include "core/data/DataFileParser.h"
#include "core/data/GlobalFuncs.h"
#include "generation/RndClassMonster.h"

#include <memory>

namespace {

// All three tables live together so that every function here reaches them through Tables().
struct TModifier_Tables {
    std::vector<std::unique_ptr<TMonster_Modifier_Class>> Modifiers; // modifier n is element n - 1
    std::unique_ptr<TMonster_Modifier_Header_Class> Header;
    std::vector<TModule_Monster_Rand_Items_Carried> Rand_Items_Carried;
};

// Built on first use and shared by every function in this file, the loaders included.
TModifier_Tables& Tables() {
    static TModifier_Tables tables;
    return tables;
}

// How many modifiers a creature of the level receives: the first header row of its level whose running
// percent sum reaches the roll. One when no row does, and one without a header: a missing or broken
// modifiers file leaves none, and module creation goes on without it.
int32_t Number_Of_Modifiers_For(int32_t level) {
    const int32_t roll = Random_Range(1, 100);
    const TMonster_Modifier_Header_Class* header = Monster_Modifier_Header();
    if (!header) return 1;
    int32_t sum = 0;
    // Example for level 5 with two matching rows, (60% gives 1) then (30% gives 2): a roll of 75
    // misses the first row (60 < 75), then 60 + 30 = 90 >= 75, so the result is 2.
    for (const TMonster_Modifier_Chance_Row& row : header->Rows) {
        // Rows of other levels neither match nor add to the sum, so each level's percents are
        // summed on their own.
        if (row.Level_Min > level || row.Level_Max < level) continue;
        if (sum + row.Percent >= roll) return row.Number_Of_Modifiers;
        sum += row.Percent;
    }
    // Reached when the level's percents sum below the roll, for example a sum of 90 and a roll of
    // 95.
    return 1;
}

} // namespace

int32_t Monster_Modifier_Count() {
    return static_cast<int32_t>(Tables().Modifiers.size());
}

TMonster_Modifier_Class* Get_Monster_Modifier(int32_t index) {
    // Indexes count from 1: 0 and negatives give null, as does anything past the last modifier.
    if (index < 1 || index > Monster_Modifier_Count()) return nullptr;
    return Tables().Modifiers[static_cast<size_t>(index) - 1].get();
}

uint16_t Add_Monster_Modifier(const TMonster_Modifier_Class& modifier) {
    auto& modifiers = Tables().Modifiers;
    // The eligible lists are word lists, which hold at most 32760 indexes.
    if (modifiers.size() >= static_cast<size_t>(Max_Monster_Modifiers)) return 0;
    modifiers.push_back(std::make_unique<TMonster_Modifier_Class>(modifier));
    // Set after the push, so Index is the 1-based position: the first modifier gets 1. The cap
    // keeps it within uint16_t.
    modifiers.back()->Index = static_cast<uint16_t>(modifiers.size());
    return modifiers.back()->Index;
}

TMonster_Modifier_Header_Class* Monster_Modifier_Header() {
    return Tables().Header.get();
}

TMonster_Modifier_Header_Class& Create_Monster_Modifier_Header() {
    // Any earlier header is destroyed, so pointers from Monster_Modifier_Header() taken before
    // this call no longer hold.
    Tables().Header = std::make_unique<TMonster_Modifier_Header_Class>();
    return *Tables().Header;
}

void Free_Monster_Modifiers() {
    // The random-items-carried table is left alone; it has its own free.
    Tables().Modifiers.clear();
    Tables().Header.reset();
}

bool Load_Monster_Modifiers(const std::string& file_name) {
    // Freed first because the loader appends to the global tables through Add_Monster_Modifier and
    // Create_Monster_Modifier_Header.
    Free_Monster_Modifiers();
    TMonster_Modifier_Class_Data_File_Loader loader(file_name);
    return loader.Execute_Load_And_Report("Monster Modifier Class Data File Errors: ");
}

int32_t Monster_Rand_Items_Carried_Count() {
    return static_cast<int32_t>(Tables().Rand_Items_Carried.size());
}

const TModule_Monster_Rand_Items_Carried* Get_Monster_Rand_Items_Carried(int32_t n) {
    if (n < 1 || n > Monster_Rand_Items_Carried_Count()) return nullptr;
    return &Tables().Rand_Items_Carried[static_cast<size_t>(n) - 1];
}

void Add_Monster_Rand_Items_Carried(const TModule_Monster_Rand_Items_Carried& entry) {
    Tables().Rand_Items_Carried.push_back(entry);
}

void Free_Monster_Rand_Items_Carried() {
    Tables().Rand_Items_Carried.clear();
}

bool Load_Monster_Rand_Items_Carried(const std::string& file_name) {
    // Freed first because the loader appends through Add_Monster_Rand_Items_Carried.
    Free_Monster_Rand_Items_Carried();
    TModule_Monster_Rand_Items_Carried_Data_File_Loader loader(file_name);
    return loader.Execute_Load_And_Report("Monster Random Items Carried Data File Errors: ");
}

void Get_Monster_Modifiers_For_Level(int32_t level, TWordList& list) {
    // Cleared first, so a reused list holds only this level's indexes.
    list.Clear();
    for (int32_t n = 1; n <= Monster_Modifier_Count(); ++n) {
        const TMonster_Modifier_Class* modifier = Get_Monster_Modifier(n);
        // The band is inclusive: min 3 and max 5 admit levels 3, 4 and 5; a band whose min exceeds
        // its max admits none.
        if (modifier->Monster_Level_Min <= level && level <= modifier->Monster_Level_Max)
            list.Add(static_cast<uint16_t>(n));
    }
}

const TMonster_Modifier_Class* Pick_Monster_Modifier(const std::string& name, int32_t level) {
    TWordList eligible;
    Get_Monster_Modifiers_For_Level(level, eligible);
    if (eligible.Count() == 0) return nullptr;
    // Only the name is lowered, so "[RANDOM]" and "[Random]" also pick at random.
    if (Ascii_Lower(name) == "[random]")
        return Get_Monster_Modifier(eligible.Get(Random_Range(1, eligible.Count())));
    const TMonster_Modifier_Class* found = nullptr;
    // The loop does not stop at the first match, so among equal names the later one in table order
    // wins.
    for (int32_t n = 1; n <= eligible.Count(); ++n) {
        const TMonster_Modifier_Class* modifier = Get_Monster_Modifier(eligible.Get(n));
        if (Ascii_Equal_No_Case(modifier->Name, name)) found = modifier;
    }
    return found;
}

void Apply_Random_Monster_Modifiers(TMonster& creature) {
    TWordList eligible;
    Get_Monster_Modifiers_For_Level(creature.Level, eligible);
    const int32_t count = Number_Of_Modifiers_For(creature.Level);
    // Each modifier leaves the eligible list once applied: none is applied twice, and asking for more than
    // there are applies each of them once.
    for (int32_t k = 1; k <= count && eligible.Count() > 0; ++k) {
        // The pick is a position in the eligible list, not a modifier index. With eligible {2, 5,
        // 9} and a pick of 2, modifier 5 is applied and the list becomes {2, 9}.
        const int32_t pick = Random_Range(1, eligible.Count());
        const TMonster_Modifier_Class& modifier = *Get_Monster_Modifier(eligible.Get(pick));
        Apply_Effects_To_Monster(creature, modifier.Effects, modifier.Experience_Bonus_Percent);
        // Names are added in the order the modifiers are applied.
        creature.Status_Lines.push_back(modifier.Name);
        eligible.Delete(pick);
    }
}

void Give_Random_Items_Carried(TMonster& creature, const std::string& item_group_filter,
                               int32_t item_level_min, int32_t item_level_max) {
    // 64-bit, so a large per-level chance times the level cannot overflow. A level-1 creature gets
    // only the base chance.
    const int64_t steps = static_cast<int64_t>(creature.Level) - 1;
    for (const TModule_Monster_Rand_Items_Carried& entry : Tables().Rand_Items_Carried) {
        // Example: base 10, per level 5, creature level 4 gives 10 + 5 x 3 = 25, so the item is
        // given on a roll of 1 to 25.
        const int64_t chance = entry.Base_Chance + entry.Chance_Per_Monster_Level * steps;
        // The roll is made first, so an entry with no class names still uses up a roll before it
        // is skipped.
        if (chance < Random_Range(1, 100) || entry.Item_Class_Names.empty()) continue;
        const int32_t pick = Random_Range(1, static_cast<int32_t>(entry.Item_Class_Names.size()));
        Give_Item_To_Monster(creature, entry.Item_Class_Names[static_cast<size_t>(pick) - 1],
                             item_group_filter, 0, item_level_min, item_level_max);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Loaders

void TMonster_Modifier_Class_Data_File_Loader::Process_Record(int32_t record_number) {
    // Called before either reader, so both the header record and the modifier records start the
    // same way.
    Start_Record();
    if (record_number == 1)
        Read_Header();
    else
        Read_Modifier();
}

void TMonster_Modifier_Class_Data_File_Loader::Read_Header() {
    // The header exists as soon as record 1 is read, even when its keys are missing, so the count
    // then comes only from the rows that were read.
    TMonster_Modifier_Header_Class& header = Create_Monster_Modifier_Header();
    const int32_t groups = Read_Row_Count("Number of Modifier Groups");
    for (int32_t j = 1; j <= groups; ++j) {
        const std::string prefix = "Modifier Group " + std::to_string(j) + " ";
        // A group's level bounds apply to each of the chance rows read under it.
        const uint16_t level_min = Read_Word(prefix + "Level Min");
        const uint16_t level_max = Read_Word(prefix + "Level Max");
        const int32_t chances = Read_Row_Count(prefix + "Number of Chances");
        for (int32_t k = 1; k <= chances; ++k) {
            const std::string chance = prefix + "Chance " + std::to_string(k) + " ";
            const uint16_t percent = Read_Word(chance + "Percent");
            const uint16_t number = Read_Word(chance + "Num Modifiers");
            // A row that can never be chosen, or chooses nothing, is left out.
            if (percent != 0 && number != 0) header.Rows.push_back({level_min, level_max, percent, number});
        }
    }
}

void TMonster_Modifier_Class_Data_File_Loader::Read_Modifier() {
    TMonster_Modifier_Class modifier;
    // A record without its name is named by its number in the error lines, not by the previous modifier.
    Set_Record_Name("");
    Read_Text_Field("Name", modifier.Name);
    Set_Record_Name(modifier.Name);
    modifier.Monster_Level_Min = Read_Word("Monster Level Min");
    modifier.Monster_Level_Max = Read_Word("Monster Level Max");
    std::string value;
    // Not required: a missing bonus leaves 0 and reports nothing.
    if (Get_Field_Value("Monster Experience Bonus Percent", value, false))
        modifier.Experience_Bonus_Percent = Str_To_Word(value);
    // The effects come from the same record, read through the loader's field reader with no key
    // prefix.
    modifier.Effects.Read_From_Data_File("", Field_Reader());
    // When the table already holds Max_Monster_Modifiers, Add returns 0 and this modifier is not
    // stored.
    Add_Monster_Modifier(modifier);
}

// The record number is unused: every record, the first included, is one entry.
void TModule_Monster_Rand_Items_Carried_Data_File_Loader::Process_Record(int32_t /*record_number*/) {
    Start_Record();
    TModule_Monster_Rand_Items_Carried entry;
    std::string value;
    // The base chance's text names the record; without it the record is named by its number, not by the
    // previous record's chance.
    Set_Record_Name("");
    Get_Field_Value("Item Base Chance", value, true);
    entry.Base_Chance = Str_To_Word(value);
    Set_Record_Name(value);
    entry.Chance_Per_Monster_Level = Read_Word("Item Chance Per Monster Level");
    // Each item class that is present is appended, so the name list can be shorter than the count
    // read here.
    const int32_t count = Read_Row_Count("Number Of Possible Item Classes");
    for (int32_t i = 1; i <= count; ++i)
        if (Get_Field_Value("Item Class " + std::to_string(i) + " Name", value, true))
            entry.Item_Class_Names.push_back(value);
    Add_Monster_Rand_Items_Carried(entry);
}
